// cvtool set ...: contact sheets of graphic sets, for artists and for review.
#include "command_registry.h"
#include "png_file.h"

#include "pictures/graphic_set.h"

#include <stdexcept>
#include <string>

namespace cvtool {
namespace {

using namespace corvane;

// Draws a contact sheet of a graphic set into a PNG. SetSheet loads the set's shared palette and
// sprite tables and sizes a Sheet canvas from the layout constants. It then places every terrain
// tile, object sprite and marker of one zoom level in a grid of 20 slots per row, each in a
// kBox-square box with its index drawn beneath in a small built-in digit font; two swatch rows and
// the two key colours follow. Sheet keeps one 0xRRGGBB buffer that starts in a background colour;
// Fill, Number and Sprite paint into it and Save hands it to WritePng. A slot is the 64-pixel box
// plus a 6-pixel gap, and a row adds 18 pixels for the number.
constexpr int kBox = 64;    // every tile and sprite is shown this many pixels square
constexpr int kPitchX = 70; // box plus spacing
constexpr int kPitchY = 82; // box plus its number
constexpr int kMargin = 10;
constexpr int kDigitScale = 2;

// Digits 0-9 in a 3 x 5 grid, one row per byte, bit 2 the left column.
constexpr std::uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

class Sheet {
public:
    // The buffer holds width * height pixels, row j starting at j * width, as RgbImage expects.
    Sheet(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), 0x2a2d34) {}

    // The rectangle is clipped to the sheet, so a box hanging over an edge is drawn only where it
    // overlaps and one wholly outside draws nothing.
    void Fill(int x, int y, int w, int h, std::uint32_t colour) {
        for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
            for (int i = std::max(0, x); i < std::min(width_, x + w); ++i)
                pixels_[static_cast<std::size_t>(j * width_ + i)] = colour;
    }

    void Number(int x, int y, int value, std::uint32_t colour) {
        // Values drawn here are indices counting up from 0, so every character is a digit 0-9 that
        // indexes kDigits.
        const std::string text = std::to_string(value);
        for (char ch : text) {
            const auto& glyph = kDigits[ch - '0'];
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (glyph[row] & (4 >> col))
                        Fill(x + col * kDigitScale, y + row * kDigitScale, kDigitScale, kDigitScale, colour);
            // A digit is three cells of kDigitScale pixels, 6 pixels wide, and the next one starts
            // 8 pixels on, leaving a 2-pixel gap; "57" therefore spans 14 pixels.
            x += 4 * kDigitScale;
        }
    }

    // A sprite scaled to the box; keyed pixels recoloured, transparent ones left to the checkerboard.
    void Sprite(int x, int y, const corvane::Sprite& sprite, const Palette& palette, SpriteKeys keys,
                std::uint8_t playerColour, bool keyed) {
        // The scale is a whole number taken from the sprite's height alone. A 16-pixel sprite is
        // scaled 4 times to fill 64 pixels; a 24-pixel one only 2 times, to 48, leaving
        // checkerboard showing below it.
        const int scale = kBox / std::max<int>(1, sprite.height);
        // Unlike Fill, this loop writes without clipping, so the whole box must lie inside the
        // sheet; SetSheet's slots and rows keep it there.
        for (int j = 0; j < kBox; ++j)
            for (int i = 0; i < kBox; ++i)
                pixels_[static_cast<std::size_t>((y + j) * width_ + x + i)] =
                    ((i / 8 + j / 8) & 1) ? 0x9a9a9a : 0xc8c8c8;
        for (int j = 0; j < sprite.height; ++j)
            for (int i = 0; i < sprite.width; ++i) {
                std::uint8_t p = sprite.pixels[static_cast<std::size_t>(j * sprite.width + i)];
                // Only keyed sprites use the keys; tiles draw every palette index, the key indices
                // included.
                if (keyed && p == keys.transparent)
                    continue;
                if (keyed && p == keys.recolour)
                    p = playerColour;
                Fill(x + i * scale, y + j * scale, scale, scale, Colour(palette[p]));
            }
    }

    // Uses the same 0xRRGGBB packing that RgbImage and WritePng expect.
    static std::uint32_t Colour(Rgb c) {
        return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }

    void Save(const std::string& path) const { WritePng(path, {width_, height_, pixels_}); }

private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};

int SetSheet(Args& args) {
    // Zoom levels run from 0 to 2, with 0 when --zoom is absent.
    const int zoom = args.IntOption("zoom", 0, 0, 2);
    auto files = args.Positional(2);
    SharedPalette shared;
    SpriteTables tables;
    LoadGraphicSet(files[0], shared, tables);
    const Palette& palette = shared.Colours();
    const SpriteKeys keys = tables.Keys();

    // Rows: 10 of tiles, 3 of object sprites, 1 of markers, then the swatches.
    const int width = 2 * kMargin + 20 * kPitchX;
    // Swatches start 12 pixels below the fourteen sprite rows: 10 + 14 * 82 + 12 = 1170. The sheet
    // is 2 * 10 + 20 * 70 = 1420 pixels wide.
    const int swatchTop = kMargin + 14 * kPitchY + 12;
    // Two swatch rows of 44 pixels each (a 24-pixel swatch plus its number) and the bottom margin
    // give a height of 1170 + 88 + 10 = 1268.
    const int height = swatchTop + 2 * 44 + kMargin;
    Sheet sheet(width, height);
    const std::uint32_t label = 0xe8e4d8;
    // Slot and row give the box's top-left corner, and the number goes 3 pixels below the box.
    auto place = [&](int slot, int row, int number, const Sprite& sprite, bool keyed, int player) {
        const int x = kMargin + slot * kPitchX, y = kMargin + row * kPitchY;
        sheet.Sprite(x, y, sprite, palette, keys, tables.PlayerColour(player), keyed);
        sheet.Number(x, y + kBox + 3, number, label);
    };
    // Tile t goes to slot t % 20 of row t / 20, so tile 57 lands in slot 17 of row 2; object
    // sprites start at row 10 and markers take row 13.
    for (int t = 0; t < kTerrainTileCount; ++t)
        place(t % 20, t / 20, t, tables.Tile(zoom, t), false, 0);
    for (int k = 0; k < kObjectSpriteCount; ++k)
        place(k % 20, 10 + k / 20, k, tables.ObjectSprite(zoom, k), true, k % kPlayerColourCount);
    for (int m = 0; m < kMarkerSpriteCount; ++m)
        place(m, 13, m, tables.Marker(zoom, m), true, 0);

    // Player colours 0-9 and terrain-class colours 0-18, then both keys.
    for (int p = 0; p < kPlayerColourCount; ++p) {
        // Swatches sit 40 pixels apart: 32 pixels of colour and an 8-pixel gap.
        sheet.Fill(kMargin + p * 40, swatchTop, 32, 24, Sheet::Colour(palette[tables.PlayerColour(p)]));
        sheet.Number(kMargin + p * 40, swatchTop + 28, p, label);
    }
    for (int c = 0; c < kTerrainColourCount; ++c) {
        sheet.Fill(kMargin + c * 40, swatchTop + 44, 32, 24,
                   Sheet::Colour(palette[tables.TerrainClassColour(c)]));
        sheet.Number(kMargin + c * 40, swatchTop + 72, c, label);
    }
    // The two keys take slots 12 and 13 of the player-colour row, clear of the ten player swatches
    // the help text names.
    sheet.Fill(kMargin + 12 * 40, swatchTop, 32, 24, Sheet::Colour(palette[keys.recolour]));
    sheet.Fill(kMargin + 13 * 40, swatchTop, 32, 24, Sheet::Colour(palette[keys.transparent]));
    sheet.Save(files[1]);
    return 0;
}

const Registration kRegistration({
    {{"set", "sheet"},
     "FILE.Set OUT.png [--zoom 0|1|2]",
     "Draws a contact sheet of a graphic set: the 200 terrain tiles, the 60 object sprites and the 4\n"
     "markers of one zoom level (default 0), each shown 64 pixels square with its number; sprites on a\n"
     "checkerboard with their owner colour put in (sprite k in player colour k mod 10); below them the\n"
     "ten player colours, the nineteen terrain-class colours, the recolour key and the transparent key.",
     SetSheet},
});

} // namespace
} // namespace cvtool
