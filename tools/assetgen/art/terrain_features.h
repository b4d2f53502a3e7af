// The larger details of terrain tiles: farms, city sites, resources, bones, the wreck, islands and the
// rest, each painted over (or in place of) the tile's ground.
#pragma once

#include "art_math.h"
#include "terrain_tiles.h"

namespace assetgen::art {

Colour SampleSpecialFeature(const TileSpec& t, double u, double v, Colour ground);

} // namespace assetgen::art
