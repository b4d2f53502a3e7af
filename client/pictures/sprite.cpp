// Cutting and putting sprites.
#include "sprite.h"

#include "pic_error.h"

#include <cstring>
#include <new>

namespace corvane {
namespace {

// Only whole placement is accepted. A 32-wide sprite at x = 620 in a 640-wide picture needs 652 >
// 640, so nothing is drawn. Empty targets and freed sprites are skipped as well.
bool Fits(const PicImage& target, const Sprite& sprite, int x, int y) {
    return !target.Empty() && !sprite.pixels.empty() && x >= 0 && y >= 0 &&
           x + sprite.width <= target.Width() && y + sprite.height <= target.Height();
}

// Calls put(targetPixel, spritePixel, remainingInRow, row) for every pixel of the sprite.
template <typename Put>
void ForEachPixel(PicImage& target, const Sprite& sprite, int x, int y, Put put) {
    if (!Fits(target, sprite, x, y))
        return;
    // Sprite rows are packed `width` bytes apart, so `src` simply runs on from row to row.
    const std::uint8_t* src = sprite.pixels.data();
    for (int row = 0; row < sprite.height; ++row) {
        std::uint8_t* dst = target.Row(y + row) + x;
        // `remaining` counts down from the width to 1 across a row; PutSpriteDithered uses it with
        // `row` for its pattern.
        for (int remaining = sprite.width; remaining > 0; --remaining)
            put(*dst++, *src++, remaining, row);
    }
}

// The transparent and recoloured variants as a plain select per pixel, with no branch and no aliasing
// between sprite and target, so the compiler vectorises the rows: the map view draws thousands of
// sprites per redraw.
template <typename Select>
void ForEachRowSelect(PicImage& target, const Sprite& sprite, int x, int y, Select select) {
    if (!Fits(target, sprite, x, y))
        return;
    const int width = sprite.width;
    // __restrict states that sprite and target bytes never overlap, which lets each row become a
    // vector select.
    const std::uint8_t* __restrict src = sprite.pixels.data();
    for (int row = 0; row < sprite.height; ++row, src += width) {
        std::uint8_t* __restrict dst = target.Row(y + row) + x;
        for (int i = 0; i < width; ++i)
            dst[i] = select(dst[i], src[i]);
    }
}

} // namespace

Sprite CutSprite(const PicImage& source, int x, int y, int width, int height) {
    Sprite sprite;
    // A zero or negative size gives an empty sprite, which every Put variant skips.
    if (width <= 0 || height <= 0)
        return sprite;
    // For example, x = 5 and width = 6 give alignedX = 4 and alignedWidth = 8, so columns 4..11
    // are copied. Negative x is refused by the check below before alignment matters.
    const int alignedX = x & ~3;
    const int alignedWidth = (width + 3) & ~3;
    // The bounds check uses the aligned rectangle, since those are the bytes actually copied.
    if (x < 0 || y < 0 || alignedX + alignedWidth > source.Width() || y + height > source.Height() ||
        alignedWidth > 0xffff)
        throw PicError("GetImage() (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                       std::to_string(width) + " x " + std::to_string(height) +
                       ") lies outside the picture!");
    try {
        sprite.pixels.resize(static_cast<std::size_t>(alignedWidth) * static_cast<std::size_t>(height));
    } catch (const std::bad_alloc&) {
        throw PicError("GetImage() Not enough memory!");
    }
    // The stored width is the aligned one, so the Put variants and the checks of callers see the
    // rounded size.
    sprite.width = static_cast<std::uint16_t>(alignedWidth);
    sprite.height = static_cast<std::uint16_t>(height);
    for (int row = 0; row < height; ++row)
        std::memcpy(sprite.pixels.data() + static_cast<std::size_t>(row) * alignedWidth,
                    source.Row(y + row) + alignedX, static_cast<std::size_t>(alignedWidth));
    return sprite;
}

void FreeSprite(Sprite& sprite) {
    sprite.pixels.clear();
    // Memory is released as well as cleared. With `pixels` empty, Fits refuses the sprite, so a
    // freed sprite draws nothing.
    sprite.pixels.shrink_to_fit();
    sprite.width = 0;
    sprite.height = 0;
}

// Copies rows as they are; key pixels land in the target unchanged.
void PutSprite(PicImage& target, const Sprite& sprite, int x, int y) {
    if (!Fits(target, sprite, x, y))
        return;
    for (int row = 0; row < sprite.height; ++row)
        std::memcpy(target.Row(y + row) + x,
                    sprite.pixels.data() + static_cast<std::size_t>(row) * sprite.width, sprite.width);
}

void PutSpriteTransparent(PicImage& target, const Sprite& sprite, int x, int y, SpriteKeys keys) {
    const std::uint8_t transparent = keys.transparent;
    ForEachRowSelect(target, sprite, x, y,
                     [=](std::uint8_t dst, std::uint8_t p) { return p == transparent ? dst : p; });
}

// The transparent test is applied last, so if both keys were the same index such pixels would
// leave the target as it was.
void PutSpriteRecoloured(PicImage& target, const Sprite& sprite, int x, int y, SpriteKeys keys,
                         std::uint8_t colour) {
    const std::uint8_t transparent = keys.transparent, recolour = keys.recolour;
    ForEachRowSelect(target, sprite, x, y, [=](std::uint8_t dst, std::uint8_t p) {
        const std::uint8_t shown = p == recolour ? colour : p;
        return p == transparent ? dst : shown;
    });
}

void PutSpriteDithered(PicImage& target, const Sprite& sprite, int x, int y, SpriteKeys keys,
                       std::uint8_t colour) {
    ForEachPixel(target, sprite, x, y, [&](std::uint8_t& dst, std::uint8_t p, int remaining, int row) {
        if (p == keys.recolour) {
            // For width 8, `remaining` runs 8..1. On rows 0 and 1, bit 1 is set at columns 1, 2, 5
            // and 6; rows 2 and 3 flip it to columns 0, 3, 4 and 7. The result is 2 x 2 blocks
            // covering half the key pixels. Unlike the recoloured variant, a pixel equal to both
            // keys takes this branch.
            if ((remaining ^ row) & 2)
                dst = colour;
        } else if (p != keys.transparent) {
            dst = p;
        }
    });
}

} // namespace corvane
