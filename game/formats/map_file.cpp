// The map file (.Map), the compressed grid record of a game, and the lobby preview.
#include "game/formats/map_file.h"
#include "base/errors.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace corvane {
namespace {

// Caps what ReadWholeFile reads for both loading and previewing at 4 << 20 = 4,194,304 bytes, so a
// larger file is refused before any parsing.
constexpr std::size_t kMaxMapFileSize = 4u << 20; // a full 255 x 255 map packs to well under 100 KiB

// The header fields of a map file, parsed before anything of the document changes.
struct ParsedMap {
    // Copied one to one onto CCorvane95Map by ReadMapFileBytes; once ParseMapFile returns, width
    // and height are both nonzero.
    std::uint8_t width, height, wrapEastWest, wrapNorthSouth, maxPlayers, mapFlags;
    std::string description, hints;
    // Still deflated here; it is inflated only after the whole header is read, against width times
    // height.
    std::vector<std::uint8_t> packedGrid;
};

// Keeps the bytes before the first NUL, or all of them when there is none, so the NUL that
// MapFileBytes stores after each text is dropped again.
std::string TextUpToNul(const std::vector<std::uint8_t>& bytes) {
    auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return std::string(bytes.begin(), end);
}

// Checks the magic straight from the span, so a short file is still told apart as foreign or of
// another version. It then reads 4 magic bytes, six one-byte fields, 15 skipped bytes and three
// length-prefixed blocks. Any StreamEndError becomes the one truncation message, while the
// FormatErrors thrown here pass through unchanged.
ParsedMap ParseMapFile(std::span<const std::uint8_t> file) {
    MemorySource in(file);
    try {
        std::uint8_t magic[4] = {};
        // Trace: an empty file or a lone "C" fails the first test; "CVM" passes it, but with got =
        // 3 it fails the version test; only four matching bytes go on.
        std::size_t got = std::min<std::size_t>(4, file.size());
        if (got > 0)
            std::memcpy(magic, file.data(), got);
        if (got < 2 || magic[0] != 'C' || magic[1] != 'V')
            throw FormatError("Not a Corvane MAP");
        if (got < 4 || magic[2] != 'M' || magic[3] != '3')
            throw FormatError("Wrong MAP version");
        in.Skip(4);
        ParsedMap m{};
        m.width = in.ReadU8();
        m.height = in.ReadU8();
        m.wrapEastWest = in.ReadU8();
        m.wrapNorthSouth = in.ReadU8();
        m.maxPlayers = in.ReadU8();
        m.mapFlags = in.ReadU8();
        in.Skip(15);
        const std::uint32_t l1 = in.ReadU32();
        // Each length counts the stored NUL and is bounded by the map's fixed text buffer before
        // ReadBytes is asked for that many bytes.
        if (l1 > CCorvane95Map::kDescriptionSize)
            throw FormatError("Corrupt MAP: description too long");
        m.description = TextUpToNul(in.ReadBytes(l1));
        const std::uint32_t l2 = in.ReadU32();
        if (l2 > CCorvane95Map::kHintsSize)
            throw FormatError("Corrupt MAP: hints too long");
        m.hints = TextUpToNul(in.ReadBytes(l2));
        const std::uint32_t lz = in.ReadU32();
        // Checked against what is left, so an absurd length fails as truncation and no buffer of
        // that size is requested.
        if (lz > in.Remaining())
            throw StreamEndError();
        m.packedGrid = in.ReadBytes(lz);
        if (m.width == 0 || m.height == 0)
            throw FormatError("Corrupt MAP: empty battlefield");
        return m;
    } catch (const StreamEndError&) {
        throw FormatError("Corrupt MAP: file is truncated");
    }
}

} // namespace

// compressBound gives the worst-case size, compress writes the real size back into size, and the
// vector is shrunk to it; any zlib failure is reported as std::bad_alloc.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    if (compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size())) != Z_OK)
        throw std::bad_alloc();
    out.resize(size);
    return out;
}

std::optional<std::vector<std::uint8_t>> InflateExact(std::span<const std::uint8_t> packed,
                                                      std::size_t expectedSize) {
    std::vector<std::uint8_t> out(expectedSize);
    uLongf outSize = static_cast<uLongf>(expectedSize);
    uLong inSize = static_cast<uLong>(packed.size());
    // uncompress2 refuses an empty output buffer, so give it one spare byte to detect overlong data.
    std::uint8_t spare = 0;
    // Trace for expectedSize 0: a stream that inflates to nothing leaves outSize at 0 and returns
    // an empty vector; one that yields a byte leaves outSize at 1 and is refused.
    std::uint8_t* dest = expectedSize ? out.data() : &spare;
    if (expectedSize == 0)
        outSize = 1;
    int rc = uncompress2(dest, &outSize, packed.data(), &inSize);
    // Trace for 52 x 48 = 2496 cells: a 2496-byte stream passes; a 2497-byte one does not fit, and
    // zlib returns an error; a 2000-byte one returns Z_OK with outSize 2000 and is refused.
    if (rc != Z_OK || (expectedSize ? outSize != expectedSize : outSize != 0))
        return std::nullopt;
    return out;
}

// Parsing and inflating both finish before the first write to map, so a FormatError from either
// leaves the map as it was.
void ReadMapFileBytes(CCorvane95Map& map, std::span<const std::uint8_t> bytes) {
    ParsedMap m = ParseMapFile(bytes);
    auto grid = InflateExact(m.packedGrid, std::size_t(m.width) * m.height);
    if (!grid)
        throw FormatError("Corrupt MAP: grid does not match its size");
    map.width = m.width;
    map.height = m.height;
    map.wrapEastWest = m.wrapEastWest;
    map.wrapNorthSouth = m.wrapNorthSouth;
    map.maxPlayers = m.maxPlayers;
    map.mapFlags = m.mapFlags;
    map.SetDescription(m.description);
    map.SetHints(m.hints);
    map.tiles = std::move(*grid);
}

void LoadMapFile(CCorvane95Map& map, const std::string& path) {
    // SetMapPath runs only after the bytes are accepted, so a failed load also keeps the old path.
    ReadMapFileBytes(map, ReadWholeFile(path, kMaxMapFileSize, "Corrupt MAP: file is too large"));
    map.SetMapPath(path);
}

// Writes the layout ParseMapFile reads: the 10-byte head, 15 zero bytes, each text with a length
// counting its NUL, then the tiles compressed afresh with their length.
std::vector<std::uint8_t> MapFileBytes(const CCorvane95Map& map) {
    MemorySink out;
    const std::uint8_t head[10] = {'C',
                                   'V',
                                   'M',
                                   '3',
                                   map.width,
                                   map.height,
                                   map.wrapEastWest,
                                   map.wrapNorthSouth,
                                   map.maxPlayers,
                                   map.mapFlags};
    out.Write(head);
    out.WriteZeros(15);
    const std::string desc = map.Description(), hint = map.Hints();
    // Trace: a five-character description is written as length 6, then its five bytes and the NUL
    // that c_str supplies.
    out.WriteU32(static_cast<std::uint32_t>(desc.size() + 1));
    out.Write(std::span(reinterpret_cast<const std::uint8_t*>(desc.c_str()), desc.size() + 1));
    out.WriteU32(static_cast<std::uint32_t>(hint.size() + 1));
    out.Write(std::span(reinterpret_cast<const std::uint8_t*>(hint.c_str()), hint.size() + 1));
    const auto packed = Compress(map.tiles);
    out.WriteU32(static_cast<std::uint32_t>(packed.size()));
    out.Write(packed);
    return std::move(out.Bytes());
}

void SaveMapFile(const CCorvane95Map& map, const std::string& path) {
    WriteWholeFile(path, MapFileBytes(map));
}

// Writes the packed length, the packed tiles, the tag "Fin" with its NUL, then the hints bytes
// with no length of their own; the reader takes width, height and that length from the game
// header.
void StoreMapRecord(const CCorvane95Map& map, ByteSink& out) {
    const auto packed = Compress(map.tiles);
    out.WriteU32(static_cast<std::uint32_t>(packed.size()));
    out.Write(packed);
    const std::uint8_t tag[4] = {'F', 'i', 'n', 0};
    out.Write(tag);
    // The game header carries the same length, computed from the text when the game is stored.
    if (const std::uint16_t length = map.ComputeHintsLength(); length > 0)
        out.Write(std::span(reinterpret_cast<const std::uint8_t*>(map.hints.data()), length));
}

MapRecord ReadMapRecord(ByteSource& in, std::uint8_t width, std::uint8_t height, std::uint16_t hintsLength) {
    const std::size_t cells = std::size_t(width) * height;
    const std::uint32_t lz = in.ReadU32();
    // No compress output for that many cells exceeds compressBound(cells), so a larger length is
    // refused before its bytes are read.
    if (lz > compressBound(static_cast<uLong>(cells)))
        throw FormatError("Corrupt GAME: map grid damaged");
    const auto packed = in.ReadBytes(lz);
    // The tag is checked before inflating, so a misplaced tag reports itself instead of a grid
    // error.
    for (std::uint8_t expected : {std::uint8_t('F'), std::uint8_t('i'), std::uint8_t('n'), std::uint8_t(0)})
        if (in.ReadU8() != expected)
            throw FormatError("Error: Tag not found after map");
    auto grid = InflateExact(packed, cells);
    if (!grid)
        throw FormatError("Corrupt GAME: map grid damaged");
    MapRecord record;
    record.tiles = std::move(*grid);
    if (hintsLength > 0) {
        if (hintsLength > CCorvane95Map::kHintsSize)
            throw FormatError("Corrupt GAME: hints too long");
        in.Read(std::span(reinterpret_cast<std::uint8_t*>(record.hints.data()), hintsLength));
        // Forces a NUL into the array's last slot, so even a block filling the whole array reads
        // as a string; with a zero length the array stays all zeros.
        record.hints.back() = 0;
    }
    return record;
}

// Parses and inflates as loading does, then maps each tile through TerrainClassOfTile; a
// FormatError or a grid of the wrong size gives nullopt, while other exceptions leave the
// function.
std::optional<MapClassGrid> ReadMapPreview(std::span<const std::uint8_t> fileBytes) {
    try {
        ParsedMap m = ParseMapFile(fileBytes);
        auto grid = InflateExact(m.packedGrid, std::size_t(m.width) * m.height);
        if (!grid)
            return std::nullopt;
        MapClassGrid out{m.width, m.height, {}};
        out.classes.reserve(grid->size());
        for (auto t : *grid)
            out.classes.push_back(TerrainClassOfTile(t));
        return out;
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

std::optional<MapClassGrid> ReadMapPreviewFile(const std::string& path) {
    try {
        // Catches std::exception, so a missing, unreadable or oversized file also gives nullopt.
        return ReadMapPreview(ReadWholeFile(path, kMaxMapFileSize));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace corvane
