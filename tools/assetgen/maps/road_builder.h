// Roads between city sites, laid with the editor's road tool along routes on which every piece keeps the
// picture of the ground under it: straight across edges and coasts, bridges only over short straight
// stretches of water.
#pragma once

#include "map_random.h"

#include "game/model/corvane95_map.h"

#include <vector>

namespace assetgen::maps {

struct RoadResult {
    int roads = 0;
    int bridgeCells = 0;
};

// `sites` are cell indices (y * width + x) of city sites; at most `count` roads are laid, shortest first.
RoadResult LayRoads(corvane::CCorvane95Map& map, const std::vector<int>& sites, int count);

} // namespace assetgen::maps
