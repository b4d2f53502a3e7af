// Turn start of the rules.
#include "game/rules/turn_rules.h"

#include "game/play/city_commands.h"
#include "game/rules/diplomacy_rules.h"
#include "game/rules/mine_rules.h"

namespace corvane {

void RestoreMoves(CCorvane95Doc& doc, int player) {
    for (auto& o : doc.objects)
        if (o.Kind() == ObjectKind::Unit && o.owner == player && o.type >= 10)
            static_cast<Unit&>(o).moves = FreshMoves(o.type);
}

int RunMines(CCorvane95Doc& doc, int player) {
    int income = 0;
    for (auto& o : doc.objects)
        if (o.Kind() == ObjectKind::Mine && o.owner == player)
            income += RunMineProduction(static_cast<Mine&>(o));
    return income;
}

TurnStartResult StartTurnRules(PlaySession& ctx) {
    TurnStartResult result;
    const int player = ctx.Player();
    const auto cx = ctx.play.cursorX, cy = ctx.play.cursorY;
    ctx.play = PlayState{};
    ctx.play.cursorX = cx;
    ctx.play.cursorY = cy;
    RestoreMoves(ctx.doc, player);
    result.mineIncome = RunMines(ctx.doc, player);
    ctx.Earn(result.mineIncome);
    CompleteResearch(ctx);
    if (!(ctx.Me().Status() & kStatusDeadA))
        DiplomacyStep(ctx);
    return result;
}

} // namespace corvane
