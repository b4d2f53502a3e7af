// The rules' part of a player's turn start that needs nobody: moves back and mines producing.
#pragma once

#include "game/rules/rule_support.h"

namespace corvane {

// Every own unit (type 10 and above) gets its moves back.
void RestoreMoves(CCorvane95Doc& doc, int player);
// Every own mine produces once; returns the dollars that assigned trucks earned.
int RunMines(CCorvane95Doc& doc, int player);

} // namespace corvane
