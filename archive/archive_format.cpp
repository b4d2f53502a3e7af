// Name rules of the install archive.
#include "archive_format.h"

#include <cctype>

namespace corvane::archive {

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == ".")
        return false;
    // The three-character view keeps the NUL in the set of refused characters, since a plain
    // literal would end before it.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return false;
    // Any run of two dots is refused, so "a..b" fails as well as "..".
    if (name.find("..") != std::string_view::npos)
        return false;
    // Only a letter followed by a colon at the start counts, so "C:x" is refused while "a:b"
    // passes.
    const bool drivePrefix =
        name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
    return !drivePrefix;
}

bool IsVolumeContinuationName(std::string_view name) {
    constexpr std::string_view prefix = "disk";
    // A name shorter than "disk" cannot match.
    if (name.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != prefix[i])
            return false;
    return true;
}

} // namespace corvane::archive
