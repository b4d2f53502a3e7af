// "Geh zu" in play: the search runs on the session's ticks, and the walk stops where the battlefield
// changed since the route was made.
#include "game/play/route_commands.h"

#include "game/model/string_table.h"
#include "game/play/movement_commands.h"
#include "game/play/rule_sounds.h"

#include <algorithm>

namespace corvane {

int WalkPath(PlaySession& ctx, Unit& unit, const Path& path) {
    // The grid is built once, from the map as it stands when the walk begins. Foreign objects,
    // however, are looked up afresh for each cell.
    OccupancyGrid grid;
    grid.Rebuild(ctx.doc, ctx.Player());
    const std::uint16_t id = unit.id;
    const bool transport = IsTransport(unit.type);
    int steps = 0;
    for (const Cell& cell : path.cells) {
        // The unit is found again by id before every step, since a step may take it out of the
        // game.
        Unit* u = ctx.FindUnit(id);
        if (!u)
            break;
        const std::uint8_t bits = grid.At(cell.x, cell.y);
        // The unit may enter a cell with its own structure. It may enter a cell holding a
        // transport only if the moving unit is not a transport itself.
        const bool enterable = (bits & kCellOwnStructure) || ((bits & kCellTransport) && !transport);
        bool foreign = false;
        for (const auto& o : ctx.doc.objects)
            if (o.x == cell.x && o.y == cell.y && o.owner != ctx.Player())
                foreign = true;
        if (foreign || ((bits & kCellBlocked) && !enterable))
            break;
        // A step counts only if the unit still exists and stands on the target cell afterwards.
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
    const std::uint16_t id = unit.id;
    // Any earlier standing order of this unit is dropped before the new route is walked.
    ctx.routes.erase(id);
    // The moves above 10 are what the route may spend. A unit with 13 moves finishes a route of
    // cost 3 this turn.
    if (path->cost <= unit.moves - 10)
        return WalkPath(ctx, unit, *path) > 0;
    // Beyond this turn's moves: as far as they go now, and on at the next turns.
    const int movesBefore = unit.moves;
    WalkPath(ctx, unit, *path);
    const Unit* after = ctx.FindUnit(id);
    if (after && (after->x != x || after->y != y)) {
        ctx.routes[id] = {x, y};
        // The text shows the cost not yet covered, at least 1. For example, a route of cost 8 with
        // moves falling from 13 to 10 shows 8 - 3 = 5.
        ctx.Status(str::kRouteGoesOn, {Num(std::max(1, path->cost - (movesBefore - after->moves)))});
    }
    return true;
}

int ContinueRoutes(PlaySession& ctx) {
    int moved = 0;
    // The loop works on a copy, because it erases entries from ctx.routes while it runs.
    const RouteTargets orders = ctx.routes;
    for (const auto& [id, target] : orders) {
        Unit* unit = ctx.FindUnit(id);
        if (!unit) {
            ctx.routes.erase(id);
            continue;
        }
        // Orders of units the current player does not own are kept and left untouched.
        if (unit->owner != ctx.Player())
            continue;
        const auto path = FindPath(ctx.doc, ctx.Player(), *unit, target.x, target.y, *ctx.ticks);
        if (!path) {
            ctx.routes.erase(id);
            ctx.Status(str::kRouteLost);
            continue;
        }
        moved += WalkPath(ctx, *unit, *path) > 0;
        const Unit* after = ctx.FindUnit(id);
        if (!after || (after->x == target.x && after->y == target.y))
            ctx.routes.erase(id);
    }
    return moved;
}

void CancelRoute(PlaySession& ctx, std::uint16_t unit) {
    ctx.routes.erase(unit);
}

} // namespace corvane
