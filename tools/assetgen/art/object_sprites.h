// The 60 object sprites (units, structures and their special states, numbered by the unit table's
// picture index) and the 4 markers, drawn at any cell size.
#pragma once

#include "sprite_painter.h"

#include <vector>

namespace assetgen::art {

std::vector<SpritePixel> PaintObjectSprite(int sprite, int size);
std::vector<SpritePixel> PaintMarker(int marker, int size);

// Draws object sprite `sprite` into a painter (units of 32 across); pictures use it at large sizes.
void DrawObject(SpritePainter& p, int sprite);

} // namespace assetgen::art
