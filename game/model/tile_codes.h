// The battlefield's cell byte and what it means: terrain class, ground kind, directions, site tiles.
#pragma once

#include <array>
#include <cstdint>

namespace corvane {

using TileCode = std::uint8_t;

enum class TerrainClass : std::uint8_t {
    Unknown = 0,
    Grass = 1,
    Forest = 2,
    Mountain = 3,
    Road = 4,
    Ocean = 5,
    Desert = 6,
    Snow = 7,
    Bridge = 8,
    Shore = 9,
    CitySite = 10,
    Iron = 11,
    Wood = 12,
    Oil = 13,
    Bones = 14,
    Farm = 15,
    Gold = 16,
    Wreck = 17,
    Path = 18,
};
inline constexpr int kTerrainClassCount = 19;
// The raw materials a mine is founded on.
constexpr bool IsResource(TerrainClass c) {
    return c == TerrainClass::Iron || c == TerrainClass::Wood || c == TerrainClass::Oil ||
           c == TerrainClass::Gold;
}
// String-table id of a class's display name ("Unbekannt", "Gras", ...).
inline constexpr int kTerrainClassNameId = 61216;

enum class GroundKind : std::uint8_t {
    Grass = 1,
    ForestLike = 2,
    Mountain = 3,
    Ocean = 5,
    Desert = 6,
    Snow = 7
};

enum class Direction : std::uint8_t {
    East = 0,
    SouthEast = 1,
    South = 2,
    SouthWest = 3,
    West = 4,
    NorthWest = 5,
    North = 6,
    NorthEast = 7
};
inline constexpr std::array<int, 8> kDirectionDx = {1, 1, 0, -1, -1, -1, 0, 1};
inline constexpr std::array<int, 8> kDirectionDy = {0, 1, 1, 1, 0, -1, -1, -1};

TerrainClass TerrainClassOfTile(TileCode tile);
GroundKind GroundKindOfTile(TileCode tile);

// The tile a city site, resource source or farm takes on a given ground.
TileCode CitySiteTile(GroundKind ground);
TileCode ResourceTile(GroundKind ground);
TileCode FarmTile(GroundKind ground);

// One-letter names of the terrain classes for text views of a map (cvtool, tests):
// ? unknown, g grass, f forest, m mountain, r road, o ocean, d desert, s snow, b bridge, k shore,
// C city site, I iron, W wood, O oil, X bones, F farm, G gold, K wreck, p path.
char TerrainClassLetter(TerrainClass c);

// Default radar colours of the terrain classes (0xRRGGBB), used where no graphic set is at hand.
std::uint32_t DefaultTerrainClassColour(TerrainClass c);

// The 40-entry grass table used when a map is created and when grass is painted.
extern const std::array<TileCode, 40> kGrassTiles;

} // namespace corvane
