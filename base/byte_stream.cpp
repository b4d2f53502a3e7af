// Byte streams over memory and whole files.
#include "base/byte_stream.h"

#include "base/errors.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace corvane {

// Builds fixed-width reads, bulk reads and skips on ByteSource, and fixed-width and zero-filled
// writes on ByteSink, all on top of each class's single Read or Write of a span. MemorySource
// serves a byte vector from a moving position and throws StreamEndError rather than returning
// fewer bytes than asked. MemorySink appends to its vector. ReadWholeFile loads a file in one
// piece after checking its size against a caller's limit. WriteWholeFile replaces a file by
// writing a sibling .tmp file and renaming it over the target.
std::uint8_t ByteSource::ReadU8() {
    std::uint8_t b[1];
    Read(b);
    return b[0];
}

std::uint16_t ByteSource::ReadU16() {
    std::uint8_t b[2];
    Read(b);
    return GetU16(b);
}

std::uint32_t ByteSource::ReadU32() {
    std::uint8_t b[4];
    Read(b);
    return GetU32(b);
}

std::vector<std::uint8_t> ByteSource::ReadBytes(std::size_t count) {
    // Read in bounded chunks so that a length field larger than the stream cannot make us allocate it up
    // front.
    std::vector<std::uint8_t> out;
    // For example, a count of 150000 is read as 65536, 65536 and 18928 bytes. A count of 0 returns
    // an empty vector without calling Read.
    constexpr std::size_t chunk = 64 * 1024;
    while (out.size() < count) {
        std::size_t n = std::min(chunk, count - out.size());
        std::size_t at = out.size();
        out.resize(at + n);
        Read(std::span(out).subspan(at, n));
    }
    return out;
}

void ByteSource::Skip(std::size_t count) {
    std::uint8_t buf[256];
    // Skipping works by reading into a 256-byte buffer, so it needs nothing beyond Read. For
    // example, 600 bytes go as 256, 256 and 88.
    while (count > 0) {
        std::size_t n = std::min(count, sizeof buf);
        Read(std::span(buf, n));
        count -= n;
    }
}

void ByteSink::WriteU8(std::uint8_t v) {
    Write(std::span<const std::uint8_t>(&v, 1));
}

void ByteSink::WriteU16(std::uint16_t v) {
    std::uint8_t b[2];
    PutU16(b, v);
    Write(b);
}

void ByteSink::WriteU32(std::uint32_t v) {
    std::uint8_t b[4];
    PutU32(b, v);
    Write(b);
}

void ByteSink::WriteZeros(std::size_t count) {
    static const std::uint8_t zeros[64] = {};
    while (count > 0) {
        std::size_t n = std::min(count, sizeof zeros);
        Write(std::span(zeros, n));
        count -= n;
    }
}

void MemorySource::Read(std::span<std::uint8_t> out) {
    // The check comes first, so a failed read leaves the position unchanged.
    if (out.size() > Remaining())
        throw StreamEndError();
    std::copy_n(bytes_.data() + pos_, out.size(), out.data());
    pos_ += out.size();
}

void MemorySink::Write(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t maxSize,
                                        const std::string& tooLargeMessage) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // A directory is refused even when the stream itself opened.
    if (!in || std::filesystem::is_directory(path, ec))
        throw FileAccessError("Error reading file: " + path);
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(in.tellg());
    in.seekg(0, std::ios::beg);
    if (size < 0)
        throw FileAccessError("Error reading file: " + path);
    // The limit is checked before anything is allocated. An oversize file raises FormatError with
    // the caller's message instead of a file-access error.
    if (static_cast<std::size_t>(size) > maxSize)
        throw FormatError(tooLargeMessage);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (in.gcount() != size)
        throw FileAccessError("Error reading file: " + path);
    return bytes;
}

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    // Writing to the path plus .tmp and renaming afterwards means a failed write never truncates
    // the existing file at the path.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            throw FileAccessError("Error creating file: " + path);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // flush pushes buffered data out, so that write errors show in the stream state before it
        // is checked.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw FileAccessError("Error creating file: " + path);
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // If the rename fails, the temporary file is removed, and the error names the target path
        // rather than the temporary one.
        std::filesystem::remove(temp, ec);
        throw FileAccessError("Error creating file: " + path);
    }
}

} // namespace corvane
