// Hand-made archive bytes for the archive tests: entries with chosen names, streams and sizes, carriers
// with chosen trailers, and files in a scratch directory.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace corvane::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Letters from a fixed generator: text that deflate shrinks only to about two thirds.
inline Bytes PseudorandomText(std::size_t count, unsigned seed) {
    Bytes out(count);
    for (auto& b : out) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>('a' + (seed >> 16) % 26);
    }
    return out;
}

inline Bytes Deflate(const Bytes& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
    out.resize(size);
    return out;
}

inline void PutLe32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline void Append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// An entry header followed by the given compressed bytes; compressedSize defaults to their count.
inline Bytes RawEntry(const std::string& name, const Bytes& compressed, std::uint32_t uncompressedSize,
                      std::int64_t compressedSize = -1) {
    Bytes out;
    PutLe32(out, compressedSize < 0 ? static_cast<std::uint32_t>(compressed.size())
                                    : static_cast<std::uint32_t>(compressedSize));
    PutLe32(out, uncompressedSize);
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.push_back(static_cast<std::uint8_t>(name.size() >> 8));
    out.insert(out.end(), name.begin(), name.end());
    Append(out, compressed);
    return out;
}

inline Bytes Entry(const std::string& name, const std::string& content) {
    return RawEntry(name, Deflate(ToBytes(content)), static_cast<std::uint32_t>(content.size()));
}

// A carrier: program bytes, the title with its NUL, the entries as given (no end marker added), and a
// trailer pointing at the title.
inline Bytes Carrier(const std::string& title, const Bytes& entries, std::uint32_t installedSize = 0,
                     const std::string& signature = "CVrn",
                     const std::string& program = "#!/bin/sh\nexit 0\n") {
    Bytes out = ToBytes(program);
    const auto titleOffset = static_cast<std::uint32_t>(out.size());
    Append(out, ToBytes(title));
    out.push_back(0);
    Append(out, entries);
    Append(out, ToBytes(signature));
    PutLe32(out, titleOffset);
    PutLe32(out, installedSize);
    return out;
}

inline Bytes EndMarker() {
    return Bytes(4, 0);
}

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-archive-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Write(const std::string& name, const Bytes& bytes) const {
        std::ofstream(path_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path_ / name;
    }
    std::string Read(const std::filesystem::path& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

} // namespace corvane::test
