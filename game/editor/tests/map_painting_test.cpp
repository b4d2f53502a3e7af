// Painting tools, edge fitting between grounds, and road fitting.
#include "game/editor/map_painter.h"
#include "game/testing/test_support.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::MakeFlatMap;
using test::ScriptedRandom;

TEST(RetileRoad, PicksThePieceForItsConnectionsAndGround) {
    // Neighbour layout around (5,5): which sides carry a road, the tile under the new road, the result.
    struct Case {
        const char* sides; // any of "NSWE"
        int ground;
        int expected;
    };
    const std::vector<Case> cases = {
        {"", 0, 30},      {"", 63, 144},    {"", 77, 133},    {"", 4, 99},       {"", 2, 108},
        {"", 60, 42},     {"WE", 0, 30},    {"W", 60, 46},    {"E", 64, 183},    {"WE", 80, 175},
        {"N", 0, 35},     {"NS", 4, 98},    {"S", 60, 42},    {"N", 68, 180},    {"NS", 63, 149},
        {"NSWE", 0, 36},  {"NSWE", 4, 100}, {"NSWE", 60, 44}, {"NSWE", 63, 150}, {"NSW", 0, 39},
        {"NSE", 77, 143}, {"NWE", 5, 101},  {"SWE", 0, 38},   {"NW", 0, 31},     {"NE", 0, 34},
        {"SW", 94, 95},   {"SE", 0, 33},    {"SE", 41, 44},
    };
    for (const auto& c : cases) {
        CCorvane95Map map;
        MakeFlatMap(map, 48, 48, 0);
        std::string sides = c.sides;
        if (sides.find('N') != std::string::npos)
            map.SetTile(5, 4, 30);
        if (sides.find('S') != std::string::npos)
            map.SetTile(5, 6, 144); // a path connects too
        if (sides.find('W') != std::string::npos)
            map.SetTile(4, 5, 42); // and a bridge
        if (sides.find('E') != std::string::npos)
            map.SetTile(6, 5, 35);
        map.SetTile(5, 5, static_cast<TileCode>(c.ground));
        map.RetileRoad(5, 5);
        EXPECT_EQ(map.TileAt(5, 5), c.expected) << "sides '" << c.sides << "' on " << c.ground;
    }
}

TEST(RetileRoad, IgnoresNeighboursAcrossAWrappedEdge) {
    CCorvane95Map map;
    MakeFlatMap(map, 48, 48, 0, true, true);
    map.SetTile(47, 0, 30);
    map.SetTile(0, 47, 30);
    map.RetileRoad(0, 0);
    EXPECT_EQ(map.TileAt(0, 0), 30);
}

TEST(PaveRoad, RefitsAndReportsItsNeighbours) {
    CCorvane95Map map;
    MakeFlatMap(map, 48, 48, 0);
    map.SetTile(10, 9, 30); // a lone road north of the new piece
    const std::vector<MapCell> changed = map.PaveRoad(10, 10);
    EXPECT_EQ(map.TileAt(10, 10), 35); // vertical, joined to the north
    EXPECT_EQ(map.TileAt(10, 9), 35);  // the neighbour turned vertical too
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].x, 10);
    EXPECT_EQ(changed[0].y, 9);
}

TEST(PaintAt, RoadToolPavesAsPlayDoes) {
    CCorvane95Map map;
    SeededRandom random{1};
    MapPainter painter(map, random);
    MakeFlatMap(map, 48, 48, 0);
    map.SetTile(10, 9, 30);
    painter.tool = PaintTool::Road;
    painter.PaintAt(10, 10);
    EXPECT_EQ(map.TileAt(10, 10), 35);
    EXPECT_EQ(map.TileAt(10, 9), 35);
}

TEST(PaintAt, ForestOnGrassFitsTheSurroundingEdges) {
    CCorvane95Map map;
    ScriptedRandom random({1});
    MapPainter painter(map, random);
    MakeFlatMap(map, 48, 48, 0);
    painter.tool = PaintTool::Forest;
    painter.PaintAt(10, 10);
    EXPECT_EQ(map.TileAt(10, 10), 5);
    // Each bordering cell shows the forest on the side where it lies.
    EXPECT_EQ(map.TileAt(10, 9), 14);  // forest to the south
    EXPECT_EQ(map.TileAt(10, 11), 15); // forest to the north
    EXPECT_EQ(map.TileAt(11, 10), 3);  // forest to the west
    EXPECT_EQ(map.TileAt(9, 10), 2);   // forest to the east
    EXPECT_EQ(map.TileAt(9, 9), 11);
    EXPECT_EQ(map.TileAt(11, 9), 13);
    EXPECT_EQ(map.TileAt(9, 11), 9);
    EXPECT_EQ(map.TileAt(11, 11), 7);
    EXPECT_EQ(map.TileAt(12, 10), 0) << "only the ring around the square changes";
}

TEST(PaintAt, EdgesOnlyForTheMatchingToolAndGround) {
    struct Case {
        PaintTool tool;
        int around;    // ground around the painted cell
        int neighbour; // expected tile of the cell north of it
    };
    const std::vector<Case> cases = {
        {PaintTool::Ocean, 0, 59},    // shore on grass
        {PaintTool::Ocean, 4, 124},   // shore on forest
        {PaintTool::Desert, 0, 68},   // desert edge on grass
        {PaintTool::Snow, 4, 79},     // snow edge on forest
        {PaintTool::Mountain, 4, 25}, // mountain edge on forest
        {PaintTool::Mountain, 0, 0},  // no mountain edge on grass
        {PaintTool::Snow, 0, 0},      // no snow edge on grass
        {PaintTool::Desert, 4, 4},    // no desert edge on forest
    };
    for (const auto& c : cases) {
        CCorvane95Map map;
        SeededRandom random{1};
        MapPainter painter(map, random);
        MakeFlatMap(map, 48, 48, static_cast<TileCode>(c.around));
        painter.tool = c.tool;
        painter.PaintAt(20, 20);
        EXPECT_EQ(map.TileAt(20, 19), c.neighbour) << "tool " << int(c.tool) << " on " << c.around;
    }
}

TEST(PaintAt, BrushIsClippedAtTheEastAndSouthEdges) {
    CCorvane95Map map;
    SeededRandom random{1};
    MapPainter painter(map, random);
    MakeFlatMap(map, 48, 48, 0, true, true);
    painter.tool = PaintTool::Desert;
    painter.brushSize = 4;
    painter.PaintAt(46, 46);
    EXPECT_EQ(map.TileAt(46, 46), 63);
    EXPECT_EQ(map.TileAt(47, 47), 63);
    EXPECT_EQ(map.TileAt(0, 0), 72) << "painting does not wrap; across the corner only an edge is fitted";
    EXPECT_EQ(map.TileAt(45, 46), 64) << "the column to the west gets the edge";
}

TEST(PaintAt, SingleCellTools) {
    CCorvane95Map map;
    SeededRandom random{1};
    MapPainter painter(map, random);
    MakeFlatMap(map, 48, 48, 63);
    painter.brushSize = 3;
    const std::vector<std::pair<PaintTool, int>> cases = {
        {PaintTool::CitySite, 112}, {PaintTool::Resource, 111}, {PaintTool::Farm, 130},
        {PaintTool::Bones, 70},     {PaintTool::Wreck, 129},
    };
    for (auto [tool, tile] : cases) {
        map.tiles.assign(map.tiles.size(), 63);
        painter.tool = tool;
        painter.PaintAt(5, 5);
        EXPECT_EQ(map.TileAt(5, 5), tile);
        EXPECT_EQ(map.TileAt(6, 6), 63) << "the brush size does not apply";
    }
}

TEST(PaintAt, MountainOnWaterBecomesARock) {
    CCorvane95Map map;
    SeededRandom random{1};
    MapPainter painter(map, random);
    MakeFlatMap(map, 48, 48, 60);
    painter.tool = PaintTool::Mountain;
    painter.PaintAt(3, 3);
    EXPECT_EQ(map.TileAt(3, 3), 61);
}

} // namespace
} // namespace corvane
