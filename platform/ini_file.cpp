// Reading and writing the INI dialect of Qt's settings files, for plain string values.
#include "ini_file.h"

#include "platform_error.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace corvane::platform {
namespace {

// CR is trimmed too, so files with CRLF line ends read like LF ones; an all-blank line gives an
// empty string.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Strips one pair of enclosing quotes, then turns \n, \t and \r into their characters and any
// other escaped character into itself; a lone trailing backslash stays. Traced: "a\tb\\" gives a,
// tab, b and one backslash.
std::string Unescape(const std::string& raw) {
    std::string text = Trim(raw);
    const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    if (quoted)
        text = text.substr(1, text.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    return out;
}

std::string Escape(const std::string& value) {
    // Quotes when the value holds ; , = " # or starts or ends with a space, since Unescape trims
    // before unquoting; backslashes and quotes are escaped either way, so a=b is written "a=b"
    // with the quotes.
    const bool quote = value.find_first_of(";,=\"#") != std::string::npos ||
                       (!value.empty() && (value.front() == ' ' || value.back() == ' '));
    std::string out = quote ? "\"" : "";
    for (char c : value) {
        if (c == '\\' || c == '"')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return quote ? out + "\"" : out;
}

} // namespace

bool IniFile::Load(const std::filesystem::path& path) {
    // Clears first, so a failed load leaves the object empty; an unreadable file that exists gives
    // false, a missing one true.
    groups_.clear();
    std::ifstream in(path);
    if (!in) {
        std::error_code ec;
        return !std::filesystem::exists(path, ec);
    }
    // Keys before any header land in General.
    std::string line, group = "General";
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            group = line.substr(1, line.size() - 2);
            // A header alone creates its group, so HasGroup is true even for an empty one.
            groups_[group];
            continue;
        }
        const auto eq = line.find('=');
        // Lines without = are skipped; a repeated key keeps its last value.
        if (eq != std::string::npos)
            groups_[group][Trim(line.substr(0, eq))] = Unescape(line.substr(eq + 1));
    }
    return true;
}

void IniFile::Save(const std::filesystem::path& path) const {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        // Groups and keys come out in map order, sorted by name, and comment lines read earlier
        // are not kept.
        for (const auto& [group, values] : groups_) {
            out << "[" << group << "]\n";
            for (const auto& [key, value] : values)
                out << key << "=" << Escape(value) << "\n";
            out << "\n";
        }
        out.close();
        if (!out) {
            const int error = errno ? errno : EIO;
            std::filesystem::remove(temp, ec);
            throw PlatformError(std::strerror(error));
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw PlatformError(ec.message());
    }
}

std::optional<std::string> IniFile::Value(const std::string& group, const std::string& key) const {
    const auto g = groups_.find(group);
    if (g == groups_.end())
        return std::nullopt;
    const auto v = g->second.find(key);
    if (v == g->second.end())
        return std::nullopt;
    return v->second;
}

void IniFile::SetValue(const std::string& group, const std::string& key, const std::string& value) {
    groups_[group][key] = value;
}

} // namespace corvane::platform
