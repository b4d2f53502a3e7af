// The editing session: brush sizes, strokes as undo steps, the undo bound, edges across the wrap seam,
// map properties, and the editor's script of lines.
#include "game/editor/editor_script.h"
#include "game/editor/editor_session.h"
#include "game/testing/test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace corvane {
namespace {

using test::MakeFlatMap;

// Every test starts on a 48 by 48 map of tile 0 with no wrap, and the session paints from a random
// source seeded with 7.
struct EditorFixture : ::testing::Test {
    CCorvane95Map map;
    SeededRandom random{7};
    EditorSession session{map, random};
    EditorFixture() { MakeFlatMap(map, 48, 48, 0); }
};

using EditorSessionTest = EditorFixture;

TEST_F(EditorSessionTest, EachBrushSizePaintsItsSquareAndEdgesAround) {
    session.SetPaintTool(PaintTool::Desert);
    for (const int size : {1, 2, 4, 8, 16}) {
        MakeFlatMap(map, 48, 48, 0);
        session.SetBrushSize(size);
        const CellArea area = session.PaintAt(10, 10);
        int desert = 0;
        for (const TileCode t : map.tiles)
            desert += t == 63;
        // Only the square itself is expected to hold desert; the ring around it takes other tiles.
        EXPECT_EQ(desert, size * size) << "brush " << size;
        EXPECT_EQ(map.TileAt(10 + size - 1, 10 + size - 1), 63);
        EXPECT_NE(map.TileAt(10 + size, 10), 0) << "the column east of the square takes the edge";
        // The area reported for redrawing holds the square and the ring of edges around it.
        EXPECT_EQ(area.x0, 9);
        EXPECT_EQ(area.y0, 9);
        EXPECT_EQ(area.x1, 10 + size);
        EXPECT_EQ(area.y1, 10 + size);
    }
}

TEST_F(EditorSessionTest, BigBrushNearTheEastEdgeChangesOnlyTheColumnsLeft) {
    session.SetPaintTool(PaintTool::Desert);
    session.SetBrushSize(16);
    // At x 43 the 16-cell brush is clipped to 43..47. With no wrap there is no ring column past
    // 47, so the area ends there.
    const CellArea area = session.PaintAt(43, 10);
    EXPECT_EQ(area.x1, 47);
    for (int x = 43; x < 48; ++x)
        EXPECT_EQ(map.TileAt(x, 10), 63);
    EXPECT_EQ(map.TileAt(0, 10), 0) << "a map without wrap keeps the west edge";
}

TEST_F(EditorSessionTest, StrokeUndoesAndRedoesAsAWhole) {
    const std::vector<TileCode> blank = map.tiles;
    session.SetPaintTool(PaintTool::Desert);
    session.SetBrushSize(2);
    // The fifteen overlapping 2 by 2 dabs made between BeginStroke and EndStroke are recorded as
    // one undo step.
    session.BeginStroke();
    for (int x = 5; x < 20; ++x)
        session.PaintAt(x, 8);
    session.EndStroke();
    const std::vector<TileCode> painted = map.tiles;
    ASSERT_NE(painted, blank);
    session.PaintAt(30, 30); // a second stroke (Enter)

    // Undo goes newest first: the lone paint at 30,30 is undone first, then the whole drag.
    session.Undo();
    EXPECT_EQ(map.tiles, painted);
    session.Undo();
    EXPECT_EQ(map.tiles, blank) << "the whole drag, edges included, is one step";
    EXPECT_FALSE(session.CanUndo());
    session.Redo();
    EXPECT_EQ(map.tiles, painted);

    // New work drops what could have been redone.
    session.SetTile(1, 1, 129);
    EXPECT_FALSE(session.CanRedo());
    session.Undo();
    EXPECT_EQ(map.TileAt(1, 1), 0);
}

TEST_F(EditorSessionTest, UndoReachesBackOneHundredStrokes) {
    // Stroke n sets cell (n % 48, n / 48) to a wreck.
    const int strokes = static_cast<int>(EditorSession::kUndoSteps) + 5;
    for (int n = 0; n < strokes; ++n)
        session.SetTile(n % 48, n / 48, 129);
    int undone = 0;
    while (session.CanUndo()) {
        session.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    for (int n = 0; n < strokes; ++n)
        EXPECT_EQ(map.TileAt(n % 48, n / 48), n < 5 ? 129 : 0) << "stroke " << n;
}

TEST_F(EditorSessionTest, EdgesAreFittedAcrossTheWrapSeam) {
    struct Case {
        bool wrapEw, wrapNs;
        int paintX, paintY;
        int seamX, seamY; // the cell across the seam from the painted one
        int expected;
    };
    // Worked: forest at 0,10 with east-west wrap makes 47,10 see forest to its east, giving p 5
    // and tile 2. At 47,47 with both wraps, 0,0 sees forest to its north-west, giving p 12 and
    // tile 7.
    const std::vector<Case> cases = {
        {true, false, 0, 10, 47, 10, 2},  // forest to the east, across the seam
        {true, false, 47, 10, 0, 10, 3},  // forest to the west
        {false, true, 10, 0, 10, 47, 14}, // forest to the south
        {false, true, 10, 47, 10, 0, 15}, // forest to the north
        {false, false, 0, 10, 47, 10, 0}, // no wrap: the far side is left alone
        {true, true, 47, 47, 0, 0, 7},    // the corner across both seams
    };
    session.SetPaintTool(PaintTool::Forest);
    for (const auto& c : cases) {
        MakeFlatMap(map, 48, 48, 0, c.wrapEw, c.wrapNs);
        session.PaintAt(c.paintX, c.paintY);
        EXPECT_EQ(map.TileAt(c.seamX, c.seamY), c.expected)
            << "painted " << c.paintX << "," << c.paintY << " wrap " << c.wrapEw << c.wrapNs;
    }
}

TEST_F(EditorSessionTest, PropertiesNeverChangeTheSize) {
    MapProperties p = session.Properties();
    EXPECT_EQ(p.width, 48);
    p.name = "Insel";
    p.description = "Eine Insel";
    // The width and height set here must be ignored by ApplyProperties.
    p.width = 100;
    p.height = 52;
    p.wrapEastWest = true;
    p.maxPlayers = 6;
    p.needsHercule = true;
    session.ApplyProperties(p);
    EXPECT_EQ(map.width, 48);
    EXPECT_EQ(map.height, 48);
    EXPECT_EQ(map.MapPath(), "Insel");
    EXPECT_EQ(map.Description(), "Eine Insel");
    EXPECT_EQ(map.wrapEastWest, 1);
    EXPECT_EQ(map.maxPlayers, 6);
    // needsHercule alone sets bit 1 of mapFlags, hence 2.
    EXPECT_EQ(map.mapFlags, 2);
    EXPECT_TRUE(session.Modified());
}

TEST_F(EditorSessionTest, NewMapStartsAFreshHistory) {
    session.SetTile(3, 3, 129);
    NewMapSettings settings;
    settings.width = 101;
    settings.height = 50;
    session.NewMap(settings, "NewMap");
    // 101 by 50 is expected to come out as 100 by 48, and the earlier stroke at 3,3 must leave no
    // undo step.
    EXPECT_EQ(map.width, 100);
    EXPECT_EQ(map.height, 48);
    EXPECT_EQ(map.MapPath(), "NewMap");
    EXPECT_FALSE(session.CanUndo());
}

using EditorScriptTest = EditorFixture;

TEST_F(EditorScriptTest, LinesDriveTheSession) {
    std::istringstream script("# a small lake and a wreck\n"
                              "tool ocean\n"
                              "brush 4\n"
                              "drag 10,10 11,10\n"
                              "\n"
                              "tile 129 30,30\n"
                              "tool 6\n"
                              "paint 40,40\n"
                              "undo\n");
    // Nine lines are counted, including the comment and the blank line. The ocean brush of 4
    // dragged from 10,10 to 11,10 reaches x 14 and y 13. Tool 6 is PaintTool::Desert by number.
    EXPECT_EQ(RunEditorScript(session, script), 9);
    EXPECT_EQ(map.GroundKindOf(14, 13), GroundKind::Ocean);
    EXPECT_EQ(map.TileAt(30, 30), 129);
    EXPECT_EQ(map.TileAt(40, 40), 0) << "the last stroke was undone";
    EXPECT_EQ(session.paintTool(), PaintTool::Desert);
    session.Undo();
    EXPECT_EQ(map.TileAt(30, 30), 0);
    session.Undo();
    // Each undo takes back one step: the tile at 30,30, then the whole drag.
    EXPECT_EQ(map.GroundKindOf(14, 13), GroundKind::Grass) << "the drag is one step";
}

TEST_F(EditorScriptTest, BadLinesAreNamed) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tool lava", "line 2: unknown tool 'lava'"},
        {"brush 3", "line 2: the brush is 1, 2, 4, 8 or 16 cells, not '3'"},
        {"paint 48,1", "line 2: cell 48,1 is outside the 48x48 map"},
        {"paint 1;1", "line 2: expected a cell X,Y, not '1;1'"},
        {"paint 1,1 2,2", "line 2: usage: paint X,Y"},
        {"tile 256 1,1", "line 2: a tile code is 0-255, not '256'"},
        {"redo", "line 2: nothing to redo"},
        {"fill 1,1", "line 2: unknown command 'fill'"},
    };
    for (const auto& [line, message] : cases) {
        std::istringstream script("brush 2\n" + line + "\npaint 5,5\n");
        try {
            RunEditorScript(session, script);
            ADD_FAILURE() << line << " was accepted";
        } catch (const EditorScriptError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    EXPECT_EQ(map.TileAt(5, 5), 0) << "nothing after a bad line is applied";
}

} // namespace
} // namespace corvane
