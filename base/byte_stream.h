// Abstract byte streams: the saved game and the server transfer are read and written through these,
// so a game comes from a file or straight from the connection with the same code.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace corvane {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills the whole span or throws StreamEndError.
    virtual void Read(std::span<std::uint8_t> out) = 0;

    std::uint8_t ReadU8();
    std::uint16_t ReadU16();
    std::uint32_t ReadU32();
    std::vector<std::uint8_t> ReadBytes(std::size_t count);
    void Skip(std::size_t count);
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(std::span<const std::uint8_t> bytes) = 0;

    void WriteU8(std::uint8_t v);
    void WriteU16(std::uint16_t v);
    void WriteU32(std::uint32_t v);
    void WriteZeros(std::size_t count);
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    void Read(std::span<std::uint8_t> out) override;
    std::size_t Remaining() const { return bytes_.size() - pos_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

class MemorySink final : public ByteSink {
public:
    void Write(std::span<const std::uint8_t> bytes) override;
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Whole files: read into memory at once (maps and games are small), written in one go on Commit.
// Throws FileAccessError ("Error reading file: " + path) when the file cannot be read; a file larger than
// maxSize throws FormatError(tooLargeMessage), so a wrong file never makes us allocate without bound.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t maxSize = 64u << 20,
                                        const std::string& tooLargeMessage = "File is too large");
// Writes through a temporary file and renames it, so a failed save never destroys the old file.
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes); // throws FileAccessError

// Little-endian helpers for fixed records.
inline void PutU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline std::uint16_t GetU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t GetU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

} // namespace corvane
