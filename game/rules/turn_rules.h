// The rules' part of a player's turn start: moves back, mines producing, research delivered and the
// diplomatic acknowledgements. The city economy and the turn rotation belong to the turn cycle.
#pragma once

#include "game/play/play_session.h"

namespace corvane {

// Every own unit (type 10 and above) gets its moves back.
void RestoreMoves(CCorvane95Doc& doc, int player);
// Every own mine produces once; returns the dollars that assigned trucks earned.
int RunMines(CCorvane95Doc& doc, int player);

struct TurnStartResult {
    int mineIncome = 0;
};
// Moves restored, mines run (their income paid), research completed, acknowledgements sent; the
// transient marks of the last turn forgotten.
TurnStartResult StartTurnRules(PlaySession& ctx);

} // namespace corvane
