// From a recipe to a ground plan: the world is first laid out in blocks of 2x2 cells (land and sea,
// mountain ranges, lakes, rivers, climate zones), then given the transition bands that let every
// boundary be drawn, and finally refined cell by cell.
#pragma once

#include "ground_grid.h"
#include "map_random.h"
#include "world_recipe.h"

namespace assetgen::maps {

// The raw world in blocks of 2x2 cells, before any transition band is added.
GroundGrid SketchBlocks(const WorldRecipe& recipe);

// Makes every 2x2 window of blocks hold at most two grounds that may touch, which is exactly what
// lets every cell of the blown-up plan be drawn: coasts become all grass or all forest, mountains
// and snow get forest around them, deserts grass.
void SettleBlocks(GroundGrid& blocks, const WorldRecipe& recipe);

// Cuts forest passes through mountain walls that split a landmass; true when it changed anything.
bool OpenMountainPasses(GroundGrid& blocks);

GroundGrid CellsFromBlocks(const GroundGrid& blocks);

// Frays the block outlines cell by cell, keeping every cell drawable and leaving no single-cell specks.
void RoughenBoundaries(GroundGrid& cells, MapRandom& random, int passes);

// All of the above.
GroundGrid PlanWorld(const WorldRecipe& recipe);

} // namespace assetgen::maps
