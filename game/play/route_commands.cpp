// "Geh zu" in play: the search runs on the session's ticks, and the walk stops where the battlefield
// changed since the route was made.
#include "game/play/route_commands.h"

#include "game/model/string_table.h"
#include "game/play/movement_commands.h"
#include "game/play/rule_sounds.h"

namespace corvane {

int WalkPath(PlaySession& ctx, Unit& unit, const Path& path) {
    OccupancyGrid grid;
    grid.Rebuild(ctx.doc, ctx.Player());
    const std::uint16_t id = unit.id;
    const bool transport = IsTransport(unit.type);
    int steps = 0;
    for (const Cell& cell : path.cells) {
        Unit* u = ctx.FindUnit(id);
        if (!u)
            break;
        const std::uint8_t bits = grid.At(cell.x, cell.y);
        const bool enterable = (bits & kCellOwnStructure) || ((bits & kCellTransport) && !transport);
        bool foreign = false;
        for (const auto& o : ctx.doc.objects)
            if (o.x == cell.x && o.y == cell.y && o.owner != ctx.Player())
                foreign = true;
        if (foreign || ((bits & kCellBlocked) && !enterable))
            break;
        const bool more = MoveStep(ctx, *u, cell.x, cell.y);
        u = ctx.FindUnit(id);
        if (!u || u->x != cell.x || u->y != cell.y)
            break;
        ++steps;
        if (!more)
            break;
    }
    return steps;
}

bool GoTo(PlaySession& ctx, Unit& unit, int x, int y) {
    const auto path = FindPath(ctx.doc, ctx.Player(), unit, x, y, *ctx.ticks);
    if (!path) {
        ctx.Refuse(Verdict::Status(str::kTargetUnreachable, sound::kPinponLower));
        return false;
    }
    if (path->cost > unit.moves - 10) {
        ctx.Status(str::kTargetTooFar, {Num(path->cost)});
        return false;
    }
    return WalkPath(ctx, unit, *path) > 0;
}

} // namespace corvane
