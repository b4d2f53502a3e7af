// What every tile code shows: its ground, the edge it carries, its road links and its detail.
#include "terrain_tiles.h"

#include <array>
#include <map>

namespace assetgen::art {
namespace {

// One transition between two grounds: `codes[p]` is the tile code whose `other` ground lies at
// edge position p, numbered as in terrain_tiles.h. BuildTable reads only positions 2 to 13. The
// codes at 0 and 1 are the plain tiles of each ground (for example 0 and 5 for grass and forest),
// and those get their own plain entries.
struct EdgeTable {
    Ground base, other;
    std::array<int, 14> codes; // by position 0..13
};

// The six edge tables: the tile code at each position.
constexpr EdgeTable kEdgeTables[] = {
    {Ground::Grass, Ground::Forest, {0, 5, 15, 9, 12, 2, 11, 6, 14, 13, 8, 3, 7, 10}},
    {Ground::Forest, Ground::Mountain, {5, 29, 24, 19, 22, 27, 17, 23, 25, 18, 16, 26, 20, 21}},
    {Ground::Grass, Ground::Ocean, {0, 60, 58, 48, 54, 52, 51, 55, 59, 50, 56, 53, 49, 57}},
    {Ground::Forest, Ground::Ocean, {5, 60, 123, 113, 119, 117, 116, 120, 124, 115, 121, 118, 114, 122}},
    {Ground::Grass, Ground::Desert, {0, 63, 69, 74, 66, 64, 76, 71, 68, 67, 73, 65, 72, 75}},
    {Ground::Forest, Ground::Snow, {5, 77, 78, 85, 88, 80, 89, 84, 79, 87, 86, 81, 83, 90}},
};

// Short aliases so that road shapes read as unions of link bits; for example N | S | W | E is 1 +
// 2 + 4 + 8 = 15, a crossroads.
constexpr int N = kLinkN, S = kLinkS, W = kLinkW, E = kLinkE;

// The eleven road shapes in the order of the grass, snow and desert road codes.
constexpr int kRoadOrder[11] = {W | E,         N | W,     S | W,     S | E,     N | E,    N | S,
                                N | S | W | E, N | W | E, S | W | E, N | S | W, N | S | E};
// The forest road codes 94-104 in their own order.
constexpr int kForestRoadOrder[11] = {S | E,         S | W,     N | E,     N | W,     N | S,    W | E,
                                      N | S | W | E, N | W | E, S | W | E, N | S | W, N | S | E};

// Fills the code-to-spec map in one pass. A later assignment to a code replaces an earlier one,
// because every write goes through operator[].
std::map<int, TileSpec> BuildTable() {
    std::map<int, TileSpec> t;
    // Only positions 2 to 13 are edge tiles. The spec gets {base, other, position}, and every
    // other member keeps its default: no links, no road, no feature, variant 0.
    for (const auto& table : kEdgeTables)
        for (int p = 2; p < 14; ++p)
            t[table.codes[static_cast<std::size_t>(p)]] = {table.base, table.other, p};
    // A plain tile has base and other equal and position 0, so EdgeField gives 1 everywhere and
    // the whole tile is one ground. `variant` picks between textures of that ground, such as grass
    // 0 and grass 1.
    auto plain = [&](int code, Ground g, Feature f = Feature::None, int variant = 0) {
        t[code] = {g, g, 0, 0, RoadStyle::None, f, variant};
    };
    plain(0, Ground::Grass);
    plain(1, Ground::Grass, Feature::None, 1);
    plain(4, Ground::Forest);
    plain(5, Ground::Forest, Feature::None, 1);
    // The three summit tiles differ only by variant 0, 1 and 2 (codes 28, 29 and 110).
    plain(28, Ground::Mountain, Feature::Peak, 0);
    plain(29, Ground::Mountain, Feature::Peak, 1);
    plain(60, Ground::Ocean);
    plain(62, Ground::Ocean, Feature::None, 1);
    plain(63, Ground::Desert);
    plain(77, Ground::Snow);
    plain(61, Ground::Ocean, Feature::Island);
    plain(110, Ground::Mountain, Feature::Peak, 2);
    plain(127, Ground::Forest, Feature::RockyHills, 0);
    plain(128, Ground::Forest, Feature::RockyHills, 1);
    plain(70, Ground::Desert, Feature::Bones);
    plain(129, Ground::Ocean, Feature::Wreck);
    plain(184, Ground::Desert, Feature::Cactus);
    plain(185, Ground::Desert, Feature::Dunes);
    plain(178, Ground::Snow, Feature::SnowPines);
    plain(179, Ground::Snow, Feature::Ice);
    // City sites, resources and farms on each ground.
    plain(91, Ground::Grass, Feature::CitySite);
    plain(109, Ground::Forest, Feature::CitySite);
    plain(112, Ground::Desert, Feature::CitySite);
    plain(82, Ground::Snow, Feature::CitySite);
    plain(92, Ground::Grass, Feature::Iron);
    plain(93, Ground::Forest, Feature::Wood);
    plain(111, Ground::Desert, Feature::Oil);
    plain(132, Ground::Snow, Feature::Gold);
    plain(125, Ground::Grass, Feature::Farm);
    plain(126, Ground::Forest, Feature::Farm);
    plain(130, Ground::Desert, Feature::Farm);
    plain(131, Ground::Snow, Feature::Farm);
    // Grass with a little something, so that large meadows do not look printed.
    const Feature grassDetails[10] = {
        Feature::Flowers,       Feature::Bush,         Feature::Stones, Feature::LoneTree, Feature::DarkPatch,
        Feature::YellowFlowers, Feature::RocksAndBush, Feature::Tufts,  Feature::Clover,   Feature::Speckles};
    // Codes 155 to 164, one detail each. The variant follows the index, so i = 3 gives code 158,
    // LoneTree, variant 3.
    for (int i = 0; i < 10; ++i)
        plain(155 + i, Ground::Grass, grassDetails[i], i);
    // Sandy beaches: sides north, east, south, west, then the corners north-east, south-east, south-west,
    // north-west.
    const int beachPositions[8] = {2, 5, 8, 11, 3, 6, 9, 12};
    // Codes 166 to 173. The Beach feature leaves the pixel to SampleFeature unchanged and instead
    // widens the sand band in SampleTile. For example, code 170 takes position 3, so the ocean
    // fills the north-east corner.
    for (int i = 0; i < 8; ++i)
        t[166 + i] = {Ground::Grass, Ground::Ocean, beachPositions[i], 0, RoadStyle::None, Feature::Beach};
    // Fifteen fog codes: 165, then 186 to 199. Codes missing from the table also come out as fog,
    // through SpecOfTile.
    for (int code : {165, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199})
        plain(code, Ground::Fog);

    // Roads and paths.
    auto road = [&](int code, Ground base, int links, RoadStyle style, Ground other = Ground::Grass,
                    int pos = 0) {
        // With pos 0 the other ground is forced to the base, so the tile is one ground with a road
        // on it. The default `other` only matters when pos is non-zero.
        t[code] = {base, pos ? other : base, pos, links, style};
    };
    // Builds four families of eleven codes: grass roads 30-40, snow paths 133-143, desert paths
    // 144-154 and forest roads 94-104. For example, i = 6 gives the crossroads 36, 139, 150 and
    // 100.
    for (int i = 0; i < 11; ++i) {
        road(30 + i, Ground::Grass, kRoadOrder[i], RoadStyle::Road);
        road(133 + i, Ground::Snow, kRoadOrder[i], RoadStyle::Path);
        road(144 + i, Ground::Desert, kRoadOrder[i], RoadStyle::Path);
        road(94 + i, Ground::Forest, kForestRoadOrder[i], RoadStyle::Road);
    }
    // Roads across edge tiles keep the edge underneath.
    road(105, Ground::Grass, N | S, RoadStyle::Road, Ground::Forest, 2);
    // The road always runs through the side where the other ground lies: north-south roads go with
    // positions 2 and 8, east-west roads with 5 and 11. So the road crosses the border instead of
    // running along it.
    road(106, Ground::Grass, N | S, RoadStyle::Road, Ground::Forest, 8);
    road(107, Ground::Grass, W | E, RoadStyle::Road, Ground::Forest, 11);
    road(108, Ground::Grass, W | E, RoadStyle::Road, Ground::Forest, 5);
    road(41, Ground::Grass, N | S, RoadStyle::Road, Ground::Ocean, 2);
    road(43, Ground::Grass, N | S, RoadStyle::Road, Ground::Ocean, 8);
    road(45, Ground::Grass, W | E, RoadStyle::Road, Ground::Ocean, 5);
    road(47, Ground::Grass, W | E, RoadStyle::Road, Ground::Ocean, 11);
    // Forest-to-snow paths are still paths here. SampleTile paints the part on forest as a paved
    // road, so the tile meets a forest road on one side and a snow path on the other.
    road(177, Ground::Forest, N | S, RoadStyle::Path, Ground::Snow, 2);
    road(176, Ground::Forest, N | S, RoadStyle::Path, Ground::Snow, 8);
    road(175, Ground::Forest, W | E, RoadStyle::Path, Ground::Snow, 5);
    road(174, Ground::Forest, W | E, RoadStyle::Path, Ground::Snow, 11);
    road(182, Ground::Grass, N | S, RoadStyle::Path, Ground::Desert, 2);
    road(180, Ground::Grass, N | S, RoadStyle::Path, Ground::Desert, 8);
    road(183, Ground::Grass, W | E, RoadStyle::Path, Ground::Desert, 5);
    road(181, Ground::Grass, W | E, RoadStyle::Path, Ground::Desert, 11);
    // Bridges sit on open ocean with position 0. SampleTile draws a deck wherever the road lies
    // over water.
    road(42, Ground::Ocean, N | S, RoadStyle::Bridge);
    road(46, Ground::Ocean, W | E, RoadStyle::Bridge);
    road(44, Ground::Ocean, N | S | W | E, RoadStyle::Bridge);
    return t;
}

} // namespace

// The table is built on the first call only. Initialising a function-local static is thread-safe
// in C++11.
TileSpec SpecOfTile(int code) {
    static const std::map<int, TileSpec> table = BuildTable();
    auto it = table.find(code);
    // Unknown codes give an all-fog spec: position 0, so the whole tile is fog, with no road or
    // feature.
    return it == table.end() ? TileSpec{Ground::Fog, Ground::Fog} : it->second;
}

} // namespace assetgen::art
