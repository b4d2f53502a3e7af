// A small synthetic graphic set for the drawing tests: every tile and sprite has its own colour, a
// corner block of the recolour key and one transparent pixel, and the swatches have known values.
#pragma once

#include "pictures/graphic_set.h"

namespace corvane::test {

inline constexpr std::uint8_t kRecolour = 250;
inline constexpr std::uint8_t kTransparent = 251;
constexpr std::uint8_t PlayerColourIndex(int player) {
    return static_cast<std::uint8_t>(200 + player);
}
constexpr std::uint8_t TerrainColourIndex(int terrainClass) {
    return static_cast<std::uint8_t>(220 + terrainClass);
}
// Object sprite k is painted in 100 + k (k < 60), tile t in 1 + t % 90.
constexpr std::uint8_t SpriteColour(int sprite) {
    return static_cast<std::uint8_t>(100 + sprite);
}
constexpr std::uint8_t TileColour(int tile) {
    return static_cast<std::uint8_t>(1 + tile % 90);
}

PicImage MakeTestSet();
// Sprite tables cut from the test set.
const SpriteTables& TestSprites();

} // namespace corvane::test
