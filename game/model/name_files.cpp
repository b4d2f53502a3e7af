// Reading the name files.
#include "game/model/name_files.h"

#include "base/errors.h"

#include <fstream>

namespace corvane {
namespace {

// Every line that ReadTextLines returns is cut to this many bytes. The loaders then cut lines
// further, to their own maxLength.
constexpr std::size_t kMaxLine = 4096;

// Always returns exactly count strings: line i of the file where it exists, cut to maxLength
// bytes, or else fallback. Extra lines are ignored, and an unreadable file gives fallback
// everywhere. Example: count 60 with a 3-line file gives the 3 file lines followed by 57 copies of
// "Unit".
std::vector<std::string> LinesWithDefaults(const std::string& path, int count, std::size_t maxLength,
                                           const std::string& fallback) {
    auto lines = ReadTextLines(path);
    std::vector<std::string> out(static_cast<std::size_t>(count), fallback);
    for (std::size_t i = 0; i < out.size() && i < lines.size(); ++i)
        out[i] = lines[i].substr(0, maxLength);
    return out;
}

} // namespace

std::vector<std::string> ReadTextLines(const std::string& path, bool* opened) {
    // The file is opened in binary mode, so line endings arrive unchanged. The CR before each LF
    // is removed below, so CRLF and LF files read alike.
    std::ifstream in(path, std::ios::binary);
    // True means only that the file opened; an empty file gives true with no lines.
    if (opened)
        *opened = static_cast<bool>(in);
    std::vector<std::string> lines;
    std::string line;
    // Name files are small; stop at a sane count so a wrong file cannot exhaust memory.
    while (lines.size() < 100000 && std::getline(in, line)) {
        // Only one trailing CR is removed from each line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > kMaxLine)
            line.resize(kMaxLine);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> LoadUnitNames(const std::string& path) {
    return LinesWithDefaults(path, kUnitNameLines, 64, "Unit");
}

std::vector<std::string> LoadUnitDescriptions(const std::string& path) {
    return LinesWithDefaults(path, kUnitDescriptionLines, 128, "Description");
}

void CityNameList::Load(const std::string& path) {
    bool opened = false;
    auto lines = ReadTextLines(path, &opened);
    // A file that cannot be opened throws before names_ is touched, so the previous list survives.
    if (!opened)
        throw MissingDataFileError(path);
    // From here the old names are gone. A file that opens but has no line of 2 or more characters
    // leaves the list empty and then throws.
    names_.clear();
    for (auto& line : lines) {
        // The length is measured after the CR was dropped, so a one-character line ending in CRLF
        // is skipped as well.
        if (line.size() < 2)
            continue;
        // The record holds 14 bytes with the terminating NUL, so a name keeps at most 13 characters.
        names_.push_back(line.substr(0, 13));
    }
    if (names_.empty())
        throw MissingDataFileError(path);
}

// The counter is bumped before use, and the name is picked at (counter + 1) modulo the number of
// names. Example with 5 names: counter 4 becomes 5 and selects index 6 % 5 = 1. At 65535 the
// counter wraps to 0, which selects index 1. With no names the counter still advances and an empty
// string comes back.
std::string CityNameList::Next(std::uint16_t& counter) const {
    ++counter;
    if (names_.empty())
        return {};
    return names_[(std::size_t(counter) + 1) % names_.size()];
}

} // namespace corvane
