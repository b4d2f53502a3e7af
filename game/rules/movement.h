// Units moving one cell at a time: terrain, step costs, enemy zones, own structures, boarding
// transports, the units that cannot walk, and what a moving transport takes along.
#pragma once

#include "game/play/play_session.h"

namespace corvane {

// Moves one step costs, by the class of the target cell: air force 1; others 3 for forest, desert and
// snow, 2 for grass, shore and path, 1 otherwise.
int StepCost(int unitType, TerrainClass target);
// Whether a unit type may step from one cell onto a neighbouring one by the terrain.
bool CanEnterTerrain(const CCorvane95Map& map, int unitType, int fromX, int fromY, int toX, int toY);
// Whether two cells are neighbours (across a joined edge when the map wraps).
bool AreNeighbours(const CCorvane95Map& map, int x0, int y0, int x1, int y1);

// One step of the unit to an adjacent cell; true when the unit may go on moving.
bool MoveStep(PlaySession& ctx, Unit& unit, int x, int y);

// Puts a unit on a cell and reports it, taking its passengers (and theirs) along.
void MoveUnitTo(PlaySession& ctx, Unit& unit, int x, int y);

// Four Porcupines two cells diagonally around a base, and one placed on it, hide the base.
bool PorcupineStarComplete(const CCorvane95Doc& doc, int baseX, int baseY);

} // namespace corvane
