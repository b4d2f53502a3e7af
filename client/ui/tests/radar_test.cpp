// The radar picture: terrain or owners' marks, the map view's window framed across the seams, and the
// cross on the management window's chosen object.
#include "game/testing/test_support.h"
#include "test_graphic_set.h"

#include "ui/client_graphics.h"
#include "ui/radar_window.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Fixture that draws the radar into a 48 by 48 picture after making sure the process's graphics
// hold the test set's sprites.
class RadarTest : public ::testing::Test {
protected:
    // Graphics() is shared by the whole process, so the test set is cut into it only when no
    // sprite has been cut yet; later tests reuse those tables.
    void SetUp() override {
        ClientGraphics& g = Graphics();
        if (!g.sprites.AnyCut()) {
            const PicImage set = test::MakeTestSet();
            g.sprites.ReadSwatches(set);
            g.sprites.CutSprites(set);
        }
        test::CreatePinnedMap(doc, {48, 48, true, true, 10, "", ""}); // the smallest map there is
        // One pixel per map cell: the picture is as large as the map, so the pixel checks below
        // read cells directly.
        image = PicImage(48, 48, Palette{});
    }

    // Each field is narrowed to a byte, so values outside 0 to 255 would wrap; the document takes
    // ownership of the unit.
    void AddUnit(int type, int owner, int x, int y) {
        auto u = std::make_unique<Unit>();
        u->type = static_cast<std::uint8_t>(type);
        u->owner = static_cast<std::uint8_t>(owner);
        u->x = static_cast<std::uint8_t>(x);
        u->y = static_cast<std::uint8_t>(y);
        doc.AddObject(std::move(u));
    }

    CCorvane95Doc doc;
    PicImage image;
};

TEST_F(RadarTest, WindowFrameContinuesAcrossBothSeams) {
    // The window starts at column 40, row 44 and spans 10 by 8 cells, so it covers columns 40 to
    // 47 and 0 to 1 and rows 44 to 47 and 0 to 3; the points below are its corners and edge ends
    // on each side of both seams.
    RadarInput in{&doc, 0, true, 40, 44, 10, 8, -1, -1};
    DrawRadar(image, TerrainColourGrid(doc), in);
    const std::uint8_t frame = test::PlayerColourIndex(0);
    const std::uint8_t ground = test::TerrainColourIndex(0);
    for (const auto& [x, y] : {std::pair{40, 44},
                               {47, 44},
                               {47, 47},
                               {0, 44},
                               {1, 44},
                               {1, 47},
                               {40, 0},
                               {40, 3},
                               {47, 3},
                               {0, 0},
                               {1, 3}})
        EXPECT_EQ(image.Pixel(x, y), frame) << x << "," << y;
    // Inside the window and outside it alike only ground colour shows: the frame is an outline,
    // not a filled area.
    EXPECT_EQ(image.Pixel(20, 20), ground);
    EXPECT_EQ(image.Pixel(44, 46), ground);
    EXPECT_EQ(image.Pixel(41, 2), ground);
    EXPECT_EQ(image.Pixel(2, 45), ground);
}

TEST_F(RadarTest, OwnersMarksAndWhatStaysHidden) {
    AddUnit(11, 0, 2, 2);
    AddUnit(20, 1, 3, 2); // a commando of another player
    AddUnit(11, 1, 4, 2);
    RadarInput in{&doc, 0, true, 10, 0, 5, 5, -1, -1};
    DrawRadar(image, TerrainColourGrid(doc), in);
    EXPECT_EQ(image.Pixel(2, 2), test::PlayerColourIndex(0));
    // The other player's type 20 unit leaves its cell in ground colour, while the type 11 unit
    // beside it shows its owner's colour.
    EXPECT_EQ(image.Pixel(3, 2), test::TerrainColourIndex(0));
    EXPECT_EQ(image.Pixel(4, 2), test::PlayerColourIndex(1));

    in.radarMode = false; // the world map shows the ground only
    DrawRadar(image, TerrainColourGrid(doc), in);
    // Even on a cell holding a unit, the picture takes the sprite tables' colour for that cell's
    // terrain class.
    EXPECT_EQ(image.Pixel(2, 2),
              Graphics().sprites.TerrainClassColour(static_cast<int>(doc.TerrainClassAt(2, 2))));
}

TEST_F(RadarTest, ChosenObjectIsCrossed) {
    RadarInput in{&doc, 0, true, 10, 0, 5, 5, 6, 7};
    DrawRadar(image, TerrainColourGrid(doc), in);
    // The cross is drawn in player 1's colour, apart from the frame's player 0 colour. It runs
    // along row 7 and column 6 from the picture's edge up to, but not including, the last column
    // and row.
    const std::uint8_t cross = test::PlayerColourIndex(1);
    EXPECT_EQ(image.Pixel(0, 7), cross);
    EXPECT_EQ(image.Pixel(46, 7), cross);
    EXPECT_NE(image.Pixel(47, 7), cross);
    EXPECT_EQ(image.Pixel(6, 0), cross);
    EXPECT_NE(image.Pixel(6, 47), cross);
}

} // namespace
} // namespace corvane
