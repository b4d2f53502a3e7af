// A player's turn start in the play session.
#include "game/play/turn_start.h"

#include "game/play/city_commands.h"
#include "game/play/diplomacy_commands.h"
#include "game/rules/turn_rules.h"

namespace corvane {

// StartTurn runs first, then moves, mines and research; ctx.Earn pays the RunMines income, which
// is also returned in the result. A player with kStatusDeadA skips only the diplomacy step.
TurnStartResult StartTurnRules(PlaySession& ctx) {
    TurnStartResult result;
    const int player = ctx.Player();
    ctx.play.StartTurn();
    RestoreMoves(ctx.doc, player);
    result.mineIncome = RunMines(ctx.doc, player);
    ctx.Earn(result.mineIncome);
    CompleteResearch(ctx);
    if (!(ctx.Me().Status() & kStatusDeadA))
        DiplomacyStep(ctx);
    return result;
}

} // namespace corvane
