// Reads a music file's bytes front to back. Every read checks that enough is left first; a fault is an
// MdsError naming the file, so a damaged file is told and never read past its end.
#pragma once

#include "client/audio/mds_file.h"

#include <cstdint>
#include <span>
#include <string>

namespace corvane::audio {

class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    [[noreturn]] void Fail(const std::string& what) const { throw MdsError(name_ + ": " + what); }
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    std::size_t Position() const { return pos_; }

    // Each read names what is missing when the bytes run out.
    std::uint8_t U8(const char* missing) {
        Need(1, missing);
        return bytes_[pos_++];
    }
    std::uint32_t U32(const char* missing) { // little-endian
        Need(4, missing);
        const std::uint8_t* p = bytes_.data() + pos_;
        pos_ += 4;
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
               std::uint32_t{p[3]} << 24;
    }
    std::uint32_t Big(int count, const char* missing) { // big-endian, 1 to 4 bytes
        Need(static_cast<std::size_t>(count), missing);
        std::uint32_t v = 0;
        for (int i = 0; i < count; ++i)
            v = v << 8 | bytes_[pos_++];
        return v;
    }
    std::string Id(const char* missing) {
        Need(4, missing);
        std::string id(reinterpret_cast<const char*>(bytes_.data() + pos_), 4);
        pos_ += 4;
        return id;
    }
    std::span<const std::uint8_t> Take(std::size_t count, const char* missing) {
        Need(count, missing);
        auto part = bytes_.subspan(pos_, count);
        pos_ += count;
        return part;
    }

private:
    void Need(std::size_t count, const char* missing) const {
        if (Remaining() < count)
            Fail(missing);
    }

    std::span<const std::uint8_t> bytes_;
    const std::string& name_;
    std::size_t pos_ = 0;
};

} // namespace corvane::audio
