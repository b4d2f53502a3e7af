// Sprites: rectangles cut out of a picture, four bytes wide at a time, and the four ways to put one.
#pragma once

#include "pic_image.h"

#include <cstdint>
#include <vector>

namespace corvane {

struct Sprite {
    std::uint16_t width = 0; // the requested width rounded up to a multiple of 4
    std::uint16_t height = 0;
    std::vector<std::uint8_t> pixels; // width x height palette indices
};

// The two palette indices of a graphic set that sprites treat specially.
struct SpriteKeys {
    std::uint8_t recolour = 0;    // replaced by the owner's colour
    std::uint8_t transparent = 0; // not drawn
};

// Cuts (x, y, width, height) out of `source`. Rows are copied whole words at a time, so the start is
// taken at the 4-aligned offset at or before x and the width rounded up to a multiple of 4. Throws
// PicError when that rectangle does not lie inside the picture.
Sprite CutSprite(const PicImage& source, int x, int y, int width, int height);
void FreeSprite(Sprite& sprite);

// Each variant draws nothing unless the sprite lies wholly inside the picture.
void PutSprite(PicImage& target, const Sprite& sprite, int x, int y);
void PutSpriteTransparent(PicImage& target, const Sprite& sprite, int x, int y, SpriteKeys keys);
void PutSpriteRecoloured(PicImage& target, const Sprite& sprite, int x, int y, SpriteKeys keys,
                         std::uint8_t colour);
// As recoloured, but the owner's colour goes only into half of the key pixels, in 2 x 2 blocks; the
// rest of them let the picture underneath show.
void PutSpriteDithered(PicImage& target, const Sprite& sprite, int x, int y, SpriteKeys keys,
                       std::uint8_t colour);

} // namespace corvane
