// "Geh zu" in play: the route of the local player's unit, walked step by step.
#pragma once

#include "game/play/play_session.h"
#include "game/rules/path_finding.h"

namespace corvane {

// Steps along a route with MoveStep, stopping at a cell that has become blocked or when a step
// refuses or ends the unit's moves. Returns the steps made.
int WalkPath(PlaySession& ctx, Unit& unit, const Path& path);
// "Geh zu": finds the route (refused when there is none) and walks it. A route longer than the moves
// left is walked as far as they go and becomes a standing order: the unit walks on at its owner's
// next turns.
bool GoTo(PlaySession& ctx, Unit& unit, int x, int y);
// At the current player's turn start: every unit under a standing order walks on; orders whose unit
// arrived, is gone or has no way left are dropped. Returns the units that moved.
int ContinueRoutes(PlaySession& ctx);
// The player gave the unit another order: it stops going on by itself.
void CancelRoute(PlaySession& ctx, std::uint16_t unit);

} // namespace corvane
