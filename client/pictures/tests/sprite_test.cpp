// Sprites: the 4-byte cut, and the four ways of putting one, at and past the picture's edges.
#include "pictures/pic_error.h"
#include "pictures/sprite.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The key values 8 and 9 differ from the sprite values 1 and 2 and from the fill 5 used below, so
// every outcome can be told apart.
constexpr SpriteKeys kKeys{.recolour = 8, .transparent = 9};

PicImage Numbered(std::uint16_t width, std::uint16_t height) {
    PicImage image(width, height, Palette{});
    for (std::size_t i = 0; i < image.Pixels().size(); ++i)
        image.Pixels()[i] = static_cast<std::uint8_t>(i);
    return image;
}

TEST(Sprite, CutTakesWholeWordsFromAnAlignedStart) {
    const PicImage source = Numbered(16, 4);
    const Sprite s = CutSprite(source, 6, 1, 3, 2); // starts at x 4, 4 wide
    EXPECT_EQ(s.width, 4);
    EXPECT_EQ(s.height, 2);
    // Rows 1 and 2 at x 4 to 7: 16 + 4 = 20 through 23, and 32 + 4 = 36 through 39.
    EXPECT_EQ(s.pixels, (std::vector<std::uint8_t>{20, 21, 22, 23, 36, 37, 38, 39}));
    // Row 3 at x 12: 3 * 16 + 12 = 60, ending exactly at the right edge.
    EXPECT_EQ(CutSprite(source, 12, 3, 4, 1).pixels, (std::vector<std::uint8_t>{60, 61, 62, 63}));
    EXPECT_THROW(CutSprite(source, 13, 0, 5, 1), PicError) << "rounded width passes the right edge";
    // Two rows from row 3 would need a fifth row of the four.
    EXPECT_THROW(CutSprite(source, 0, 3, 4, 2), PicError);
    // A copy is freed, so s itself stays as cut.
    Sprite freed = s;
    FreeSprite(freed);
    EXPECT_EQ(freed.width, 0);
    EXPECT_EQ(freed.height, 0);
    EXPECT_TRUE(freed.pixels.empty());
}

// Sprite row: opaque 1, recolour key, transparent key, opaque 2.
Sprite KeyedSprite() {
    // Width 4, height 1, one row with each kind of pixel.
    return {4, 1, {1, kKeys.recolour, kKeys.transparent, 2}};
}

std::vector<std::uint8_t> Row(const PicImage& image) {
    // Returns every pixel in row order, so with one-row targets it is the row and with the 8 x 4
    // target it is the whole picture.
    return {image.Pixels().begin(), image.Pixels().end()};
}

TEST(Sprite, FourVariantsTreatTheKeysEachTheirOwnWay) {
    struct Case {
        const char* name;
        void (*put)(PicImage&, const Sprite&);
        std::vector<std::uint8_t> expected;
    };
    // The opaque put copies both keys as plain values; the transparent put skips key 9 so the
    // cleared 5 shows; the recoloured put also turns key 8 into the given colour 7.
    const Case cases[] = {
        {"opaque", [](PicImage& t, const Sprite& s) { PutSprite(t, s, 0, 0); }, {1, 8, 9, 2}},
        {"transparent",
         [](PicImage& t, const Sprite& s) { PutSpriteTransparent(t, s, 0, 0, kKeys); },
         {1, 8, 5, 2}},
        {"recoloured",
         [](PicImage& t, const Sprite& s) { PutSpriteRecoloured(t, s, 0, 0, kKeys, 7); },
         {1, 7, 5, 2}},
    };
    for (const auto& c : cases) {
        PicImage target(4, 1, Palette{});
        // Clearing to 5 makes a skipped pixel visible in the result.
        target.Clear(5);
        c.put(target, KeyedSprite());
        EXPECT_EQ(Row(target), c.expected) << c.name;
    }
}

TEST(Sprite, NothingIsDrawnUnlessTheSpriteFitsWholly) {
    const Sprite s{4, 2, std::vector<std::uint8_t>(8, 1)};
    using Put = void (*)(PicImage&, const Sprite&, int, int);
    const Put variants[] = {
        [](PicImage& t, const Sprite& sp, int x, int y) { PutSprite(t, sp, x, y); },
        [](PicImage& t, const Sprite& sp, int x, int y) { PutSpriteTransparent(t, sp, x, y, kKeys); },
        [](PicImage& t, const Sprite& sp, int x, int y) { PutSpriteRecoloured(t, sp, x, y, kKeys, 3); },
        [](PicImage& t, const Sprite& sp, int x, int y) { PutSpriteDithered(t, sp, x, y, kKeys, 3); },
    };
    for (std::size_t v = 0; v < std::size(variants); ++v) {
        PicImage target(8, 4, Palette{});
        // x 5 plus width 4 reaches column 9 of a picture with columns 0 to 7.
        variants[v](target, s, 5, 0); // one past the right edge
        // y 3 plus height 2 reaches row 5 of a picture with rows 0 to 3.
        variants[v](target, s, 0, 3); // one past the bottom
        variants[v](target, s, -1, 0);
        EXPECT_EQ(Row(target), std::vector<std::uint8_t>(32, 0)) << "variant " << v;
        // At (4, 2) the sprite covers columns 4 to 7 and rows 2 and 3, ending exactly at the
        // bottom right corner; (3, 3) lies just left of it.
        variants[v](target, s, 4, 2); // touching the corner
        EXPECT_EQ(target.Pixel(7, 3), 1) << "variant " << v;
        EXPECT_EQ(target.Pixel(3, 3), 0) << "variant " << v;
    }
}

TEST(Sprite, DitheredWritesHalfTheKeyPixelsInTwoByTwoBlocks) {
    const Sprite s{8, 4, std::vector<std::uint8_t>(32, kKeys.recolour)};
    PicImage target(8, 4, Palette{});
    // All 32 pixels are recolour keys: rows 0 and 1 set columns 1, 2, 5 and 6, rows 2 and 3 set
    // the other four, so 16 are written with colour 1 and the rest stay 0.
    PutSpriteDithered(target, s, 0, 0, kKeys, 1);
    std::string out;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            out += static_cast<char>('0' + target.Pixel(x, y));
        out += '\n';
    }
    EXPECT_EQ(out, "01100110\n"
                   "01100110\n"
                   "10011001\n"
                   "10011001\n");
    // Transparent keys are skipped and other pixels written as they are.
    PicImage other(4, 1, Palette{});
    other.Clear(5);
    // With plain pixels the dithered put matches the recoloured one: 1 and 2 copied, key 8 becomes
    // 7, key 9 leaves the 5.
    PutSpriteDithered(other, KeyedSprite(), 0, 0, kKeys, 7);
    EXPECT_EQ(Row(other), (std::vector<std::uint8_t>{1, 7, 5, 2}));
}

} // namespace
} // namespace corvane
