// Paints a ground plan onto a map document with the editor's own tools, so that every boundary gets the
// edge picture the editor's edge fitting gives it.
#pragma once

#include "game/editor/map_painter.h"
#include "ground_grid.h"

#include "game/model/corvane95_map.h"

namespace assetgen::maps {

// The map must already have the plan's size. Paint order matters: each ground's edges are fitted when the
// ground above it is painted, so forest goes on grass first, then mountains and snow into the forest,
// deserts into the grass, and the sea last.
void PaintGroundPlan(corvane::CCorvane95Map& map, corvane::RandomSource& random, const GroundGrid& plan);

} // namespace assetgen::maps
