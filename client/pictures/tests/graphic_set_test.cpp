// The graphic set: layout of the three zoom levels, swatches, the GraphicSet rule, loading and freeing.
#include "pictures/graphic_set.h"
#include "pictures/pic_error.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane {
namespace {

TEST(GraphicSet, LayoutOfTheThreeZoomLevels) {
    struct Case {
        int zoom, tile, sprite, marker;
        SetPoint tileAt, spriteAt, markerAt;
    };
    // The zoom 0 expectations follow rows of 20 cells of 32 pixels: tile 199 is column 19, row 9,
    // so 608, 288. Object sprite 59 is column 19, row 2 below y 320, so 608, 384.
    const Case cases[] = {
        {0, 0, 0, 1, {0, 0}, {0, 320}, {0, 416}},
        {0, 199, 59, 0, {608, 288}, {608, 384}, {32, 416}},
        {1, 21, 20, 2, {16, 464}, {0, 624}, {96, 656}},
        {2, 199, 59, 3, {472, 520}, {472, 544}, {376, 552}},
    };
    for (const auto& c : cases) {
        const SetPoint t = TilePosition(c.zoom, c.tile), s = ObjectSpritePosition(c.zoom, c.sprite),
                       m = MarkerPosition(c.zoom, c.marker);
        EXPECT_EQ(std::pair(t.x, t.y), std::pair(c.tileAt.x, c.tileAt.y)) << c.zoom << " tile " << c.tile;
        EXPECT_EQ(std::pair(s.x, s.y), std::pair(c.spriteAt.x, c.spriteAt.y))
            << c.zoom << " sprite " << c.sprite;
        EXPECT_EQ(std::pair(m.x, m.y), std::pair(c.markerAt.x, c.markerAt.y))
            << c.zoom << " marker " << c.marker;
    }
    // Zoom 3 and sprite 60 lie one past their ranges, and both must throw.
    EXPECT_THROW(TilePosition(3, 0), std::out_of_range);
    EXPECT_THROW(ObjectSpritePosition(0, 60), std::out_of_range);
}

TEST(GraphicSet, StoredNameRule) {
    EXPECT_EQ(ChooseGraphicSet("Winter.Set").fileName, "Winter.Set");
    EXPECT_FALSE(ChooseGraphicSet("Winter.Set").storeBack);
    // The test is a case-sensitive substring search, so "my.Settings" passes while "Winter.set"
    // does not.
    EXPECT_EQ(ChooseGraphicSet("my.Settings").fileName, "my.Settings") << "contains .Set";
    for (const char* bad : {"", "Winter.set", "Standard"}) {
        EXPECT_EQ(ChooseGraphicSet(bad).fileName, "Standard.Set") << bad;
        EXPECT_TRUE(ChooseGraphicSet(bad).storeBack) << bad;
    }
}

class GraphicSetFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory is named after the process id, so test runs in parallel processes do not
        // share files.
        dir_ = std::filesystem::temp_directory_path() / ("graphic_set_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

std::uint8_t Pattern(int x, int y) {
    // x / 4 gives the four pixels of each aligned group one value, while the y term makes rows
    // differ, so a tile read from the wrong row shows up.
    return static_cast<std::uint8_t>((x / 4 * 7 + y * 3) & 0xff);
}

TEST_F(GraphicSetFile, LoadCutsEveryLevelAndReadsTheSwatches) {
    // Full set size, 640 x 672, so every zoom level and swatch lies inside.
    PicData pic{kGraphicSetWidth, kGraphicSetHeight, std::vector<std::uint8_t>(640 * 672), {}};
    for (int y = 0; y < 672; ++y)
        for (int x = 0; x < 640; ++x)
            pic.pixels[static_cast<std::size_t>(y * 640 + x)] = Pattern(x, y);
    auto set = [&](SetPoint p, int v) {
        pic.pixels[static_cast<std::size_t>(p.y * 640 + p.x)] = static_cast<std::uint8_t>(v);
    };
    set(kRecolourKeyPixel, 250);
    set(kTransparentKeyPixel, 251);
    for (int i = 0; i < kPlayerColourCount; ++i)
        set(PlayerColourPixel(i), 100 + i);
    for (int i = 0; i < kTerrainColourCount; ++i)
        set(TerrainColourPixel(i), 200 + i);
    // Every palette entry is distinct, so remapping onto this same palette keeps each index and
    // the swatch bytes survive the load.
    for (int i = 0; i < 256; ++i)
        pic.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), 0,
                                                    static_cast<std::uint8_t>(i)};
    const std::string path = (dir_ / "Test.Set").string();
    WritePicFile(path, pic);

    SharedPalette shared;
    // A black palette is in force first. The check of entry 7 shows LoadGraphicSet replaced it
    // with the set's colours.
    shared.Realise(Palette{}); // whatever was in force is discarded
    SpriteTables tables;
    LoadGraphicSet(path, shared, tables);
    EXPECT_EQ(shared.Colours()[7], (Rgb{7, 0, 7}));
    EXPECT_EQ(tables.Keys().recolour, 250);
    EXPECT_EQ(tables.Keys().transparent, 251);
    EXPECT_EQ(tables.PlayerColour(9), 109);
    EXPECT_EQ(tables.TerrainClassColour(18), 218);
    EXPECT_EQ(tables.Zoom(), 0);
    for (int z = 0; z < kZoomLevelCount; ++z) {
        ASSERT_TRUE(tables.IsCut(z));
        const int s = CellSize(z);
        for (int t : {0, 57, 199}) {
            const Sprite& tile = tables.Tile(z, t);
            ASSERT_EQ(tile.width, s);
            const SetPoint p = TilePosition(z, t);
            // s * (s - 1) + s - 1 is the bottom-right pixel of an s x s tile; at zoom 2, s = 8
            // gives index 63.
            EXPECT_EQ(tile.pixels[static_cast<std::size_t>(s * (s - 1) + s - 1)],
                      Pattern(p.x + s - 1, p.y + s - 1));
        }
        const SetPoint m = MarkerPosition(z, 3);
        EXPECT_EQ(tables.Marker(z, 3).pixels[0], Pattern(m.x, m.y));
        EXPECT_EQ(tables.ObjectSprite(z, 59).height, s);
    }

    // Leaving zoom 2 in force checks that FreeAll resets it to 0.
    tables.SetZoom(2);
    tables.FreeAll();
    EXPECT_FALSE(tables.AnyCut());
    EXPECT_EQ(tables.Zoom(), 0);
    // After FreeAll every sprite has width 0 and empty pixels, so it draws nothing.
    EXPECT_EQ(tables.Tile(1, 5).width, 0);
}

TEST_F(GraphicSetFile, TooSmallSetIsRefused) {
    // 320 x 200 is smaller than the 640 x 672 set, and the load must throw PicError and leave no
    // level marked cut.
    PicData pic{320, 200, std::vector<std::uint8_t>(320 * 200), {}};
    const std::string path = (dir_ / "Small.Set").string();
    WritePicFile(path, pic);
    SharedPalette shared;
    SpriteTables tables;
    EXPECT_THROW(LoadGraphicSet(path, shared, tables), PicError);
    EXPECT_FALSE(tables.AnyCut());
}

} // namespace
} // namespace corvane
