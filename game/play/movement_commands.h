// A unit's step as the person or a computer player makes it: the check, the refusal told with its
// sound, the change of the game, the records for the server, and what entering the cell sets off.
#pragma once

#include "game/play/play_session.h"
#include "game/rules/movement.h"

namespace corvane {

// One step of the unit to an adjacent cell; true when the unit may go on moving.
bool MoveStep(PlaySession& ctx, Unit& unit, int x, int y);

// Puts a unit on a cell and reports it, taking its passengers (and theirs) along.
void MoveUnitTo(PlaySession& ctx, Unit& unit, int x, int y);

} // namespace corvane
