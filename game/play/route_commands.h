// "Geh zu" in play: the route of the local player's unit, walked step by step.
#pragma once

#include "game/play/play_session.h"
#include "game/rules/path_finding.h"

namespace corvane {

// Steps along a route with MoveStep, stopping at a cell that has become blocked or when a step
// refuses or ends the unit's moves. Returns the steps made.
int WalkPath(PlaySession& ctx, Unit& unit, const Path& path);
// "Geh zu": finds the route, refuses when there is none or it costs more than the moves left, and walks.
bool GoTo(PlaySession& ctx, Unit& unit, int x, int y);

} // namespace corvane
