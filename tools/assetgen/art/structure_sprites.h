// Drawings of the structures (cities, mines, the base), their overlays, and the four markers.
#pragma once

#include "sprite_painter.h"

namespace assetgen::art {

bool DrawStructure(SpritePainter& p, int sprite);
void DrawMarker(SpritePainter& p, int marker);

} // namespace assetgen::art
