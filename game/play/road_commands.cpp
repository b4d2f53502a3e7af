// Roads and farms as the person builds and blows them up: the check, the question, the change, and the
// ground updates and command for the server.
#include "game/play/road_commands.h"

#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/rule_sounds.h"

namespace corvane {

bool BuildRoad(PlaySession& ctx) {
    const int x = ctx.play.cursorX, y = ctx.play.cursorY;
    const Verdict verdict = CheckBuildRoad(ctx.doc, ctx.Player(), ctx.Selected(), x, y);
    if (!ctx.Allows(verdict)) {
        ctx.Refuse(verdict);
        return false;
    }
    // The neighbours a road changes go to the server before the road itself.
    for (MapCell c : ApplyBuildRoad(ctx.doc, ctx.Player(), x, y))
        ctx.SendGround(c.x, c.y);
    ctx.MoneyChanged();
    ctx.Status(str::kRoadBuilt);
    ctx.Command(Cmd::BuyRoad, {x, y, ctx.doc.TileAt(x, y)});
    return true;
}

bool BlowUp(PlaySession& ctx, const Unit& attacker, int x, int y) {
    const TerrainClass c = ctx.doc.TerrainClassAt(x, y);
    const bool farm = c == TerrainClass::Farm;
    if (!farm && !CountsAsRoadCell(c))
        return false;
    if (attacker.owner != ctx.Player() || CellDistance(ctx.doc, attacker.x, attacker.y, x, y) >
                                              std::max<int>(1, UnitTypeOf(attacker.type).range))
        return false;
    if (!ctx.Ask(farm ? str::kAskBurnFarm : str::kAskBlowRoad))
        return false;
    const int result = ctx.doc.ClearRoadOrFarm(x, y);
    if (result == 0)
        return false;
    ctx.SendGround(x, y);
    ctx.Status(result == 2 ? str::kFarmDestroyed : str::kRoadDestroyed);
    ctx.Sound(sound::kExplosion);
    if (result == 2) {
        for (int d = 0; d < 8; ++d) {
            const auto s = ctx.doc.StepCell(x, y, d);
            if (!s.ok)
                continue;
            for (const auto& o : ctx.doc.objects)
                if (o.Kind() == ObjectKind::City && o.x == s.x && o.y == s.y && o.owner != ctx.Player())
                    ctx.Report(o.owner, report::FarmDestroyed(static_cast<const City&>(o).Name()));
        }
    }
    return true;
}

} // namespace corvane
