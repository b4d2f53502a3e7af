// Assembling the graphic set.
#include "graphic_set_art.h"

#include "game_colours.h"
#include "indexed_canvas.h"
#include "object_sprites.h"
#include "terrain_tiles.h"

#include "pictures/graphic_set.h"

namespace assetgen::art {
namespace {

using corvane::SetPoint;

// Palette layout: entries 0 and 1 are the keys from KeyColours, 2 to 11 the player colours and 12
// to 30 the terrain colours. This must match the order in which BuildGraphicSet assembles `fixed`.
constexpr int kPlayerIndex = 2;                  // entries 2-11
constexpr int kTerrainIndex = kPlayerIndex + 10; // entries 12-30

// Copies a size × size, row-major sprite onto the canvas. Transparent pixels are pinned to the
// transparent key and team pixels to the recolour key; everything else is stored as art for
// quantising. `pixels` must hold at least size × size entries.
void PutSprite(IndexedCanvas& canvas, SetPoint at, int size, const std::vector<SpritePixel>& pixels) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const SpritePixel& p = pixels[static_cast<std::size_t>(y * size + x)];
            if (p.kind == SpritePixel::Kind::Transparent)
                canvas.SetFixed(at.x + x, at.y + y, kTransparentIndex);
            else if (p.kind == SpritePixel::Kind::Team)
                canvas.SetFixed(at.x + x, at.y + y, kRecolourIndex);
            else
                canvas.SetArt(at.x + x, at.y + y, p.colour);
        }
}

} // namespace

// Paints the dark background first, then, for each zoom, every tile, object sprite and marker at
// the positions the set layout gives. The swatches are pinned last so they override any art under
// them. Finally everything is quantised against the fixed colours.
corvane::PicData BuildGraphicSet() {
    IndexedCanvas canvas(corvane::kGraphicSetWidth, corvane::kGraphicSetHeight);
    // Unused room: a quiet dark background.
    canvas.FillArt(0, 0, canvas.Width(), canvas.Height(), Rgb8(28, 30, 36));
    for (int z = 0; z < corvane::kZoomLevelCount; ++z) {
        const int s = corvane::CellSize(z);
        for (int t = 0; t < corvane::kTerrainTileCount; ++t) {
            const SetPoint at = corvane::TilePosition(z, t);
            // PaintTile returns s × s colours in row-major order.
            const auto pixels = PaintTile(t, s);
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x)
                    canvas.SetArt(at.x + x, at.y + y, pixels[static_cast<std::size_t>(y * s + x)]);
        }
        for (int k = 0; k < corvane::kObjectSpriteCount; ++k)
            PutSprite(canvas, corvane::ObjectSpritePosition(z, k), s, PaintObjectSprite(k, s));
        for (int m = 0; m < corvane::kMarkerSpriteCount; ++m)
            PutSprite(canvas, corvane::MarkerPosition(z, m), s, PaintMarker(m, s));
    }
    // The swatches, each pixel inside a small block of its colour so that artists can see them.
    canvas.FillFixed(corvane::kRecolourKeyPixel.x - 4, corvane::kRecolourKeyPixel.y - 4, 8, 7,
                     kRecolourIndex);
    // Each key block is offset differently from its pixel, but every block covers the pixel
    // itself.
    canvas.FillFixed(corvane::kTransparentKeyPixel.x - 4, corvane::kTransparentKeyPixel.y - 1, 8, 6,
                     kTransparentIndex);
    // Each player swatch is a 4 × 4 block starting one pixel left of and two above its pixel. For
    // example, player 3 is pinned to entry 5.
    for (int i = 0; i < corvane::kPlayerColourCount; ++i) {
        const SetPoint p = corvane::PlayerColourPixel(i);
        canvas.FillFixed(p.x - 1, p.y - 2, 4, 4, kPlayerIndex + i);
    }
    for (int i = 0; i < corvane::kTerrainColourCount; ++i) {
        const SetPoint p = corvane::TerrainColourPixel(i);
        canvas.FillFixed(p.x, p.y - 1, 4, 4, kTerrainIndex + i);
    }
    // 2 keys + 10 players + 19 terrain classes = 31 fixed entries. Finish's default reserved count
    // of 2 keeps art off only the keys, so art pixels may still match player or terrain entries.
    std::vector<corvane::Rgb> fixed = KeyColours();
    fixed.insert(fixed.end(), kPlayerColours.begin(), kPlayerColours.end());
    fixed.insert(fixed.end(), kTerrainClassColours.begin(), kTerrainClassColours.end());
    return canvas.Finish(fixed);
}

} // namespace assetgen::art
