// Before the installer unpacks anything it makes sure the client will start: the shared libraries the
// packed corvane98 needs (its ELF's DT_NEEDED) are looked up the way the loader finds them, and any that
// are missing are named with the Debian packages that bring them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::setup {

class ElfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The DT_NEEDED entries of a 64-bit little-endian ELF file, in order. Throws ElfError for bytes that are not
// such a file or whose dynamic section does not fit.
std::vector<std::string> NeededLibraries(std::span<const std::uint8_t> elf);

// Where the loader looks: the names in its cache (`ldconfig -p`) and the directories searched besides.
struct LibrarySearch {
    std::set<std::string> cached;
    std::vector<std::filesystem::path> directories;

    // This system's: the ldconfig cache, LD_LIBRARY_PATH and the standard directories.
    static LibrarySearch OfThisSystem();
    bool Finds(const std::string& soname) const;
};

// The names the search does not find.
std::vector<std::string> MissingLibraries(const std::vector<std::string>& needed,
                                          const LibrarySearch& search);

// The Debian packages that bring the libraries (one each, no repeats, in the order of the libraries); a
// library outside our table is named as it is.
std::vector<std::string> PackagesFor(const std::vector<std::string>& libraries);

} // namespace corvane::setup
