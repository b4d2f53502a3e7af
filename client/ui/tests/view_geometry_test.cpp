// The map view's window rules: zoom steps, zoom levels, centring, wrap scrolling and page scrolling.
#include "ui/view_geometry.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Only the map's size and joins and the window's size in cells are set; scroll, cursor and zoom
// keep their defaults.
ViewGeometry Window(int mapW, int mapH, bool wrapX, bool wrapY, int across, int down) {
    ViewGeometry g;
    g.map = {mapW, mapH, wrapX, wrapY};
    g.mapX = across;
    g.mapY = down;
    return g;
}

TEST(ViewGeometry, ZoomInStopsAtTenCellsAndKeepsOddSizes) {
    ViewGeometry g = Window(100, 100, false, false, 11, 11);
    // Zooming in steps two cells, from 11 to 9. At 10 it refuses and leaves the size alone. An
    // even 20 goes to 19, so sizes end up odd.
    EXPECT_TRUE(g.ZoomIn());
    EXPECT_EQ(g.mapX, 9);
    g.mapX = 10;
    EXPECT_FALSE(g.ZoomIn());
    EXPECT_EQ(g.mapX, 10);
    g = Window(100, 100, false, false, 20, 20);
    ASSERT_TRUE(g.ZoomIn());
    EXPECT_EQ(g.mapX, 19);
}

TEST(ViewGeometry, ZoomOutStopsBeyondHalfTheMap) {
    ViewGeometry g = Window(40, 40, false, false, 20, 12);
    // On a 40-cell map, zooming out takes 20 to 23, past half the map, after which it refuses.
    EXPECT_TRUE(g.ZoomOut());
    EXPECT_EQ(g.mapX, 23);
    EXPECT_FALSE(g.ZoomOut());
}

TEST(ViewGeometry, ZoomLevelFollowsTheOnScreenCellWidth) {
    struct Case {
        int clientWidth, across, zoom;
    } cases[] = {{640, 21, 1}, {640, 20, 0}, {640, 40, 1}, {640, 41, 2}, {1920, 60, 0}, {1920, 121, 2}};
    for (const Case& c : cases) {
        ViewGeometry g = Window(200, 200, false, false, c.across, 10);
        g.ChooseZoom(c.clientWidth);
        EXPECT_EQ(g.zoom, c.zoom) << c.clientWidth << " / " << c.across;
    }
}

TEST(ViewGeometry, RelayoutMakesSquareCellsAndRefusesTinyWindows) {
    ViewGeometry g = Window(100, 100, false, false, 21, 0);
    ASSERT_TRUE(g.Relayout(640, 480));
    // Rows follow from square cells: 480 × 21 / 640 = 15.75, truncated to 15.
    EXPECT_EQ(g.mapY, 480 * 21 / 640);
    EXPECT_EQ(g.zoom, 1);
    // At 100 pixels wide, 21 cells get under 5 pixels each, and the layout is refused.
    EXPECT_FALSE(g.Relayout(100, 480));
}

TEST(ViewGeometry, FitToClientLimitsToHalfTheMapAndRecentres) {
    ViewGeometry g = Window(40, 30, false, false, 0, 0);
    g.cursorX = 5;
    g.cursorY = 5;
    g.FitToClient(1920, 1080);
    // On the 40 by 30 map even a large client gets only half the map, 20 by 15, and the cursor
    // keeps pointing at map cell 5,5.
    EXPECT_EQ(g.mapX, 20);
    EXPECT_EQ(g.mapY, 15);
    EXPECT_EQ(g.CursorMapX(), 5);
    EXPECT_EQ(g.CursorMapY(), 5);
}

TEST(ViewGeometry, CentringNearTheEdgeOfANonWrappingMap) {
    ViewGeometry g = Window(100, 80, false, false, 21, 15);
    g.CentreOn(2, 2);
    EXPECT_EQ(g.scrollX, 0);
    EXPECT_EQ(g.scrollY, 0);
    EXPECT_EQ(g.cursorX, 2);
    EXPECT_EQ(g.cursorY, 2);
    g.CentreOn(99, 79);
    // The scroll stops where the window's far side meets the map's: 100 - 21 = 79 and 80 - 15 =
    // 65.
    EXPECT_EQ(g.scrollX, 79);
    EXPECT_EQ(g.scrollY, 65);
    EXPECT_EQ(g.CursorMapX(), 99);
    EXPECT_EQ(g.CursorMapY(), 79);
}

TEST(ViewGeometry, CentringOnAWrappingMapReachesAcrossTheSeam) {
    ViewGeometry g = Window(100, 80, true, true, 21, 15);
    g.CentreOn(2, 3);
    // Centring puts the cell 10 columns and 7 rows from the window's origin, so the scroll goes to
    // 2 - 10 and 3 - 7, which wrap to 92 and 76.
    EXPECT_EQ(g.scrollX, 100 - 8);
    EXPECT_EQ(g.scrollY, 80 - 4);
    EXPECT_EQ(g.cursorX, 10);
    EXPECT_EQ(g.CursorMapX(), 2);
    EXPECT_EQ(g.CursorMapY(), 3);
    const auto cell = g.WindowCellOf(0, 0);
    ASSERT_TRUE(cell);
    // Map cell 0,0 is then 8 columns right of column 92 and 4 rows below row 76. Cell 50,40 lies
    // outside the window and gives no cell.
    EXPECT_EQ(*cell, (WindowCell{8, 4}));
    EXPECT_FALSE(g.WindowCellOf(50, 40));
}

TEST(ViewGeometry, ScrollingLeftWrapsOrStopsAtColumnZero) {
    ViewGeometry wrap = Window(100, 100, true, false, 21, 15);
    wrap.cursorX = 1;
    // The cursor stays one column in from the left edge: the step scrolls instead, wrapping 0 to
    // 99, and reports true.
    EXPECT_TRUE(wrap.StepCursor(-1, 0));
    EXPECT_EQ(wrap.scrollX, 99);
    EXPECT_EQ(wrap.cursorX, 1);

    ViewGeometry flat = Window(100, 100, false, false, 21, 15);
    flat.cursorX = 3;
    int steps = 0;
    while (steps < 10) {
        flat.StepCursor(-1, 0);
        ++steps;
    }
    EXPECT_EQ(flat.scrollX, 0);
    EXPECT_EQ(flat.cursorX, 0);
    EXPECT_EQ(flat.CursorMapX(), 0);
}

TEST(ViewGeometry, CursorStepsScrollNearTheFarEdge) {
    ViewGeometry g = Window(100, 100, false, false, 21, 15);
    g.cursorX = 18;
    // Column 19 is the last one the cursor steps into freely; the next step scrolls and keeps the
    // cursor there. Once the scroll reaches its end at 79, the cursor may step onto column 20,
    // which is map column 99.
    EXPECT_FALSE(g.StepCursor(1, 0));
    EXPECT_EQ(g.cursorX, 19);
    EXPECT_TRUE(g.StepCursor(1, 0));
    EXPECT_EQ(g.cursorX, 19);
    EXPECT_EQ(g.scrollX, 1);
    g.scrollX = 79;
    EXPECT_FALSE(g.StepCursor(1, 0));
    EXPECT_EQ(g.cursorX, 20);
    EXPECT_EQ(g.CursorMapX(), 99);
}

TEST(ViewGeometry, PageScrolling) {
    ViewGeometry flat = Window(100, 100, false, false, 20, 15);
    flat.PageScroll(1, 0);
    EXPECT_EQ(flat.scrollX, 20);
    flat.scrollX = 61;
    // A page is the window's width. From 61 it would reach 81, so it is held to 100 - 20 = 80.
    // Going back from 20, it reaches 0.
    flat.PageScroll(1, 0);
    EXPECT_EQ(flat.scrollX, 80);
    flat.scrollX = 20;
    flat.PageScroll(-1, 0);
    EXPECT_EQ(flat.scrollX, 0);
    ViewGeometry wrap = Window(100, 100, false, true, 20, 15);
    wrap.PageScroll(0, -1);
    // With rows joined, a page up from 0 wraps to 100 - 15 = 85.
    EXPECT_EQ(wrap.scrollY, 85);
}

TEST(ViewGeometry, ScrollBeyondTheMapReturnsToCellFiveFive) {
    ViewGeometry g = Window(100, 100, false, false, 20, 15);
    g.scrollX = 90;
    // From scroll 90, the 20 columns would reach 110, past the map's 100. The view is reset around
    // cell 5,5 and the call reports true; the second call finds nothing to correct.
    EXPECT_TRUE(g.ValidateScroll());
    EXPECT_EQ(g.CursorMapX(), 5);
    EXPECT_EQ(g.CursorMapY(), 5);
    EXPECT_FALSE(g.ValidateScroll());
}

TEST(ViewGeometry, PointerCellsAndDragging) {
    ViewGeometry g = Window(100, 100, true, false, 20, 10);
    // 640 pixels over 20 columns and 320 over 10 rows make 32-pixel cells: 639 / 32 = 19 and 32 /
    // 32 = 1.
    EXPECT_EQ(g.CellAt(639, 0, 640, 320), (WindowCell{19, 0}));
    EXPECT_EQ(g.CellAt(32, 32, 640, 320), (WindowCell{1, 1}));
    g.DragTo(2, 5, 5, 5);
    // A drag three columns to the right moves the scroll three to the left, wrapping 0 to 97, and
    // leaves the rows alone.
    EXPECT_EQ(g.scrollX, 97);
    EXPECT_EQ(g.scrollY, 0);
}

TEST(ViewGeometry, ReachAcrossAJoinedEdge) {
    // Across the join, columns 1 and 98 are 3 apart; without the join the distance is 97.
    EXPECT_EQ(WrappedDistance(1, 98, 100, true), 3);
    EXPECT_EQ(WrappedDistance(1, 98, 100, false), 97);
}

} // namespace
} // namespace corvane
