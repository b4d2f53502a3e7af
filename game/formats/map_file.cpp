// The map file (.Map), map creation, the compressed grid record of a game, and the lobby preview.
#include "base/errors.h"
#include "game/model/corvane95_map.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace corvane {
namespace {

constexpr std::size_t kMaxMapFileSize = 4u << 20; // a full 255 x 255 map packs to well under 100 KiB

// The header fields of a map file, parsed before anything of the document changes.
struct ParsedMap {
    std::uint8_t width, height, wrapEastWest, wrapNorthSouth, maxPlayers, mapFlags;
    std::string description, hints;
    std::vector<std::uint8_t> packedGrid;
};

std::string TextUpToNul(const std::vector<std::uint8_t>& bytes) {
    auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return std::string(bytes.begin(), end);
}

ParsedMap ParseMapFile(std::span<const std::uint8_t> file) {
    MemorySource in(file);
    try {
        std::uint8_t magic[4] = {};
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
        if (l1 > CCorvane95Map::kDescriptionSize)
            throw FormatError("Corrupt MAP: description too long");
        m.description = TextUpToNul(in.ReadBytes(l1));
        const std::uint32_t l2 = in.ReadU32();
        if (l2 > CCorvane95Map::kHintsSize)
            throw FormatError("Corrupt MAP: hints too long");
        m.hints = TextUpToNul(in.ReadBytes(l2));
        const std::uint32_t lz = in.ReadU32();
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
    std::uint8_t* dest = expectedSize ? out.data() : &spare;
    if (expectedSize == 0)
        outSize = 1;
    int rc = uncompress2(dest, &outSize, packed.data(), &inSize);
    if (rc != Z_OK || (expectedSize ? outSize != expectedSize : outSize != 0))
        return std::nullopt;
    return out;
}

void CCorvane95Map::CreateMap(const NewMapSettings& settings, RandomSource& random) {
    auto side = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 48, 252) / 4 * 4); };
    const std::uint8_t w = side(settings.width), h = side(settings.height);
    std::vector<TileCode> grid(std::size_t(w) * h);
    for (auto& t : grid)
        t = kGrassTiles[static_cast<std::size_t>(random.Below(40))];
    width = w;
    height = h;
    wrapEastWest = settings.wrapEastWest ? 1 : 0;
    wrapNorthSouth = settings.wrapNorthSouth ? 1 : 0;
    maxPlayers = settings.maxPlayers;
    mapFlags = 0;
    SetDescription(settings.description);
    SetHints(settings.hints);
    hintsLength = 0;
    tiles = std::move(grid);
}

void CCorvane95Map::ReadMapFileBytes(std::span<const std::uint8_t> bytes) {
    ParsedMap m = ParseMapFile(bytes);
    auto grid = InflateExact(m.packedGrid, std::size_t(m.width) * m.height);
    if (!grid)
        throw FormatError("Corrupt MAP: grid does not match its size");
    width = m.width;
    height = m.height;
    wrapEastWest = m.wrapEastWest;
    wrapNorthSouth = m.wrapNorthSouth;
    maxPlayers = m.maxPlayers;
    mapFlags = m.mapFlags;
    SetDescription(m.description);
    SetHints(m.hints);
    tiles = std::move(*grid);
}

void CCorvane95Map::LoadMapFile(const std::string& path) {
    ReadMapFileBytes(ReadWholeFile(path, kMaxMapFileSize, "Corrupt MAP: file is too large"));
    SetMapPath(path);
}

std::vector<std::uint8_t> CCorvane95Map::MapFileBytes() const {
    MemorySink out;
    const std::uint8_t head[10] = {'C',        'V',     'M', '3', width, height, wrapEastWest, wrapNorthSouth,
                                   maxPlayers, mapFlags};
    out.Write(head);
    out.WriteZeros(15);
    const std::string desc = Description(), hint = Hints();
    out.WriteU32(static_cast<std::uint32_t>(desc.size() + 1));
    out.Write(std::span(reinterpret_cast<const std::uint8_t*>(desc.c_str()), desc.size() + 1));
    out.WriteU32(static_cast<std::uint32_t>(hint.size() + 1));
    out.Write(std::span(reinterpret_cast<const std::uint8_t*>(hint.c_str()), hint.size() + 1));
    const auto packed = Compress(tiles);
    out.WriteU32(static_cast<std::uint32_t>(packed.size()));
    out.Write(packed);
    return std::move(out.Bytes());
}

void CCorvane95Map::SaveMapFile(const std::string& path) const {
    WriteWholeFile(path, MapFileBytes());
}

void CCorvane95Map::StoreMapRecord(ByteSink& out) const {
    const auto packed = Compress(tiles);
    out.WriteU32(static_cast<std::uint32_t>(packed.size()));
    out.Write(packed);
    const std::uint8_t tag[4] = {'F', 'i', 'n', 0};
    out.Write(tag);
    // The game header carries the same length, computed from the text when the game is stored.
    if (const std::uint16_t length = ComputeHintsLength(); length > 0)
        out.Write(std::span(reinterpret_cast<const std::uint8_t*>(hints.data()), length));
}

MapRecord ReadMapRecord(ByteSource& in, std::uint8_t width, std::uint8_t height, std::uint16_t hintsLength) {
    const std::size_t cells = std::size_t(width) * height;
    const std::uint32_t lz = in.ReadU32();
    if (lz > compressBound(static_cast<uLong>(cells)))
        throw FormatError("Corrupt GAME: map grid damaged");
    const auto packed = in.ReadBytes(lz);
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
        record.hints.back() = 0;
    }
    return record;
}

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
        return ReadMapPreview(ReadWholeFile(path, kMaxMapFileSize));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace corvane
