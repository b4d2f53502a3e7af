// The colours the game reads from the graphic set: ten player colours and nineteen terrain-class
// colours for the radar and the world map.
#pragma once

#include "pictures/palette.h"

#include <array>

namespace assetgen::art {

// Chosen to stay apart for red-green and blue-yellow colour blindness: they differ in lightness as well
// as in hue, and none is close to the dark radar background or to the mid-grey statistics background.
inline constexpr std::array<corvane::Rgb, 10> kPlayerColours = {{
    {222, 52, 40},   // 0 red
    {38, 98, 216},   // 1 blue
    {250, 222, 60},  // 2 yellow
    {18, 158, 128},  // 3 teal
    {240, 140, 24},  // 4 orange
    {140, 214, 250}, // 5 sky
    {204, 96, 196},  // 6 pink-violet
    {248, 248, 242}, // 7 white
    {100, 54, 160},  // 8 deep violet
    {150, 30, 84},   // 9 wine
}};

inline constexpr std::array<corvane::Rgb, 19> kTerrainClassColours = {{
    {14, 16, 22},    // unknown
    {100, 152, 60},  // grass
    {42, 98, 44},    // forest
    {128, 118, 106}, // mountain
    {150, 140, 124}, // road
    {34, 88, 152},   // ocean
    {226, 194, 126}, // desert
    {238, 242, 250}, // snow
    {152, 106, 62},  // bridge
    {82, 154, 194},  // shore
    {196, 184, 156}, // city site
    {170, 74, 48},   // iron
    {126, 86, 48},   // wood
    {26, 24, 30},    // oil
    {236, 228, 206}, // bones
    {224, 190, 88},  // farm
    {252, 212, 62},  // gold
    {108, 70, 52},   // wreck
    {178, 142, 98},  // path
}};

} // namespace assetgen::art
