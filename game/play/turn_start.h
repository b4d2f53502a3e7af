// A player's turn start in the play session: moves back, mines producing, research delivered and the
// diplomatic acknowledgements. The city economy and the turn rotation belong to the turn cycle.
#pragma once

#include "game/play/play_session.h"

namespace corvane {

struct TurnStartResult {
    int mineIncome = 0;
};
// Moves restored, mines run (their income paid), research completed, acknowledgements sent; the
// transient marks of the last turn forgotten.
TurnStartResult StartTurnRules(PlaySession& ctx);

} // namespace corvane
