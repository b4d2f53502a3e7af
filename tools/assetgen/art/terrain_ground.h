// The grounds of the battlefield as textures over the unit square, periodic so that tiles join without
// seams; `g` is how far the point lies inside its ground's region (large when the whole tile is it).
#pragma once

#include "art_math.h"
#include "terrain_tiles.h"

namespace assetgen::art {

Colour GrassAt(double u, double v);
Colour SandAt(double u, double v);
Colour SnowAt(double u, double v);
Colour WaterAt(double u, double v, double g);
Colour FogAt(double u, double v);
// Forest: tree crowns that shrink away near the region's border.
Colour ForestAt(double u, double v, double g);
// Mountains: a lit height field that rises from the border; `peak` adds a summit in the middle.
Colour MountainAt(double u, double v, double g, int variant, double peak);
Colour GroundAt(Ground ground, double u, double v, double g, int variant);

} // namespace assetgen::art
