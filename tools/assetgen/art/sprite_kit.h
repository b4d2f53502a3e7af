// Parts shared by the sprite drawings: colours and the recurring pieces (tracks, wheels, hulls).
#pragma once

#include "sprite_painter.h"

namespace assetgen::art::kit {

inline const Colour kMetal = Rgb8(86, 92, 96);
inline const Colour kDarkMetal = Rgb8(48, 52, 56);
inline const Colour kTread = Rgb8(40, 40, 44);
inline const Colour kWheel = Rgb8(120, 124, 126);
inline const Colour kGlass = Rgb8(150, 206, 230);
inline const Colour kSkin = Rgb8(226, 180, 140);
inline const Colour kWood = Rgb8(150, 104, 60);
inline const Colour kStone = Rgb8(168, 160, 148);
inline const Colour kWall = Rgb8(232, 226, 210);
inline const Colour kWhite = Rgb8(240, 242, 244);

// Tracks from x0 to x1 with their top at y: a dark band with road wheels.
void Tracks(SpritePainter& p, double x0, double x1, double y, double h);
// A wheel centred at (x, y).
void Wheel(SpritePainter& p, double x, double y, double r);
// A gun barrel from (x0, y0) to (x1, y1).
void Barrel(SpritePainter& p, double x0, double y0, double x1, double y1, double width);
// A ship's hull on the water line at y; `bow` is the right end.
void Hull(SpritePainter& p, double x0, double x1, double y, double depth, Colour c);
// White water at the bow and behind the stern.
void Wake(SpritePainter& p, double x0, double x1, double y);

} // namespace assetgen::art::kit
