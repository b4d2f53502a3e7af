// The map file ("CVM3": header, description, hints, packed grid), the map record at the end of a game
// stream, the lobby's preview, and the zlib helpers the map and game formats share. Loading is all or
// nothing: on any error the map stays as it was.
#pragma once

#include "base/byte_stream.h"
#include "game/model/corvane95_map.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane {

void LoadMapFile(CCorvane95Map& map, const std::string& path);
void SaveMapFile(const CCorvane95Map& map, const std::string& path);
std::vector<std::uint8_t> MapFileBytes(const CCorvane95Map& map);
void ReadMapFileBytes(CCorvane95Map& map, std::span<const std::uint8_t> bytes);
// The compressed grid record at the end of a game stream; width, height and hintsLength are known.
void StoreMapRecord(const CCorvane95Map& map, ByteSink& out);

// The grid and hints of a game's map record, read before the document changes.
struct MapRecord {
    std::vector<TileCode> tiles;
    std::array<char, CCorvane95Map::kHintsSize> hints{};
};
MapRecord ReadMapRecord(ByteSource& in, std::uint8_t width, std::uint8_t height, std::uint16_t hintsLength);

// The lobby's preview: the terrain class of every cell of a map file, without loading it as a document.
struct MapClassGrid {
    int width = 0;
    int height = 0;
    std::vector<TerrainClass> classes;
};
std::optional<MapClassGrid> ReadMapPreview(std::span<const std::uint8_t> fileBytes);
std::optional<MapClassGrid> ReadMapPreviewFile(const std::string& path);

// zlib helpers shared by the map and game formats.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> raw);
// Inflates into exactly expectedSize bytes; nullopt when the data is damaged or its size differs.
std::optional<std::vector<std::uint8_t>> InflateExact(std::span<const std::uint8_t> packed,
                                                      std::size_t expectedSize);

} // namespace corvane
