// The synthetic graphic set of the drawing tests.
#include "test_graphic_set.h"

namespace corvane::test {

PicImage MakeTestSet() {
    Palette colours{};
    // Entry i is (i, 255 - i, i / 2), so every index has its own red value and no two indices look
    // alike once converted to RGB.
    for (int i = 0; i < 256; ++i)
        colours[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i),
                                                static_cast<std::uint8_t>(255 - i),
                                                static_cast<std::uint8_t>(i / 2)};
    PicImage set(kGraphicSetWidth, kGraphicSetHeight, colours);
    for (int z = 0; z < kZoomLevelCount; ++z) {
        const int s = CellSize(z);
        for (int t = 0; t < kTerrainTileCount; ++t) {
            const SetPoint p = TilePosition(z, t);
            set.FillRect(p.x, p.y, s, s, TileColour(t));
        }
        for (int k = 0; k < kObjectSpriteCount; ++k) {
            const SetPoint p = ObjectSpritePosition(z, k);
            set.FillRect(p.x, p.y, s, s, SpriteColour(k));
            // The recolour block and the transparent corner are painted over the sprite's own
            // colour, so each sprite holds all three kinds of pixel.
            set.FillRect(p.x, p.y, 4, 2, kRecolour);
            set.FillRect(p.x + s - 1, p.y + s - 1, 1, 1, kTransparent);
        }
        for (int m = 0; m < kMarkerSpriteCount; ++m) {
            const SetPoint p = MarkerPosition(z, m);
            set.FillRect(p.x, p.y, s, s, kTransparent);
            set.FillRect(p.x, p.y, s, 1, kRecolour);
        }
    }
    // The key pixels are written after every fill, so no tile or sprite rectangle can overwrite
    // them.
    set.Row(kRecolourKeyPixel.y)[kRecolourKeyPixel.x] = kRecolour;
    set.Row(kTransparentKeyPixel.y)[kTransparentKeyPixel.x] = kTransparent;
    for (int i = 0; i < kPlayerColourCount; ++i) {
        const SetPoint p = PlayerColourPixel(i);
        set.Row(p.y)[p.x] = PlayerColourIndex(i);
    }
    for (int i = 0; i < kTerrainColourCount; ++i) {
        const SetPoint p = TerrainColourPixel(i);
        set.Row(p.y)[p.x] = TerrainColourIndex(i);
    }
    return set;
}

const SpriteTables& TestSprites() {
    // Built once, on the first call, and shared by every later call for the rest of the process.
    static const SpriteTables tables = [] {
        SpriteTables t;
        const PicImage set = MakeTestSet();
        t.ReadSwatches(set);
        t.CutSprites(set);
        return t;
    }();
    return tables;
}

} // namespace corvane::test
