// The map document: the battlefield grid with its header, neighbour stepping, the terrain operations
// of play, and the map file.
#pragma once

#include "base/byte_stream.h"
#include "base/random_source.h"
#include "game/model/tile_codes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

struct MapCell {
    std::uint8_t x, y;
};

struct StepResult {
    bool ok;
    std::uint8_t x, y;
};

// What "Neue Karte" asks for.
struct NewMapSettings {
    int width = 100;
    int height = 100;
    bool wrapEastWest = false;
    bool wrapNorthSouth = false;
    std::uint8_t maxPlayers = 10;
    std::string description; // Windows-1252 bytes
    std::string hints;       // Windows-1252 bytes
};

class CCorvane95Map {
public:
    static constexpr std::size_t kDescriptionSize = 128;
    static constexpr std::size_t kHintsSize = 256;
    static constexpr std::size_t kMapPathSize = 260;

    CCorvane95Map();
    virtual ~CCorvane95Map() = default;
    // A battlefield has one identity; it is never copied by accident.
    CCorvane95Map(const CCorvane95Map&) = delete;
    CCorvane95Map& operator=(const CCorvane95Map&) = delete;

    // Header
    std::array<char, kMapPathSize> mapPath{};
    std::array<char, kDescriptionSize> description{};
    std::array<char, kHintsSize> hints{};
    std::uint16_t hintsLength = 0;
    std::uint8_t width = 0;
    std::uint8_t height = 0;
    std::uint8_t wrapEastWest = 0;
    std::uint8_t wrapNorthSouth = 0;
    std::uint8_t maxPlayers = 10;
    std::uint8_t mapFlags = 0;
    std::vector<TileCode> tiles; // row-major, width x height

    bool HasGrid() const { return !tiles.empty(); }
    TileCode TileAt(int x, int y) const { return tiles[Index(x, y)]; }
    std::size_t Index(int x, int y) const;

    // Text fields as Windows-1252 strings (up to their NUL).
    std::string Description() const;
    std::string Hints() const;
    std::string MapPath() const;
    void SetDescription(std::string_view text);
    void SetHints(std::string_view text);
    void SetMapPath(std::string_view path);
    // Length of the hints including the NUL, 0 when empty: what a game stores.
    std::uint16_t ComputeHintsLength() const;

    TerrainClass TerrainClassOf(TileCode tile) const { return TerrainClassOfTile(tile); }
    TerrainClass TerrainClassAt(int x, int y) const { return TerrainClassOfTile(TileAt(x, y)); }
    GroundKind GroundKindOf(int x, int y) const { return GroundKindOfTile(TileAt(x, y)); }
    void SetTile(int x, int y, TileCode tile);
    StepResult StepCell(int x, int y, int direction) const;
    int CountAdjacentFarms(int x, int y) const;
    bool PlaceFarmNear(std::uint8_t& x, std::uint8_t& y);
    // Clears a road (1) or farm (2) back to the ground under it; 0 when there is neither.
    int ClearRoadOrFarm(int x, int y);

    // Roads (road_tiles.cpp): the tile a road cell takes from its neighbours, and a new road cell with
    // its neighbours fitted to it (the neighbours it changed are returned, for the server).
    void RetileRoad(int x, int y);
    std::vector<MapCell> PaveRoad(int x, int y);

    // A new map of random grass tiles drawn from the given source.
    void CreateMap(const NewMapSettings& settings, RandomSource& random);

private:
    bool InsideNoWrap(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

} // namespace corvane
