// Building an install archive: the title, each file as one zlib stream at the default level, the end
// marker and the trailer, written to a file of its own or appended to a program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace corvane {

struct ArchiveFile {
    std::string name;               // as stored: Windows-1252 bytes, a plain file name
    std::vector<std::uint8_t> data; // uncompressed
};

struct ArchiveSummary {
    std::uint32_t titleOffset = 0;
    std::uint32_t installedSize = 0;
};

// The archive's bytes (title to trailer) for a carrier whose program part is `titleOffset` bytes long.
// Throws ArchiveWriteError for a title over 63 bytes, a name that is not a plain file name, or sizes the
// format cannot hold.
std::vector<std::uint8_t> BuildArchive(const std::string& title, const std::vector<ArchiveFile>& files,
                                       std::uint32_t titleOffset);

// True when the file is a program (an ELF image or a "#!" script) that an archive can ride on.
bool IsProgramFile(const std::filesystem::path& path);

// Writes the archive to `out`. When `out` is a program the archive is appended to it (replacing an archive
// it already carries), otherwise `out` becomes the archive alone. The file is replaced in one step, so a
// failure leaves it as it was. Throws ArchiveWriteError.
ArchiveSummary WriteArchive(const std::filesystem::path& out, const std::string& title,
                            const std::vector<ArchiveFile>& files);

} // namespace corvane
