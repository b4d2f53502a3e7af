// unpack_seed map|game IN OUT: writes a map file or saved game in the unpacked form the structure-aware
// fuzz targets take (unpacked_sections.h), after checking that packing it again gives the same game.
#include "unpacked_sections.h"

#include "base/errors.h"

#include <cstring>
#include <exception>
#include <iostream>

namespace {

using namespace corvane;
using fuzz::Bytes;

// Compares the length with what is left after `at` instead of adding the two, so a large 32-bit
// length read from the file cannot wrap the sum; for example, at 10 with length 8 in a 15-byte
// file, 8 > 5 throws.
std::span<const std::uint8_t> Slice(const Bytes& bytes, std::size_t at, std::size_t length) {
    if (at > bytes.size() || length > bytes.size() - at)
        throw FormatError("the file ends too early");
    return std::span(bytes).subspan(at, length);
}

// InflateExact must produce exactly `size` bytes; any failure becomes a FormatError, which main
// prints after the input's name.
Bytes Inflated(std::span<const std::uint8_t> packed, std::size_t size) {
    auto raw = InflateExact(packed, size);
    if (!raw)
        throw FormatError("a packed part is damaged");
    return std::move(*raw);
}

// Reads the whole map first, so a file the map reader rejects fails here before any slicing; the
// two counted fields after the fixed header are then skipped to find where the packed grid begins.
Bytes UnpackMap(const Bytes& file) {
    CCorvane95Map map;
    ReadMapFileBytes(map, file);
    std::size_t at = fuzz::kMapHeaderBytes;
    fuzz::TakeCounted(file, at);
    fuzz::TakeCounted(file, at);
    Bytes out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at));
    // At `at` is the grid's 32-bit packed size, with the packed bytes right after it (hence at +
    // 4); they must unpack to the map's tile count.
    const Bytes grid = Inflated(Slice(file, at + 4, fuzz::ReadLe32(file, at)), map.tiles.size());
    out.insert(out.end(), grid.begin(), grid.end());
    CCorvane95Map again;
    // Packs the unpacked form again and compares the stored bytes of both maps, so only a form
    // that round-trips is written.
    ReadMapFileBytes(again, fuzz::PackMapInput(out));
    if (MapFileBytes(again) != MapFileBytes(map))
        throw FormatError("packing the unpacked map gives another map");
    return out;
}

// Loads a stream and stores it again, so two streams whose packed bytes differ but hold the same
// game compare equal.
Bytes StoredGame(std::span<const std::uint8_t> stream) {
    CCorvane95Doc doc;
    MemorySource in(stream);
    SerializeGame(doc, in);
    MemorySink out;
    SerializeGame(doc, out);
    return out.Bytes();
}

// Layout after the fixed start: the object count, the section's raw size, its packed size, the
// packed section, a 4-byte tag, the grid's packed size, the packed grid, then the rest as stored.
Bytes UnpackGame(const Bytes& stream) {
    CCorvane95Doc doc;
    MemorySource in(stream);
    SerializeGame(doc, in);
    const std::size_t start = fuzz::GameStreamStartSize();
    const std::uint32_t rawSize = fuzz::ReadLe32(stream, start + 4);
    const std::uint32_t packedSize = fuzz::ReadLe32(stream, start + 8);
    const auto packed = Slice(stream, start + 12, packedSize);
    // A section under two bytes is stored as it is and copied through; PackGameInput keeps the
    // same rule with its own size >= 2 test.
    const Bytes section = rawSize >= 2 ? Inflated(packed, rawSize) : Bytes(packed.begin(), packed.end());
    std::size_t at = start + 12 + packedSize;
    const auto tag = Slice(stream, at, 4);
    const std::uint32_t gridSize = fuzz::ReadLe32(stream, at + 4);
    const Bytes grid = Inflated(Slice(stream, at + 8, gridSize), doc.tiles.size());
    at += 8 + gridSize;

    // Keeps the start and the count, then replaces the two section sizes with the unpacked length,
    // and the grid's packed size with its unpacked length.
    Bytes out(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(start + 4));
    fuzz::PutLe32(out, section.size());
    out.insert(out.end(), section.begin(), section.end());
    out.insert(out.end(), tag.begin(), tag.end());
    fuzz::PutLe32(out, grid.size());
    out.insert(out.end(), grid.begin(), grid.end());
    out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(at), stream.end());
    // The round trip is judged by the game each stream loads to, not by comparing the raw bytes.
    if (StoredGame(fuzz::PackGameInput(out)) != StoredGame(stream))
        throw FormatError("packing the unpacked game gives another game");
    return out;
}

} // namespace

// Exit status is 2 for wrong arguments, 1 for any std::exception while reading, unpacking or
// writing, and 0 once OUT is written.
int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "map") != 0 && std::strcmp(argv[1], "game") != 0)) {
        std::cerr << "usage: unpack_seed map|game IN OUT\n";
        return 2;
    }
    try {
        const Bytes in = ReadWholeFile(argv[2]);
        const Bytes out = std::strcmp(argv[1], "map") == 0 ? UnpackMap(in) : UnpackGame(in);
        WriteWholeFile(argv[3], out);
    } catch (const std::exception& e) {
        std::cerr << argv[2] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
