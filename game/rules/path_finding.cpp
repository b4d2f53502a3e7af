// Path search.
//
// The search runs from the unit to the target and always finds a cheapest route: every step costs at
// least one move and the distance in cells never shrinks by more than one per step, so that distance
// is a safe estimate and the first time the target leaves the open list its route is the cheapest.
// Open cells sit in a ring of buckets by estimated total cost; a step raises that total by at most
// four, so eight buckets hold every open cell and no heap is needed.
#include "game/rules/path_finding.h"

#include <algorithm>
#include <cstdlib>

namespace corvane {
namespace {

constexpr std::size_t kRing = 8;

} // namespace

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

namespace {

// What entering a cell costs by its grid bits and its tile's cost; 0 where the unit cannot go by route.
inline int EnterCostOf(std::uint8_t bits, int tileCost, bool transport) {
    if (bits & kCellOwnStructure)
        return 1;
    if (bits & kCellTransport)
        return transport ? 0 : 1;
    if (bits & kCellBlocked)
        return 0;
    return tileCost;
}

inline int EnterCost(const OccupancyGrid& grid, const std::vector<TileCode>& tiles,
                     const std::array<std::uint8_t, 256>& tileCost, bool transport, std::size_t i) {
    return EnterCostOf(grid.AtIndex(i), tileCost[tiles[i]], transport);
}

// Offsets from the direction toward the target, farthest first.
constexpr std::array<int, 8> kPushOrder = {4, 3, 5, 2, 6, 1, 7, 0};

// The direction of a step (dx, dy), each -1, 0 or 1; 0 for no step at all.
constexpr std::array<std::uint8_t, 9> kDirectionOfStep = [] {
    std::array<std::uint8_t, 9> table{};
    for (int d = 0; d < 8; ++d)
        table[static_cast<std::size_t>((kDirectionDy[static_cast<std::size_t>(d)] + 1) * 3 +
                                       kDirectionDx[static_cast<std::size_t>(d)] + 1)] =
            static_cast<std::uint8_t>(d);
    return table;
}();

// A target walled in on a small island or behind enemy zones is found out by flooding back from it;
// the flood gives up after this many cells and leaves the answer to the search.
constexpr std::size_t kFloodBudget = 2048;

// An open cell as the buckets hold it: its index and both coordinates, so nothing is divided out.
constexpr std::uint32_t Entry(std::size_t i, int x, int y) {
    return static_cast<std::uint32_t>(i) | static_cast<std::uint32_t>(x) << 16 |
           static_cast<std::uint32_t>(y) << 24;
}

} // namespace

// Per axis and search: where one step leads (-1 off an edge that is not joined), how far the target is
// and which way it lies (across a joined edge when that is shorter).
void PathFinder::PrepareAxes(const CCorvane95Map& map, int targetX, int targetY) {
    const auto prepare = [](Axis& axis, int size, bool wraps, int target) {
        for (auto& step : axis.step)
            step.fill(-1);
        for (int v = 0; v < size; ++v) {
            const auto at = static_cast<std::size_t>(v);
            axis.step[0][at] = static_cast<std::int16_t>(v > 0 ? v - 1 : wraps ? size - 1 : -1);
            axis.step[1][at] = static_cast<std::int16_t>(v);
            axis.step[2][at] = static_cast<std::int16_t>(v < size - 1 ? v + 1 : wraps ? 0 : -1);
            axis.distance[at] = static_cast<std::int16_t>(AxisDistance(v, target, size, wraps));
            int d = target - v;
            if (wraps && 2 * std::abs(d) > size)
                d -= d > 0 ? size : -size;
            axis.toward[at] = static_cast<std::int8_t>((d > 0) - (d < 0));
        }
    };
    prepare(x_, map.width, map.wrapEastWest != 0, targetX);
    prepare(y_, map.height, map.wrapNorthSouth != 0, targetY);
    rowStart_.resize(map.height);
    for (int y = 0; y < map.height; ++y)
        rowStart_[static_cast<std::size_t>(y)] = y * map.width;
}

bool PathFinder::ProvedUnreachable(const CCorvane95Map& map, const OccupancyGrid& grid, std::size_t start,
                                   std::size_t target) {
    const int w = map.width;
    const std::uint32_t mark = generation_ - 2;
    flood_.clear();
    flood_.push_back(static_cast<std::int32_t>(target));
    nodes_[target].stamp = mark;
    for (std::size_t head = 0; head < flood_.size(); ++head) {
        if (flood_.size() > kFloodBudget)
            return false;
        const auto v = static_cast<std::size_t>(flood_[head]);
        const bool zoneV = grid.AtIndex(v) & kCellEnemyZone;
        const auto x = static_cast<std::size_t>(v % static_cast<std::size_t>(w));
        const auto y = static_cast<std::size_t>(v / static_cast<std::size_t>(w));
        for (int d = 0; d < 8; ++d) {
            const int nx =
                x_.step[static_cast<std::size_t>(kDirectionDx[static_cast<std::size_t>(d)] + 1)][x];
            const int ny =
                y_.step[static_cast<std::size_t>(kDirectionDy[static_cast<std::size_t>(d)] + 1)][y];
            if (nx < 0 || ny < 0)
                continue;
            const auto u = static_cast<std::size_t>(rowStart_[static_cast<std::size_t>(ny)] + nx);
            const bool bothZones = zoneV && (grid.AtIndex(u) & kCellEnemyZone);
            if (u == start) {
                if (!bothZones)
                    return false;
                continue;
            }
            if (nodes_[u].stamp == mark || bothZones ||
                EnterCost(grid, map.tiles, tileCost_, transport_, u) == 0)
                continue;
            nodes_[u].stamp = mark;
            flood_.push_back(static_cast<std::int32_t>(u));
        }
    }
    return true;
}

std::optional<Path> PathFinder::Find(const CCorvane95Map& map, const OccupancyGrid& grid, const Unit& unit,
                                     int targetX, int targetY, TickSource& ticks) {
    stats_ = {};
    const int w = map.width, h = map.height;
    if (w == 0 || h == 0 || grid.Width() != w || grid.Height() != h || targetX < 0 || targetY < 0 ||
        targetX >= w || targetY >= h || unit.x >= w || unit.y >= h)
        return std::nullopt;
    if (unit.x == targetX && unit.y == targetY)
        return std::nullopt;
    const std::size_t n = static_cast<std::size_t>(w) * h;
    if (nodes_.size() != n) {
        nodes_.assign(n, Node{});
        generation_ = 0;
    }
    for (auto& b : buckets_)
        b.clear();
    // Three stamps per search: flooded back from the target, seen (cost valid), closed.
    if (generation_ > 0xFFFFFFF0u) {
        std::fill(nodes_.begin(), nodes_.end(), Node{});
        generation_ = 0;
    }
    generation_ += 3;
    const std::uint32_t seen = generation_ - 1, closed = generation_;

    const int type = unit.type;
    transport_ = IsTransport(type);
    for (int t = 0; t < 256; ++t)
        tileCost_[static_cast<std::size_t>(t)] =
            static_cast<std::uint8_t>(RouteCost(type, TerrainClassOfTile(static_cast<TileCode>(t))));
    PrepareAxes(map, targetX, targetY);
    const auto estimate = [this](std::size_t x, std::size_t y) {
        return std::max(x_.distance[x], y_.distance[y]);
    };
    const std::size_t target = static_cast<std::size_t>(targetY) * w + targetX;
    const std::size_t start = static_cast<std::size_t>(unit.y) * w + unit.x;
    if (EnterCost(grid, map.tiles, tileCost_, transport_, target) == 0 ||
        ProvedUnreachable(map, grid, start, target))
        return std::nullopt;

    nodes_[start].stamp = seen;
    nodes_[start].cost = 0;
    nodes_[start].parent = -1;
    int fMin = estimate(unit.x, unit.y);
    buckets_[static_cast<std::size_t>(fMin) % kRing].push_back(Entry(start, unit.x, unit.y));
    std::size_t open = 1;
    const std::uint64_t began = ticks.Milliseconds();
    const std::uint8_t* bits = grid.Data();
    const TileCode* tiles = map.tiles.data();

    while (open > 0) {
        auto* bucket = &buckets_[static_cast<std::size_t>(fMin) % kRing];
        while (bucket->empty()) {
            ++fMin;
            bucket = &buckets_[static_cast<std::size_t>(fMin) % kRing];
        }
        const std::uint32_t entry = bucket->back();
        bucket->pop_back();
        --open;
        const std::size_t i = entry & 0xFFFF;
        const std::size_t x = (entry >> 16) & 0xFF, y = entry >> 24;
        Node& here = nodes_[i];
        if (here.stamp == closed)
            continue;
        if (here.cost + estimate(x, y) != fMin)
            continue; // a stale entry: the cell was reached more cheaply since
        here.stamp = closed;
        if (i == target) {
            Path path;
            path.cost = here.cost;
            for (auto c = static_cast<std::int32_t>(i); c != static_cast<std::int32_t>(start);
                 c = nodes_[static_cast<std::size_t>(c)].parent)
                path.cells.push_back({static_cast<std::uint8_t>(c % w), static_cast<std::uint8_t>(c / w)});
            std::reverse(path.cells.begin(), path.cells.end());
            return path;
        }
        if ((stats_.expanded++ & 1023) == 0 && ticks.Milliseconds() - began >= kPathTimeLimitMs) {
            stats_.timedOut = true;
            return std::nullopt;
        }
        const bool zoneHere = bits[i] & kCellEnemyZone;
        // Among equally cheap routes the straightest looks right to a player: the neighbour toward the
        // target is pushed last, so it leaves its bucket first.
        const int toward =
            kDirectionOfStep[static_cast<std::size_t>((y_.toward[y] + 1) * 3 + x_.toward[x] + 1)];
        const std::int32_t cost = here.cost;
        for (const int offset : kPushOrder) {
            const auto d = static_cast<std::size_t>((toward + offset) & 7);
            const int nx = x_.step[static_cast<std::size_t>(kDirectionDx[d] + 1)][x];
            const int ny = y_.step[static_cast<std::size_t>(kDirectionDy[d] + 1)][y];
            if (nx < 0 || ny < 0)
                continue;
            const auto ni = static_cast<std::size_t>(rowStart_[static_cast<std::size_t>(ny)] + nx);
            Node& next = nodes_[ni];
            if (next.stamp == closed)
                continue;
            const std::uint8_t nbits = bits[ni];
            // No route runs from one enemy zone straight into another.
            if (zoneHere && (nbits & kCellEnemyZone))
                continue;
            const int step = EnterCostOf(nbits, tileCost_[tiles[ni]], transport_);
            if (step == 0)
                continue;
            const std::int32_t g = cost + step;
            if (next.stamp == seen && g >= next.cost)
                continue;
            next.stamp = seen;
            next.cost = g;
            next.parent = static_cast<std::int32_t>(i);
            buckets_[static_cast<std::size_t>(
                         g + estimate(static_cast<std::size_t>(nx), static_cast<std::size_t>(ny))) %
                     kRing]
                .push_back(Entry(ni, nx, ny));
            ++open;
        }
    }
    return std::nullopt;
}

std::optional<Path> FindPath(const CCorvane95Doc& doc, int player, const Unit& unit, int x, int y,
                             TickSource& ticks) {
    static thread_local OccupancyGrid grid;
    static thread_local PathFinder finder;
    grid.Rebuild(doc, player);
    return finder.Find(doc, grid, unit, x, y, ticks);
}

} // namespace corvane
