// Building install archives for cvtool and the tests.
#include "archive_writer.h"

#include "archive_error.h"
#include "archive_format.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <sys/stat.h>

namespace corvane {
namespace {

// Lowest byte first, as the reader's Le32 expects: 0x12345678 appends 78 56 34 12.
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// The largest value that fits a 32-bit field of the archive; larger sizes, offsets or totals are
// refused, not truncated.
constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();

// Opening at the end makes tellg the file's size; the read then starts again from the beginning.
std::vector<std::uint8_t> ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw ArchiveWriteError("Can't read " + path.string() + " (" + std::strerror(errno) + ")");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in)
        throw ArchiveWriteError("Can't read " + path.string());
    return bytes;
}

// The program part of an existing carrier: all of it, or what precedes the archive it already carries.
std::vector<std::uint8_t> ProgramPart(const std::filesystem::path& path) {
    auto bytes = ReadWhole(path);
    const std::size_t n = bytes.size();
    // The trailer's signature sits 12 bytes from the end and the title offset 8 bytes from the
    // end, as ReadTrailer reads them.
    if (n >= archive::kTrailerSize &&
        std::memcmp(bytes.data() + n - archive::kTrailerSize, archive::kSignature.data(), 4) == 0) {
        const std::uint32_t offset = Le32(bytes.data() + n - 8);
        // Only an offset inside the file, before the trailer, is trusted. A 1000-byte program
        // carrying a 200-byte archive has offset 1000 and is cut back to 1000 bytes. Otherwise the
        // whole file is kept as the program.
        if (offset <= n - archive::kTrailerSize)
            bytes.resize(offset);
    }
    return bytes;
}

} // namespace

std::vector<std::uint8_t> BuildArchive(const std::string& title, const std::vector<ArchiveFile>& files,
                                       std::uint32_t titleOffset) {
    if (title.size() > archive::kMaxTitleLength)
        throw ArchiveWriteError("The title is longer than 63 characters: " + title);
    if (title.find('\0') != std::string::npos)
        throw ArchiveWriteError("The title holds a NUL character");
    // The title ends with a NUL, where ReadTitle stops.
    std::vector<std::uint8_t> out(title.begin(), title.end());
    out.push_back(0);
    std::uint64_t installed = 0;
    for (const auto& file : files) {
        // The name's length is stored in two bytes, so it cannot exceed 0xFFFF.
        if (!archive::IsPlainFileName(file.name) || file.name.size() > 0xFFFF)
            throw ArchiveWriteError("Not a plain file name: " + file.name);
        if (file.data.size() > kMax32)
            throw ArchiveWriteError("File too large for the archive: " + file.name);
        // compressBound is the worst case for this input, and compress2 lowers packedSize to the
        // bytes actually produced.
        uLongf packedSize = compressBound(static_cast<uLong>(file.data.size()));
        std::vector<std::uint8_t> packed(packedSize);
        if (compress2(packed.data(), &packedSize, file.data.data(), static_cast<uLong>(file.data.size()),
                      Z_DEFAULT_COMPRESSION) != Z_OK)
            throw ArchiveWriteError("Can't compress " + file.name);
        // The 10-byte header: compressed size, uncompressed size, then the name's length low byte
        // first. The name follows, then the zlib stream.
        PutLe32(out, static_cast<std::uint32_t>(packedSize));
        PutLe32(out, static_cast<std::uint32_t>(file.data.size()));
        out.push_back(static_cast<std::uint8_t>(file.name.size()));
        out.push_back(static_cast<std::uint8_t>(file.name.size() >> 8));
        out.insert(out.end(), file.name.begin(), file.name.end());
        out.insert(out.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
        // Summed in 64 bits so the overflow check below can see totals past 32 bits. A 5000-byte
        // file adds 8192.
        installed += archive::RoundedSize(static_cast<std::uint32_t>(file.data.size()));
    }
    if (installed > kMax32)
        throw ArchiveWriteError("The installed size does not fit the archive's trailer");
    // A compressed size of zero is the end marker; ReadHeader returns nullopt on it.
    PutLe32(out, 0);
    // The 12-byte trailer: signature, title offset, installed size.
    out.insert(out.end(), archive::kSignature.begin(), archive::kSignature.end());
    PutLe32(out, titleOffset);
    PutLe32(out, static_cast<std::uint32_t>(installed));
    return out;
}

// A missing file or a directory is not a program, so WriteArchive writes the archive alone.
bool IsProgramFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    return (in.gcount() == 4 && std::memcmp(magic,
                                            "\x7f"
                                            "ELF",
                                            4) == 0) ||
           (in.gcount() >= 2 && magic[0] == '#' && magic[1] == '!');
}

ArchiveSummary WriteArchive(const std::filesystem::path& out, const std::string& title,
                            const std::vector<ArchiveFile>& files) {
    std::vector<std::uint8_t> bytes;
    // A new archive file gets 0644; a program keeps its own permission bits, so it stays
    // executable.
    mode_t mode = 0644;
    if (IsProgramFile(out)) {
        bytes = ProgramPart(out);
        struct stat st {};
        if (::stat(out.c_str(), &st) == 0)
            mode = st.st_mode & 07777;
    }
    // The program's length becomes the title offset, which must fit 32 bits.
    if (bytes.size() > kMax32)
        throw ArchiveWriteError("The program is too large to carry an archive: " + out.string());
    ArchiveSummary summary;
    summary.titleOffset = static_cast<std::uint32_t>(bytes.size());
    const auto archiveBytes = BuildArchive(title, files, summary.titleOffset);
    bytes.insert(bytes.end(), archiveBytes.begin(), archiveBytes.end());
    // The installed size is read back from the last four bytes of the trailer BuildArchive wrote.
    summary.installedSize = Le32(archiveBytes.data() + archiveBytes.size() - 4);

    // The temporary file sits beside the output, so the rename below replaces the output in one
    // step.
    const std::filesystem::path temp = out.string() + ".tmp";
    {
        std::ofstream o(temp, std::ios::binary | std::ios::trunc);
        o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        o.close();
        // Checked after close so that failures of buffered writes count too. errno is saved first
        // because remove may change it.
        if (!o) {
            const int error = errno;
            std::filesystem::remove(temp);
            throw ArchiveWriteError("Can't write " + out.string() + " (" + std::strerror(error) + ")");
        }
    }
    ::chmod(temp.c_str(), mode);
    std::error_code ec;
    std::filesystem::rename(temp, out, ec);
    if (ec) {
        std::filesystem::remove(temp);
        throw ArchiveWriteError("Can't write " + out.string() + " (" + ec.message() + ")");
    }
    return summary;
}

} // namespace corvane
