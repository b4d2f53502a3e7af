// Drawings of the army, navy and air-force units, facing east (aircraft seen from above).
#pragma once

#include "sprite_painter.h"

namespace assetgen::art {

// Draws the unit whose picture index is `sprite`; false when the index is not a unit's.
bool DrawUnit(SpritePainter& p, int sprite);

} // namespace assetgen::art
