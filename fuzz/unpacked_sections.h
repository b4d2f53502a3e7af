// Map files and game streams with their zlib parts stored unpacked: the input of the structure-aware fuzz
// targets, which pack those parts and fill in their sizes, so that mutated records reach the parsers
// behind zlib instead of failing its check. The seed maker turns real files into this form.
#pragma once

#include "base/byte_stream.h"
#include "game/formats/game_stream.h"
#include "game/formats/map_file.h"
#include "game/model/corvane95_doc.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace corvane::fuzz {

using Bytes = std::vector<std::uint8_t>;

inline std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (at + 4 > bytes.size())
        return 0;
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

inline void PutLe32(Bytes& out, std::size_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Reads a length-prefixed field at `at`, clamped to what is there; moves `at` behind it.
inline std::span<const std::uint8_t> TakeCounted(std::span<const std::uint8_t> bytes, std::size_t& at) {
    const std::size_t length =
        std::min<std::size_t>(ReadLe32(bytes, at), bytes.size() - std::min(bytes.size(), at + 4));
    at = std::min(bytes.size(), at + 4);
    const auto field = bytes.subspan(at, length);
    at += length;
    return field;
}

// Map: the file as stored up to its packed grid (header, description, hints), then the grid unpacked.
// Packing pads or cuts the grid to width x height.
inline constexpr std::size_t kMapHeaderBytes = 25;

inline Bytes PackMapInput(std::span<const std::uint8_t> input) {
    if (input.size() < kMapHeaderBytes + 8)
        return Bytes(input.begin(), input.end());
    std::size_t at = kMapHeaderBytes;
    TakeCounted(input, at); // description
    TakeCounted(input, at); // hints
    Bytes out(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(at));
    Bytes grid(input.begin() + static_cast<std::ptrdiff_t>(at), input.end());
    grid.resize(std::size_t{input[4]} * input[5]);
    const Bytes packed = Compress(grid);
    PutLe32(out, packed.size());
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// Game: the stream's fixed start (magic, header, player records), the object count, the section's size,
// the object section unpacked, the map tag, the grid's unpacked length, the grid unpacked, and the rest
// ("Fin", the hints) as stored.
inline std::size_t GameStreamStartSize() {
    // A stored empty game less what follows the fixed start: three sizes, the section's end mark, the
    // map tag and the map record.
    CCorvane95Doc empty;
    MemorySink whole, map;
    SerializeGame(empty, whole);
    StoreMapRecord(empty, map);
    return whole.Bytes().size() - 12 - 1 - 4 - map.Bytes().size();
}

inline Bytes PackGameInput(std::span<const std::uint8_t> input) {
    static const std::size_t start = GameStreamStartSize();
    if (input.size() < start + 8)
        return Bytes(input.begin(), input.end());
    Bytes out(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(start + 4)); // with the count
    std::size_t at = start + 4;
    const auto section = TakeCounted(input, at);
    PutLe32(out, section.size());
    const Bytes packed = section.size() >= 2 ? Compress(section) : Bytes(section.begin(), section.end());
    PutLe32(out, packed.size());
    out.insert(out.end(), packed.begin(), packed.end());
    const auto tag = input.subspan(at, std::min<std::size_t>(4, input.size() - at));
    out.insert(out.end(), tag.begin(), tag.end());
    at += tag.size();
    const Bytes grid = Compress(TakeCounted(input, at));
    PutLe32(out, grid.size());
    out.insert(out.end(), grid.begin(), grid.end());
    out.insert(out.end(), input.begin() + static_cast<std::ptrdiff_t>(at), input.end());
    return out;
}

} // namespace corvane::fuzz
