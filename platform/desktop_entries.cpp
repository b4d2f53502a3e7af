// Autostart and menu entries as desktop entry files.
#include "desktop_entries.h"

#include "platform_error.h"
#include "xdg_paths.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>

namespace corvane::platform {
namespace {

// Lower-case letters and digits, other characters as single dashes: "Corvane Help" -> "corvane-help".
std::string Slug(std::string_view text) {
    // Leading separators are dropped because out is still empty, runs of them become one dash,
    // trailing dashes are cut, and a text with no letters or digits, such as "!!!", gives "item";
    // bytes outside ASCII count as separators in the default C locale.
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c))
            out += static_cast<char>(std::tolower(c));
        else if (!out.empty() && out.back() != '-')
            out += '-';
    }
    while (!out.empty() && out.back() == '-')
        out.pop_back();
    return out.empty() ? "item" : out;
}

// A string value of a desktop entry: no line breaks.
std::string EntryText(std::string_view text) {
    // Line breaks become spaces so a value cannot start a new key line in the entry.
    std::string out;
    for (char c : text)
        out += (c == '\n' || c == '\r') ? ' ' : c;
    return out;
}

void WriteEntry(const std::filesystem::path& path, const std::string& contents) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
        throw PlatformError(ec.message());
    // Written beside the target and renamed over it, so a reader sees the old entry or the
    // complete new one; the temporary file is removed on any failure.
    const std::filesystem::path temp = path.string() + ".tmp";
    std::ofstream out(temp, std::ios::trunc);
    out << contents;
    out.close();
    if (!out) {
        // close may fail without setting errno, hence the EIO fallback.
        const int error = errno ? errno : EIO;
        std::filesystem::remove(temp, ec);
        throw PlatformError(std::strerror(error));
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw PlatformError(ec.message());
    }
}

bool IsProgram(const std::string& path) {
    std::error_code ec;
    // status follows symlinks; any error, a non-regular file, or a missing owner execute bit all
    // count as not a program.
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::is_regular_file(status) &&
           (status.permissions() & std::filesystem::perms::owner_exec) != std::filesystem::perms::none;
}

} // namespace

std::string ExecArgument(const std::string& path) {
    // Inside double quotes ", `, $ and \ take a backslash; the entry's own string escaping then doubles
    // every backslash, and % is the field-code character.
    std::string quoted = "\"";
    // Traced: a"b gives "a\\"b", the backslash in C\x gives "C\\\\x", and 50% gives "50%%".
    for (char c : path) {
        if (c == '\\')
            quoted += R"(\\\\)"; // \\ inside the quotes, each backslash doubled again: four
        else if (c == '"' || c == '`' || c == '$')
            quoted += std::string(R"(\\)") + c;
        else if (c == '%')
            quoted += "%%";
        else
            quoted += c;
    }
    quoted += '"';
    return EntryText(quoted);
}

void WriteAutostartEntry(const std::string& name, const std::string& programPath) {
    // The file is named after name unchanged, while the Name= value only loses its line breaks;
    // NoDisplay keeps the entry out of menus.
    WriteEntry(ConfigHome() / "autostart" / (name + ".desktop"),
               "[Desktop Entry]\nType=Application\nName=" + EntryText(name) + "\nExec=" +
                   ExecArgument(programPath) + "\nNoDisplay=true\nX-GNOME-Autostart-enabled=true\n");
}

std::filesystem::path ProgramGroupDirectory(const std::string& group) {
    return DataHome() / "applications" / Slug(group);
}

void CreateProgramGroup(const std::string& group) {
    std::error_code ec;
    std::filesystem::create_directories(ProgramGroupDirectory(group), ec);
    // The is_directory check covers a path that exists as something other than a folder without an
    // error code; that case reports ENOTDIR.
    if (ec || !std::filesystem::is_directory(ProgramGroupDirectory(group)))
        throw PlatformError(ec ? ec.message() : std::strerror(ENOTDIR));
}

void AddProgramGroupItem(const std::string& group, const std::string& filePath, const std::string& title) {
    const std::filesystem::path dir = ProgramGroupDirectory(group);
    // CreateProgramGroup must have run first; a missing group folder fails with ENOENT rather than
    // being created.
    if (!std::filesystem::is_directory(dir))
        throw PlatformError(std::strerror(ENOENT));
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + EntryText(title) + "\n";
    if (IsProgram(filePath)) {
        // TryExec lets the desktop hide the entry once the program is gone.
        entry += "Exec=" + ExecArgument(filePath) + "\nTryExec=" + EntryText(filePath) + "\n";
    } else {
        entry += "Exec=xdg-open " + ExecArgument(filePath) + "\n";
    }
    const std::string workDir = std::filesystem::path(filePath).parent_path().string();
    entry += "Path=" + EntryText(workDir) + "\nCategories=Game;StrategyGame;\n";
    // The file name is the title's slug, so two titles with the same slug write the same entry.
    WriteEntry(dir / (Slug(title) + ".desktop"), entry);
}

} // namespace corvane::platform
