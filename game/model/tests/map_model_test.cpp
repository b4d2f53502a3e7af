// Tile classification, neighbour stepping, farms and clearing roads and farms.
#include "game/testing/test_support.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::MakeFlatMap;
using test::RecordingLink;

// Each row lists codes that the class table built in tile_codes.cpp must map to that class. The
// grass row holds codes that fall in no range there and so keep the default fill, such as 0, 155
// and 164. The unknown row checks both ends of the 186 to 255 block.
TEST(TileCodes, EveryCodeHasTheClassOfTheTable) {
    struct Row {
        TerrainClass cls;
        std::vector<int> codes;
    };
    using C = TerrainClass;
    const std::vector<Row> rows = {
        {C::Forest, {3, 4, 5, 6, 8, 10, 12, 14, 17, 18, 19, 20, 24}},
        {C::Mountain, {16, 21, 22, 23, 25, 26, 27, 28, 29, 61, 110, 127, 128}},
        {C::Road, {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 43, 45, 47, 94, 100, 108}},
        {C::Ocean, {60, 62}},
        {C::Desert, {63, 64, 69, 71, 76, 184, 185}},
        {C::Snow, {77, 81, 83, 90, 178, 179}},
        {C::Bridge, {42, 44, 46}},
        {C::Shore, {48, 59, 113, 124, 166, 173}},
        {C::CitySite, {82, 91, 109, 112}},
        {C::Iron, {92}},
        {C::Wood, {93}},
        {C::Oil, {111}},
        {C::Bones, {70}},
        {C::Farm, {125, 126, 130, 131}},
        {C::Gold, {132}},
        {C::Wreck, {129}},
        {C::Path, {133, 154, 174, 177, 180, 183}},
        {C::Unknown, {165, 186, 255}},
        {C::Grass, {0, 1, 2, 7, 9, 11, 13, 15, 155, 164}},
    };
    // The streamed tile number names the failing code; without it a failure would show only two
    // enum values.
    for (const auto& row : rows)
        for (int code : row.codes)
            EXPECT_EQ(TerrainClassOfTile(static_cast<TileCode>(code)), row.cls) << "tile " << code;
}

TEST(TileCodes, GroundKindsAndSiteTiles) {
    using G = GroundKind;
    // Ground kind differs from terrain class for some codes: wreck 129 stands on ocean ground,
    // farm 125 on grass, and mountain-class 61 falls in no ground range, so it is grass. The pairs
    // 143/144 sit on the boundary between the snow and desert ground ranges.
    const std::vector<std::pair<int, G>> cases = {
        {0, G::Grass},  {4, G::ForestLike}, {16, G::ForestLike}, {28, G::Mountain}, {110, G::Mountain},
        {60, G::Ocean}, {129, G::Ocean},    {63, G::Desert},     {184, G::Desert},  {77, G::Snow},
        {143, G::Snow}, {144, G::Desert},   {93, G::ForestLike}, {125, G::Grass},   {61, G::Grass},
    };
    for (auto [code, kind] : cases)
        EXPECT_EQ(GroundKindOfTile(static_cast<TileCode>(code)), kind) << "tile " << code;
    // Grass, mountain and ocean ground all take the switch's default branch, so FarmTile(Ocean)
    // gives the grass farm 125.
    EXPECT_EQ(CitySiteTile(G::ForestLike), 109);
    EXPECT_EQ(CitySiteTile(G::Snow), 82);
    EXPECT_EQ(CitySiteTile(G::Desert), 112);
    EXPECT_EQ(CitySiteTile(G::Mountain), 91);
    EXPECT_EQ(ResourceTile(G::ForestLike), 93);
    EXPECT_EQ(ResourceTile(G::Snow), 132);
    EXPECT_EQ(ResourceTile(G::Desert), 111);
    EXPECT_EQ(ResourceTile(G::Grass), 92);
    EXPECT_EQ(FarmTile(G::ForestLike), 126);
    EXPECT_EQ(FarmTile(G::Snow), 131);
    EXPECT_EQ(FarmTile(G::Desert), 130);
    EXPECT_EQ(FarmTile(G::Ocean), 125);
}

TEST(StepCell, EdgesFailWithoutWrapAndJoinWithIt) {
    CCorvane95Map map;
    // The map is 48 cells wide and 52 tall, so the last cells are x 47 and y 51.
    MakeFlatMap(map, 48, 52, 0);
    for (int d = 0; d < 8; ++d) {
        auto inside = map.StepCell(10, 10, d);
        EXPECT_TRUE(inside.ok);
        EXPECT_EQ(inside.x, 10 + kDirectionDx[d]);
        EXPECT_EQ(inside.y, 10 + kDirectionDy[d]);
    }
    // One step off each of the four edges: west (4) from x 0, east (0) from x 47, north (6) from y
    // 0 and south (2) from y 51. Each fails while no wrap flag is set.
    EXPECT_FALSE(map.StepCell(0, 5, 4).ok);
    EXPECT_FALSE(map.StepCell(47, 5, 0).ok);
    EXPECT_FALSE(map.StepCell(5, 0, 6).ok);
    EXPECT_FALSE(map.StepCell(5, 51, 2).ok);

    // The east-west flag joins only the x edges. Stepping west from x 0 lands on x 47, but y still
    // cannot leave the map.
    map.wrapEastWest = 1;
    auto west = map.StepCell(0, 5, 4);
    EXPECT_TRUE(west.ok);
    EXPECT_EQ(west.x, 47);
    EXPECT_FALSE(map.StepCell(0, 0, 5).ok) << "north-west still leaves the unwrapped north edge";
    map.wrapNorthSouth = 1;
    // With both flags set, a south-east step from the corner (47, 51) wraps on both axes to (0,
    // 0).
    auto corner = map.StepCell(47, 51, 1);
    EXPECT_TRUE(corner.ok);
    EXPECT_EQ(corner.x, 0);
    EXPECT_EQ(corner.y, 0);
}

TEST(Farms, CountAndPlaceInDirectionOrder) {
    CCorvane95Map map;
    // On an all-ocean map only the two tiles set here are farms. 125 lies east of (10, 10) and 131
    // north-west of it.
    MakeFlatMap(map, 48, 48, 60); // all ocean
    map.SetTile(11, 10, 125);
    map.SetTile(9, 9, 131);
    EXPECT_EQ(map.CountAdjacentFarms(10, 10), 2);

    // Only water and roads around: the first road in direction order becomes a farm of its ground.
    MakeFlatMap(map, 48, 48, 60);
    // South (direction 2) is tried before west (4). Path 144 has desert ground, so it becomes
    // FarmTile(Desert) = 130, and the grass road at 30 stays untouched.
    map.SetTile(10, 11, 144); // south: a desert path
    map.SetTile(9, 10, 30);   // west: a grass road
    // x and y are passed by reference and come back holding the farm's cell.
    std::uint8_t x = 10, y = 10;
    ASSERT_TRUE(map.PlaceFarmNear(x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 11);
    EXPECT_EQ(map.TileAt(10, 11), 130);
    EXPECT_EQ(map.TileAt(9, 10), 30);

    // Open ground wins over roads even when the road comes first.
    map.SetTile(11, 10, 30);
    // The east cell is a road and comes first in direction order, yet the snow cell at north-west
    // wins. Snow ground gives farm 131.
    map.SetTile(9, 9, 77);
    x = y = 10;
    ASSERT_TRUE(map.PlaceFarmNear(x, y));
    EXPECT_EQ(map.TileAt(9, 9), 131);

    // With no road and no open ground next to the cell, PlaceFarmNear returns false.
    MakeFlatMap(map, 48, 48, 60);
    x = y = 10;
    EXPECT_FALSE(map.PlaceFarmNear(x, y));
}

// Clearing returns 1 for roads, bridges and paths, and 2 for farms, and sets the ground under the
// cleared tile. For example, bridge 42 leaves ocean 60 and road 41 leaves shore 59. Any other tile
// returns 0 and stays as it is.
TEST(ClearRoadOrFarm, ReturnsTheGroundUnderIt) {
    struct Case {
        int tile, ground, result;
    };
    const std::vector<Case> cases = {
        {30, 0, 1},   {40, 0, 1},   {41, 59, 1},  {42, 60, 1},  {44, 60, 1},  {43, 58, 1},  {45, 52, 1},
        {47, 53, 1},  {94, 4, 1},   {104, 4, 1},  {105, 15, 1}, {106, 14, 1}, {107, 3, 1},  {108, 2, 1},
        {133, 77, 1}, {150, 63, 1}, {174, 81, 1}, {177, 78, 1}, {180, 68, 1}, {181, 65, 1}, {182, 69, 1},
        {183, 64, 1}, {125, 0, 2},  {126, 4, 2},  {130, 63, 2}, {131, 77, 2}, {0, 0, 0},    {91, 91, 0},
    };
    for (const auto& c : cases) {
        // A fresh map for each case keeps one case's cleared cell from affecting the next.
        CCorvane95Map map;
        MakeFlatMap(map, 48, 48, 0);
        map.SetTile(3, 4, static_cast<TileCode>(c.tile));
        EXPECT_EQ(map.ClearRoadOrFarm(3, 4), c.result) << "tile " << c.tile;
        EXPECT_EQ(map.TileAt(3, 4), c.ground) << "tile " << c.tile;
    }
}

} // namespace
} // namespace corvane
