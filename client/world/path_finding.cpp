// Path search and walking.
//
// The search runs from the unit to the target and always finds a cheapest route: every step costs at
// least one move and the distance in cells never shrinks by more than one per step, so that distance
// is a safe estimate and the first time the target leaves the open list its route is the cheapest.
// Open cells sit in a ring of buckets by estimated total cost; a step raises that total by at most
// four, so eight buckets hold every open cell and no heap is needed.
#include "path_finding.h"

#include "movement.h"
#include "rule_sounds.h"
#include "string_table.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr std::size_t kRing = 8;

} // namespace

// The move cost of entering a terrain class, where 0 means the unit may not enter. Air units and
// bridges cost 1 for every type, and this test comes first, so a ship may cross a bridge. Ships
// pay 1 on ocean and wrecks and 2 on shore. For land units, classes not listed, such as Ocean,
// fall to 0.
int RouteCost(int unitType, TerrainClass c) {
    if (IsAirForce(unitType) || c == TerrainClass::Bridge)
        return 1;
    if (IsNavy(unitType)) {
        if (c == TerrainClass::Ocean || c == TerrainClass::Wreck)
            return 1;
        return c == TerrainClass::Shore ? 2 : 0;
    }
    switch (c) {
    case TerrainClass::Grass:
    case TerrainClass::Shore:
    case TerrainClass::Path:
        return 2;
    case TerrainClass::Forest:
    case TerrainClass::Desert:
    case TerrainClass::Snow:
        return 3;
    case TerrainClass::Road:
    case TerrainClass::CitySite:
    case TerrainClass::Iron:
    case TerrainClass::Wood:
    case TerrainClass::Oil:
    case TerrainClass::Farm:
    case TerrainClass::Gold:
        return 1;
    default:
        return 0;
    }
}

std::optional<Path> PathFinder::Find(const CCorvane95Map& map, const OccupancyGrid& grid, const Unit& unit,
                                     int targetX, int targetY, TickSource& ticks) {
    // The statistics are cleared first, so they are fresh even when the search returns early.
    stats_ = {};
    const int w = map.width, h = map.height;
    if (w == 0 || h == 0 || grid.Width() != w || grid.Height() != h || targetX < 0 || targetY < 0 ||
        targetX >= w || targetY >= h || unit.x >= w || unit.y >= h)
        return std::nullopt;
    // Standing on the target gives no path rather than an empty one.
    if (unit.x == targetX && unit.y == targetY)
        return std::nullopt;
    const std::size_t n = static_cast<std::size_t>(w) * h;
    // The per-cell arrays are reused across searches and rebuilt only when the map size changes,
    // which also restarts the generation count.
    if (stamp_.size() != n) {
        stamp_.assign(n, 0);
        cost_.assign(n, 0);
        parent_.assign(n, -1);
        generation_ = 0;
    }
    if (buckets_.size() != kRing)
        buckets_.assign(kRing, {});
    for (auto& b : buckets_)
        b.clear();
    // Two stamps per search: "seen" (cost valid) and "closed".
    generation_ += 2;
    // Stamps spare clearing the arrays for each search: a cell counts as seen or closed only when
    // its stamp equals this search's value. Once generation_ has overflowed past zero, old stamps
    // could match again, so they are wiped.
    if (generation_ < 2) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        generation_ = 2;
    }
    // For example, generation_ 2 gives seen 1 and closed 2, and the next search uses 3 and 4, so
    // no value is shared between searches.
    const std::uint32_t seen = generation_ - 1, closed = generation_;

    const int type = unit.type;
    const bool transport = IsTransport(type);
    const bool wrapX = map.wrapEastWest, wrapY = map.wrapNorthSouth;
    auto estimate = [&](int x, int y) {
        return std::max(AxisDistance(x, targetX, w, wrapX), AxisDistance(y, targetY, h, wrapY));
    };
    // The bits are checked in order. An own structure costs 1 whatever the terrain. A transport
    // cell costs 1, but a transport may not enter it. A blocked cell may not be entered. Otherwise
    // the terrain decides the cost.
    auto enterCost = [&](std::size_t i, int x, int y) {
        const std::uint8_t bits = grid.AtIndex(i);
        if (bits & kCellOwnStructure)
            return 1;
        if (bits & kCellTransport)
            return transport ? 0 : 1;
        if (bits & kCellBlocked)
            return 0;
        return RouteCost(type, map.TerrainClassAt(x, y));
    };
    const std::size_t target = static_cast<std::size_t>(targetY) * w + targetX;
    // A target that cannot be entered is rejected up front, so the search does not flood the whole
    // map looking for it.
    if (enterCost(target, targetX, targetY) == 0)
        return std::nullopt;

    const std::size_t start = static_cast<std::size_t>(unit.y) * w + unit.x;
    stamp_[start] = seen;
    cost_[start] = 0;
    parent_[start] = -1;
    int fMin = estimate(unit.x, unit.y);
    buckets_[static_cast<std::size_t>(fMin) % kRing].push_back(static_cast<std::int32_t>(start));
    std::size_t open = 1;
    const std::uint64_t began = ticks.Milliseconds();

    while (open > 0) {
        auto* bucket = &buckets_[static_cast<std::size_t>(fMin) % kRing];
        while (bucket->empty()) {
            ++fMin;
            bucket = &buckets_[static_cast<std::size_t>(fMin) % kRing];
        }
        const auto i = static_cast<std::size_t>(bucket->back());
        bucket->pop_back();
        --open;
        // A cell may sit in several buckets after being reached more cheaply, so copies of a
        // closed cell are dropped here.
        if (stamp_[i] == closed)
            continue;
        const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
        if (cost_[i] + estimate(x, y) != fMin)
            continue; // a stale entry: the cell was reached more cheaply since
        stamp_[i] = closed;
        if (i == target) {
            Path path;
            path.cost = cost_[i];
            // The parents are followed back to the start. The start cell is left out, so cells
            // hold each step after the start, ending on the target.
            for (auto c = static_cast<std::int32_t>(i); c != static_cast<std::int32_t>(start); c = parent_[c])
                path.cells.push_back({static_cast<std::uint8_t>(c % w), static_cast<std::uint8_t>(c / w)});
            std::reverse(path.cells.begin(), path.cells.end());
            return path;
        }
        // The clock is read only when the count before the increment is a multiple of 1024,
        // starting with the first expansion. timedOut lets a caller tell a timeout from a map
        // without a route.
        if ((stats_.expanded++ & 1023) == 0 && ticks.Milliseconds() - began >= kPathTimeLimitMs) {
            stats_.timedOut = true;
            return std::nullopt;
        }
        const bool zoneHere = grid.AtIndex(i) & kCellEnemyZone;
        // All eight neighbours count, diagonals included, each one cell of distance away, which
        // matches the estimate's larger axis difference.
        for (int d = 0; d < 8; ++d) {
            int nx = x + kDirectionDx[static_cast<std::size_t>(d)];
            int ny = y + kDirectionDy[static_cast<std::size_t>(d)];
            if (nx < 0 || nx >= w) {
                if (!wrapX)
                    continue;
                nx = (nx + w) % w;
            }
            if (ny < 0 || ny >= h) {
                if (!wrapY)
                    continue;
                ny = (ny + h) % h;
            }
            const std::size_t ni = static_cast<std::size_t>(ny) * w + nx;
            if (stamp_[ni] == closed)
                continue;
            // No route runs from one enemy zone straight into another.
            if (zoneHere && (grid.AtIndex(ni) & kCellEnemyZone))
                continue;
            const int step = enterCost(ni, nx, ny);
            if (step == 0)
                continue;
            const std::int32_t g = cost_[i] + step;
            // Only a cheaper cost replaces a seen cell. The cell is then pushed again, and its
            // older entry becomes stale.
            if (stamp_[ni] == seen && g >= cost_[ni])
                continue;
            stamp_[ni] = seen;
            cost_[ni] = g;
            parent_[ni] = static_cast<std::int32_t>(i);
            buckets_[static_cast<std::size_t>(g + estimate(nx, ny)) % kRing].push_back(
                static_cast<std::int32_t>(ni));
            ++open;
        }
    }
    return std::nullopt;
}

std::optional<Path> FindPath(RuleContext& ctx, const Unit& unit, int x, int y) {
    // Both objects are kept per thread and reused. The grid is still rebuilt on each call for the
    // current player.
    static thread_local OccupancyGrid grid;
    static thread_local PathFinder finder;
    grid.Rebuild(ctx.doc, ctx.Player());
    return finder.Find(ctx.doc, grid, unit, x, y, *ctx.ticks);
}

int WalkPath(RuleContext& ctx, Unit& unit, const Path& path) {
    // A single grid, built when the walk starts, judges every cell of the path.
    OccupancyGrid grid;
    grid.Rebuild(ctx.doc, ctx.Player());
    const std::uint16_t id = unit.id;
    const bool transport = IsTransport(unit.type);
    int steps = 0;
    for (const Cell& cell : path.cells) {
        // The unit is found again by id around each step rather than kept by reference, so a step
        // that removes it ends the walk instead of touching a stale object.
        Unit* u = ctx.FindUnit(id);
        if (!u)
            break;
        const std::uint8_t bits = grid.At(cell.x, cell.y);
        const bool enterable = (bits & kCellOwnStructure) || ((bits & kCellTransport) && !transport);
        bool foreign = false;
        for (const auto& o : ctx.doc.objects)
            if (o.x == cell.x && o.y == cell.y && o.owner != ctx.Player())
                foreign = true;
        // The walk stops before a cell holding any object of another owner, or a blocked cell that
        // neither an own structure nor a boardable transport makes enterable.
        if (foreign || ((bits & kCellBlocked) && !enterable))
            break;
        const bool more = MoveStep(ctx, *u, cell.x, cell.y);
        u = ctx.FindUnit(id);
        if (!u || u->x != cell.x || u->y != cell.y)
            break;
        ++steps;
        // A false from MoveStep ends the walk after that step has been counted.
        if (!more)
            break;
    }
    // The number of completed steps, so 0 means the unit did not move.
    return steps;
}

bool GoTo(RuleContext& ctx, Unit& unit, int x, int y) {
    const auto path = FindPath(ctx, unit, x, y);
    if (!path) {
        ctx.Refuse(Verdict::Status(str::kTargetUnreachable, sound::kPinponLower));
        return false;
    }
    // For example, with 30 moves left a route may cost up to 20, and a route costing 25 is refused
    // with a status text.
    if (path->cost > unit.moves - 10) {
        ctx.Status(str::kTargetTooFar, {Num(path->cost)});
        return false;
    }
    // Succeeds only when at least one step was taken.
    return WalkPath(ctx, unit, *path) > 0;
}

} // namespace corvane
