// The edge checker against small painted maps: it must see a missing edge, including across a wrapped edge.
#include "edge_check.h"
#include "game/testing/test_support.h"

#include <gtest/gtest.h>

namespace assetgen::maps {
namespace {

using corvane::CCorvane95Map;
using corvane::PaintTool;

void Flat(CCorvane95Map& map, bool wrap) {
    corvane::NewMapSettings s;
    s.width = 48;
    s.height = 48;
    s.wrapEastWest = wrap;
    s.wrapNorthSouth = wrap;
    corvane::test::CreatePinnedMap(map, s);
}

void Paint(CCorvane95Map& map, PaintTool tool, int x, int y, int size) {
    corvane::SeededRandom random(1);
    corvane::MapPainter painter(map, random);
    painter.tool = tool;
    painter.brushSize = size;
    painter.PaintAt(x, y);
}

TEST(EdgeCheck, AcceptsWhatTheEditorFitsAndFlagsWhatItCannot) {
    CCorvane95Map map;
    Flat(map, false);
    Paint(map, PaintTool::Forest, 10, 10, 6);
    Paint(map, PaintTool::Mountain, 12, 12, 2);
    Paint(map, PaintTool::Ocean, 30, 30, 4);
    EXPECT_TRUE(FindUnfittedCells(map).empty());

    // Snow straight onto grass: no edge picture joins them.
    Paint(map, PaintTool::Snow, 40, 10, 3);
    const auto bad = FindUnfittedCells(map);
    ASSERT_FALSE(bad.empty());
    for (const auto& cell : bad) {
        EXPECT_GE(cell.x, 39);
        EXPECT_LE(cell.x, 43);
    }
}

TEST(EdgeCheck, SeesAFittedCellOverwrittenLater) {
    CCorvane95Map map;
    Flat(map, false);
    Paint(map, PaintTool::Forest, 10, 10, 4);
    map.SetTile(9, 11, 0); // plain grass where the forest edge was
    const auto bad = FindUnfittedCells(map);
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].x, 9);
    EXPECT_EQ(bad[0].y, 11);
}

TEST(EdgeCheck, PaintingAtAWrappedEdgeFitsTheOtherSideToo) {
    CCorvane95Map map;
    Flat(map, true);
    Paint(map, PaintTool::Forest, 0, 10, 3); // at the west edge: its edges reach the east column
    Paint(map, PaintTool::Ocean, 20, 0, 3);  // at the north edge: the south row
    EXPECT_TRUE(FindUnfittedCells(map).empty());
    FitAcrossWrap(map);
    EXPECT_TRUE(FindUnfittedCells(map).empty());
}

} // namespace
} // namespace assetgen::maps
