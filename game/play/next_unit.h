// "Zur Nächsten Einheit" (key N): picks the next own unit that can still move, round the list.
#pragma once

#include "game/play/play_session.h"

namespace corvane {

// Selects and centres on the next unit; nullptr (and a status text) when no unit can move.
Unit* NextUnit(PlaySession& ctx);
// How many of the current player's units could still move: the ones "next unit" goes round.
int MovableUnitCount(const PlaySession& ctx);

} // namespace corvane
