// Units moving one cell at a time: terrain, step costs, enemy zones, own structures, boarding
// transports, the units that cannot walk, and what a moving transport takes along.
#pragma once

#include "game/rules/rule_support.h"

#include <vector>

namespace corvane {

// Moves one step costs, by the class of the target cell: air force 1; others 3 for forest, desert and
// snow, 2 for grass, shore and path, 1 otherwise.
int StepCost(int unitType, TerrainClass target);
// Whether a unit type may step from one cell onto a neighbouring one by the terrain.
bool CanEnterTerrain(const CCorvane95Map& map, int unitType, int fromX, int fromY, int toX, int toY);
// Whether two cells are neighbours (across a joined edge when the map wraps).
bool AreNeighbours(const CCorvane95Map& map, int x0, int y0, int x1, int y1);

// Four Porcupines two cells diagonally around a base, and one placed on it, hide the base.
bool PorcupineStarComplete(const CCorvane95Doc& doc, int baseX, int baseY);

// What a step onto a neighbouring cell turns out to be, by what stands there.
enum class StepKind : std::uint8_t {
    IntoStructure, // into an own city, mine or base: one move
    Board,         // aboard an own transport with room: one move
    Attack,        // another player's object stands there: the attack decides
    Place,         // a unit that cannot walk is put down from its transport onto the own structure under it
    Walk,          // onto open terrain for its step cost
};

struct StepCheck {
    Verdict verdict;
    StepKind kind = StepKind::Walk;
    std::uint16_t targetId = 0; // Board: the transport; Attack: the object attacked
    // Refused because the unit has no moves left (told by a status text of its own).
    bool noMovesLeft = false;
};

// One step of the player's unit to (x, y): its own unit, a neighbouring cell on the map, moves left,
// then who stands there, the terrain and the enemy zones. Refusals that are not the player's mistake
// are silent.
StepCheck CheckStep(const CCorvane95Doc& doc, int player, const Unit& unit, int x, int y);

struct StepOutcome {
    bool more = false;        // the unit may go on moving
    bool baseHidden = false;  // the Porcupine put down completed the star around the player's base
    std::vector<Unit*> moved; // the unit and its passengers, in the order the server hears of them
};
// Makes an allowed step: pays its cost (moves end at 10), leaves or boards a transport, and puts the
// unit with its passengers on the cell. For an Attack it is the advance into the cell the attack took,
// at no cost.
StepOutcome ApplyStep(CCorvane95Doc& doc, int player, Unit& unit, int x, int y, const StepCheck& check);

// Puts a unit on a cell, taking its passengers (and theirs) along; a transport carried along stops
// being carried. Returns the unit, then the passengers.
std::vector<Unit*> ApplyMoveUnitTo(CCorvane95Doc& doc, Unit& unit, int x, int y);

} // namespace corvane
