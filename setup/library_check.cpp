// Reading DT_NEEDED, the loader's search, and the table from library to Debian package.
#include "library_check.h"

#include <elf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

namespace corvane::setup {
namespace {

// Reads a value of type T at a byte offset; memcpy avoids alignment problems.
template <typename T>
T ReadAt(std::span<const std::uint8_t> bytes, std::uint64_t offset) {
    // The offset is checked first so the subtraction cannot wrap; e.g. 100 bytes, offset 90, a
    // 16-byte T leaves 10 and throws.
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        throw ElfError("the program file ends inside its ELF headers");
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The libraries the game links, by the start of their soname, with the package of Debian 12 that has them.
struct LibraryPackage {
    std::string_view prefix;
    std::string_view package;
};
// The first prefix a name starts with wins. The ".so" ending keeps "libc.so" from matching
// "libcairo.so.2", and libc and libm both map to libc6.
constexpr std::array kLibraryPackages = {
    LibraryPackage{"libQt6Widgets.so", "libqt6widgets6"},
    LibraryPackage{"libQt6Gui.so", "libqt6gui6"},
    LibraryPackage{"libQt6Core.so", "libqt6core6"},
    LibraryPackage{"libQt6Network.so", "libqt6network6"},
    LibraryPackage{"libQt6Svg.so", "libqt6svg6"},
    LibraryPackage{"libQt6Multimedia.so", "libqt6multimedia6"},
    LibraryPackage{"libQt6DBus.so", "libqt6dbus6"},
    LibraryPackage{"libqt6keychain.so", "libqt6keychain1"},
    LibraryPackage{"libfluidsynth.so", "libfluidsynth3"},
    LibraryPackage{"libsqlite3.so", "libsqlite3-0"},
    LibraryPackage{"libpng16.so", "libpng16-16"},
    LibraryPackage{"libgif.so", "libgif7"},
    LibraryPackage{"libz.so", "zlib1g"},
    LibraryPackage{"libsodium.so", "libsodium23"},
    LibraryPackage{"libcairo.so", "libcairo2"},
    LibraryPackage{"libGL.so", "libgl1"},
    LibraryPackage{"libEGL.so", "libegl1"},
    LibraryPackage{"libOpenGL.so", "libopengl0"},
    LibraryPackage{"libstdc++.so", "libstdc++6"},
    LibraryPackage{"libgcc_s.so", "libgcc-s1"},
    LibraryPackage{"libc.so", "libc6"},
    LibraryPackage{"libm.so", "libc6"},
};

} // namespace

std::vector<std::string> NeededLibraries(std::span<const std::uint8_t> elf) {
    const auto header = ReadAt<Elf64_Ehdr>(elf, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        throw ElfError("the program file is not an ELF file");
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB)
        throw ElfError("the program file is not a 64-bit little-endian ELF file");
    // Section headers are stepped through at sizeof(Elf64_Shdr), so another header size is
    // refused.
    if (header.e_shentsize != sizeof(Elf64_Shdr))
        throw ElfError("the program file has section headers of an unknown size");
    std::vector<std::string> needed;
    // Only the first SHT_DYNAMIC section is read; the function returns as soon as it is done.
    for (std::uint64_t i = 0; i < header.e_shnum; ++i) {
        const auto section = ReadAt<Elf64_Shdr>(elf, header.e_shoff + i * sizeof(Elf64_Shdr));
        if (section.sh_type != SHT_DYNAMIC)
            continue;
        // sh_link is the index of the section holding the library names, so it must lie within the
        // section count.
        if (section.sh_link >= header.e_shnum)
            throw ElfError("the program file's dynamic section names no string table");
        const auto strings = ReadAt<Elf64_Shdr>(elf, header.e_shoff + section.sh_link * sizeof(Elf64_Shdr));
        if (strings.sh_offset > elf.size() || elf.size() - strings.sh_offset < strings.sh_size)
            throw ElfError("the program file's string table lies beyond its end");
        const std::string_view table(reinterpret_cast<const char*>(elf.data() + strings.sh_offset),
                                     strings.sh_size);
        // Only whole entries inside the section's size are read, and DT_NULL ends the list early.
        for (std::uint64_t at = 0; at + sizeof(Elf64_Dyn) <= section.sh_size; at += sizeof(Elf64_Dyn)) {
            const auto entry = ReadAt<Elf64_Dyn>(elf, section.sh_offset + at);
            if (entry.d_tag == DT_NULL)
                break;
            if (entry.d_tag != DT_NEEDED)
                continue;
            const std::uint64_t start = entry.d_un.d_val;
            // d_val is an offset into the string table; the name runs to the next NUL. A start
            // past the end, or no NUL after it, throws.
            const std::size_t end = start < table.size() ? table.find('\0', start) : std::string_view::npos;
            if (end == std::string_view::npos)
                throw ElfError("a needed library's name lies outside the program file's string table");
            needed.emplace_back(table.substr(start, end - start));
        }
        return needed;
    }
    // Returns an empty list for a file without section headers.
    return needed; // linked statically: nothing to find
}

LibrarySearch LibrarySearch::OfThisSystem() {
    LibrarySearch search;
    // "\tlibz.so.1 (libc6,x86-64) => /lib/x86_64-linux-gnu/libz.so.1"
    for (const char* ldconfig : {"/sbin/ldconfig", "/usr/sbin/ldconfig"}) {
        // ldconfig runs with its errors discarded; the first path that produces any names is used,
        // and if neither does, only the directories are searched.
        const std::unique_ptr<FILE, int (*)(FILE*)> pipe(
            ::popen((std::string(ldconfig) + " -p 2>/dev/null").c_str(), "r"), ::pclose);
        if (!pipe)
            continue;
        std::array<char, 1024> line{};
        while (std::fgets(line.data(), static_cast<int>(line.size()), pipe.get())) {
            std::istringstream words(line.data());
            std::string name;
            // Only lines beginning with a tab list libraries; their first word is the soname, e.g.
            // "libz.so.1".
            if (line[0] == '\t' && words >> name)
                search.cached.insert(name);
        }
        if (!search.cached.empty())
            break;
    }
    if (const char* path = std::getenv("LD_LIBRARY_PATH")) {
        std::istringstream dirs(path);
        // LD_LIBRARY_PATH is split at ':', empty pieces dropped, and its directories go before the
        // standard ones.
        for (std::string dir; std::getline(dirs, dir, ':');)
            if (!dir.empty())
                search.directories.emplace_back(dir);
    }
    for (const char* dir :
         {"/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64", "/usr/lib64", "/lib", "/usr/lib"})
        search.directories.emplace_back(dir);
    return search;
}

bool LibrarySearch::Finds(const std::string& soname) const {
    if (cached.contains(soname))
        return true;
    std::error_code ec;
    // Any error while checking a path counts as not found in that directory.
    return std::ranges::any_of(directories,
                               [&](const std::filesystem::path& dir) { return exists(dir / soname, ec); });
}

std::vector<std::string> MissingLibraries(const std::vector<std::string>& needed,
                                          const LibrarySearch& search) {
    std::vector<std::string> missing;
    // Keeps the order of the needed list.
    std::ranges::copy_if(needed, std::back_inserter(missing),
                         [&](const std::string& soname) { return !search.Finds(soname); });
    return missing;
}

std::vector<std::string> PackagesFor(const std::vector<std::string>& libraries) {
    std::vector<std::string> packages;
    for (const std::string& library : libraries) {
        const auto known = std::ranges::find_if(
            kLibraryPackages, [&](const LibraryPackage& p) { return library.starts_with(p.prefix); });
        // A library with no matching prefix stands as its own package; repeats are dropped, so
        // "libc.so.6", "libm.so.6" and "libfoo.so.1" give "libc6" and "libfoo.so.1".
        std::string package = known != kLibraryPackages.end() ? std::string(known->package) : library;
        if (std::ranges::find(packages, package) == packages.end())
            packages.push_back(std::move(package));
    }
    return packages;
}

} // namespace corvane::setup
