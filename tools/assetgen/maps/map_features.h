// What stands on a painted battlefield: city sites, resource sources, bones and wrecks, placed with the
// editor's tools, and roads between some of the sites.
#pragma once

#include "grid_regions.h"
#include "map_random.h"
#include "world_recipe.h"

#include "game/model/corvane95_map.h"

namespace assetgen::maps {

struct FeatureSummary {
    int citySites = 0;
    int iron = 0;
    int wood = 0;
    int oil = 0;
    int gold = 0;
    int wrecks = 0;
    int bones = 0;
    int roads = 0;
    int bridges = 0;
    int siteRegions = 0; // landmasses a land unit cannot walk between that hold city sites
    int Resources() const { return iron + wood + oil + gold; }
};

// True for a cell a land unit may enter.
bool IsWalkable(corvane::TileCode tile);
// Regions a land unit can walk, roads and bridges included; the largest is numbered 0.
Regions WalkableRegions(const corvane::CCorvane95Map& map);
// Counts what is on the map.
FeatureSummary SummariseFeatures(const corvane::CCorvane95Map& map);

FeatureSummary PlaceFeatures(corvane::CCorvane95Map& map, const WorldRecipe& recipe, MapRandom& random);

} // namespace assetgen::maps
