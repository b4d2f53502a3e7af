// Tables of the tile codes.
#include "game/model/tile_codes.h"

#include <initializer_list>
#include <utility>

namespace corvane {
namespace {

using Range = std::pair<int, int>; // inclusive

// Each inclusive range is written with the value. None of the ranges given by the table builders
// below overlap, so the order of the Fill calls does not change the result.
template <typename T>
constexpr void Fill(std::array<T, 256>& table, T value, std::initializer_list<Range> ranges) {
    for (auto [lo, hi] : ranges)
        for (int t = lo; t <= hi; ++t)
            table[static_cast<std::size_t>(t)] = value;
}

// The whole table starts as grass, so any code that no range names stays grass. Examples are 0 to
// 2, 7 and 155 to 164.
constexpr std::array<TerrainClass, 256> MakeClassTable() {
    std::array<TerrainClass, 256> t{};
    // The fill is needed because the zero value of the enum is Unknown.
    t.fill(TerrainClass::Grass);
    using C = TerrainClass;
    Fill(t, C::Unknown, {{165, 165}, {186, 255}});
    Fill(t, C::Forest, {{3, 6}, {8, 8}, {10, 10}, {12, 12}, {14, 14}, {17, 20}, {24, 24}});
    Fill(t, C::Mountain, {{16, 16}, {21, 23}, {25, 29}, {61, 61}, {110, 110}, {127, 128}});
    Fill(t, C::Road, {{30, 41}, {43, 43}, {45, 45}, {47, 47}, {94, 108}});
    Fill(t, C::Ocean, {{60, 60}, {62, 62}});
    Fill(t, C::Desert, {{63, 69}, {71, 76}, {184, 185}});
    Fill(t, C::Snow, {{77, 81}, {83, 90}, {178, 179}});
    Fill(t, C::Bridge, {{42, 42}, {44, 44}, {46, 46}});
    Fill(t, C::Shore, {{48, 59}, {113, 124}, {166, 173}});
    Fill(t, C::CitySite, {{82, 82}, {91, 91}, {109, 109}, {112, 112}});
    Fill(t, C::Iron, {{92, 92}});
    Fill(t, C::Wood, {{93, 93}});
    Fill(t, C::Oil, {{111, 111}});
    Fill(t, C::Bones, {{70, 70}});
    Fill(t, C::Farm, {{125, 126}, {130, 131}});
    Fill(t, C::Gold, {{132, 132}});
    Fill(t, C::Wreck, {{129, 129}});
    Fill(t, C::Path, {{133, 154}, {174, 177}, {180, 183}});
    return t;
}

// The ground table also defaults to grass. Desert-class codes 64 to 69 and 71 to 76 keep grass
// ground, and only 63, 70 and the listed ranges get desert.
constexpr std::array<GroundKind, 256> MakeGroundTable() {
    std::array<GroundKind, 256> t{};
    t.fill(GroundKind::Grass);
    using G = GroundKind;
    Fill(t, G::ForestLike, {{4, 5}, {16, 27}, {78, 81}, {83, 90}, {93, 109}, {113, 124}, {126, 128}});
    Fill(t, G::Mountain, {{28, 29}, {110, 110}});
    Fill(t, G::Ocean, {{60, 60}, {62, 62}, {129, 129}});
    Fill(t, G::Desert, {{63, 63}, {70, 70}, {111, 112}, {130, 130}, {144, 154}, {180, 185}});
    Fill(t, G::Snow, {{77, 77}, {82, 82}, {131, 143}});
    return t;
}

// Both tables are built while compiling, so each lookup is plain indexing. An 8-bit TileCode can
// never fall outside the 256 entries.
constexpr auto kClassTable = MakeClassTable();
constexpr auto kGroundTable = MakeGroundTable();

} // namespace

const std::array<TileCode, 40> kGrassTiles = {
    0,   0, 0, 0, 0,   0, 0, 0,   0,   0,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,
    155, 0, 1, 0, 159, 0, 1, 162, 163, 164, 163, 164, 163, 164, 163, 164, 163, 164, 163, 164};

char TerrainClassLetter(TerrainClass c) {
    // 19 letters plus the terminator. The modulo folds any value past the last class back into
    // range, so 19 gives '?'.
    static constexpr char kLetters[kTerrainClassCount + 1] = "?gfmrodsbkCIWOXFGKp";
    return kLetters[static_cast<std::size_t>(c) % kTerrainClassCount];
}

std::uint32_t DefaultTerrainClassColour(TerrainClass c) {
    // The same colours as the radar swatches of the shipped graphic set.
    static constexpr std::uint32_t kColours[kTerrainClassCount] = {
        0x0e1016, // unknown
        0x64983c, // grass
        0x2a622c, // forest
        0x80766a, // mountain
        0x968c7c, // road
        0x225898, // ocean
        0xe2c27e, // desert
        0xeef2fa, // snow
        0x986a3e, // bridge
        0x529ac2, // shore
        0xc4b89c, // city site
        0xaa4a30, // iron
        0x7e5630, // wood
        0x1a181e, // oil
        0xece4ce, // bones
        0xe0be58, // farm
        0xfcd43e, // gold
        0x6c4634, // wreck
        0xb28e62, // path
    };
    // The same modulo as the letters, so an out-of-range class takes a colour from the start of
    // the list.
    return kColours[static_cast<std::size_t>(c) % kTerrainClassCount];
}

TerrainClass TerrainClassOfTile(TileCode tile) {
    return kClassTable[tile];
}
GroundKind GroundKindOfTile(TileCode tile) {
    return kGroundTable[tile];
}

// Grass, mountain and ocean ground all fall to the default branch, which gives 91, a city-site
// code in the class table.
TileCode CitySiteTile(GroundKind ground) {
    switch (ground) {
    case GroundKind::ForestLike:
        return 109;
    case GroundKind::Snow:
        return 82;
    case GroundKind::Desert:
        return 112;
    default:
        return 91;
    }
}

// Forest ground gives wood 93, snow gives gold 132 and desert gives oil 111. Any other ground
// gives iron 92.
TileCode ResourceTile(GroundKind ground) {
    switch (ground) {
    case GroundKind::ForestLike:
        return 93;
    case GroundKind::Snow:
        return 132;
    case GroundKind::Desert:
        return 111;
    default:
        return 92;
    }
}

// The four results are exactly the four codes the class table marks as Farm.
TileCode FarmTile(GroundKind ground) {
    switch (ground) {
    case GroundKind::ForestLike:
        return 126;
    case GroundKind::Snow:
        return 131;
    case GroundKind::Desert:
        return 130;
    default:
        return 125;
    }
}

} // namespace corvane
