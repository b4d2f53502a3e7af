// The six battlefields the game ships with, generated from their recipes.
#pragma once

#include "map_features.h"
#include "map_random.h"
#include "world_recipe.h"

#include "game/model/corvane95_map.h"

#include <string>
#include <vector>

namespace assetgen::maps {

const std::vector<WorldRecipe>& ShippedRecipes();

// Builds the battlefield of a recipe into `map`; the map keeps using `random` for later painting, so
// both must live as long as it is painted on.
FeatureSummary GenerateMap(const WorldRecipe& recipe, corvane::CCorvane95Map& map, MapRandom& random);

// Writes every shipped map into `outDir` under its file name.
void WriteShippedMaps(const std::string& outDir);

} // namespace assetgen::maps
