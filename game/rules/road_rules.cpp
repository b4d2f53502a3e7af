// Building and blowing up roads and farms.
#include "game/rules/road_rules.h"

#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/rule_sounds.h"

namespace corvane {
namespace {

constexpr int kRoadPrice = 2;

bool CountsAsRoad(TerrainClass c) {
    return c == TerrainClass::Road || c == TerrainClass::Path || c == TerrainClass::Bridge;
}

void PaintRoad(CCorvane95Map& map, int x, int y) {
    // Painting is the editor's tool state; a road during play must not disturb it.
    const PaintTool tool = map.paintTool;
    const std::int32_t brush = map.brushSize;
    map.paintTool = PaintTool::Road;
    map.brushSize = 1;
    map.PaintAt(x, y);
    map.paintTool = tool;
    map.brushSize = brush;
}

} // namespace

bool TakesRoad(TerrainClass c) {
    switch (c) {
    case TerrainClass::Grass:
    case TerrainClass::Forest:
    case TerrainClass::Ocean:
    case TerrainClass::Desert:
    case TerrainClass::Snow:
    case TerrainClass::Shore:
        return true;
    default:
        return false;
    }
}

std::optional<Cell> DiagonalJoinCell(const CCorvane95Map& map, int x, int y) {
    if (x <= 0 || y <= 0 || x >= map.width - 1 || y >= map.height - 1)
        return std::nullopt;
    auto counts = [&](int dx, int dy) { return CountsAsRoad(map.TerrainClassAt(x + dx, y + dy)); };
    const bool nw = counts(-1, -1), ne = counts(1, -1), sw = counts(-1, 1), se = counts(1, 1);
    if (!(nw || ne || sw || se))
        return std::nullopt;
    const TerrainClass here = map.TerrainClassAt(x, y);
    auto same = [&](int dx, int dy) { return map.TerrainClassAt(x + dx, y + dy) == here; };
    if ((nw || ne) && same(0, -1))
        return Cell{U8(x), U8(y - 1)};
    if ((sw || se) && same(0, 1))
        return Cell{U8(x), U8(y + 1)};
    if ((nw || sw) && same(-1, 0))
        return Cell{U8(x - 1), U8(y)};
    if ((ne || se) && same(1, 0))
        return Cell{U8(x + 1), U8(y)};
    return std::nullopt;
}

void ApplyRoad(CCorvane95Map& map, int x, int y) {
    if (auto side = DiagonalJoinCell(map, x, y))
        PaintRoad(map, side->x, side->y);
    PaintRoad(map, x, y);
}

bool BuildRoad(RuleContext& ctx) {
    const Unit* dozer = ctx.Selected();
    if (!dozer || dozer->type != 13 || dozer->owner != ctx.Player())
        return false;
    const int x = ctx.play.cursorX, y = ctx.play.cursorY;
    if (!TakesRoad(ctx.doc.TerrainClassAt(x, y)))
        return false;
    if (!ctx.CanAfford(kRoadPrice)) {
        ctx.Refuse(Verdict::Status(str::kNotEnoughCash, sound::kPinpon));
        return false;
    }
    ApplyRoad(ctx.doc, x, y);
    ctx.Pay(kRoadPrice);
    ctx.Status(str::kRoadBuilt);
    ctx.Command(Cmd::BuyRoad, {x, y, ctx.doc.TileAt(x, y)});
    return true;
}

bool BlowUp(RuleContext& ctx, const Unit& attacker, int x, int y) {
    const TerrainClass c = ctx.doc.TerrainClassAt(x, y);
    const bool farm = c == TerrainClass::Farm;
    if (!farm && !CountsAsRoad(c))
        return false;
    if (attacker.owner != ctx.Player() || CellDistance(ctx.doc, attacker.x, attacker.y, x, y) >
                                              std::max<int>(1, UnitTypeOf(attacker.type).range))
        return false;
    if (!ctx.Ask(farm ? str::kAskBurnFarm : str::kAskBlowRoad))
        return false;
    const int result = ctx.doc.ClearRoadOrFarm(x, y);
    if (result == 0)
        return false;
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
