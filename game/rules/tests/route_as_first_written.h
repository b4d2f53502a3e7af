// The route search as it was first written: the reference whose choice of route every faster search
// must keep, cell for cell, for the paths players already know.
#pragma once

#include "game/rules/path_finding.h"
#include "game/rules/rule_support.h"

#include <algorithm>
#include <cstdlib>

namespace corvane::test {

// What entering a cell costs by its grid bits and its tile; 0 where the unit cannot go by route.
inline int EnterCost(const OccupancyGrid& grid, const std::vector<TileCode>& tiles,
                     const std::array<std::uint8_t, 256>& tileCost, bool transport, std::size_t i) {
    const std::uint8_t bits = grid.AtIndex(i);
    if (bits & kCellOwnStructure)
        return 1;
    if (bits & kCellTransport)
        return transport ? 0 : 1;
    if (bits & kCellBlocked)
        return 0;
    return tileCost[tiles[i]];
}

// The cell a direction leads to, or -1 off a non-joined edge.
inline std::int64_t Neighbour(int x, int y, int d, int w, int h, bool wrapX, bool wrapY) {
    int nx = x + kDirectionDx[static_cast<std::size_t>(d)];
    int ny = y + kDirectionDy[static_cast<std::size_t>(d)];
    if (nx < 0 || nx >= w) {
        if (!wrapX)
            return -1;
        nx = (nx + w) % w;
    }
    if (ny < 0 || ny >= h) {
        if (!wrapY)
            return -1;
        ny = (ny + h) % h;
    }
    return static_cast<std::int64_t>(ny) * w + nx;
}

// Offsets from the direction toward the target, farthest first.
constexpr std::array<int, 8> kPushOrder = {4, 3, 5, 2, 6, 1, 7, 0};

// The direction that points from (x, y) toward the target (across a joined edge when that is shorter).
inline int TowardDirection(int x, int y, int tx, int ty, int w, int h, bool wrapX, bool wrapY) {
    auto delta = [](int from, int to, int size, bool wraps) {
        int d = to - from;
        if (wraps && 2 * std::abs(d) > size)
            d -= d > 0 ? size : -size;
        return (d > 0) - (d < 0);
    };
    const int dx = delta(x, tx, w, wrapX), dy = delta(y, ty, h, wrapY);
    for (int d = 0; d < 8; ++d)
        if (kDirectionDx[static_cast<std::size_t>(d)] == dx &&
            kDirectionDy[static_cast<std::size_t>(d)] == dy)
            return d;
    return 0;
}

// A target walled in on a small island or behind enemy zones is found out by flooding back from it;
// the flood gives up after this many cells and leaves the answer to the search.
constexpr std::size_t kFloodBudget = 2048;

class RouteAsFirstWritten {
public:
    const PathSearchStats& Stats() const { return stats_; }

    bool ProvedUnreachable(const CCorvane95Map& map, const OccupancyGrid& grid, std::size_t start,
                           std::size_t target) {
        const int w = map.width, h = map.height;
        const std::uint32_t mark = generation_ - 2;
        flood_.clear();
        flood_.push_back(static_cast<std::int32_t>(target));
        nodes_[target].stamp = mark;
        for (std::size_t head = 0; head < flood_.size(); ++head) {
            if (flood_.size() > kFloodBudget)
                return false;
            const auto v = static_cast<std::size_t>(flood_[head]);
            const bool zoneV = grid.AtIndex(v) & kCellEnemyZone;
            const int x = static_cast<int>(v % w), y = static_cast<int>(v / w);
            for (int d = 0; d < 8; ++d) {
                const auto n = Neighbour(x, y, d, w, h, map.wrapEastWest, map.wrapNorthSouth);
                if (n < 0)
                    continue;
                const auto u = static_cast<std::size_t>(n);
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

    std::optional<Path> Find(const CCorvane95Map& map, const OccupancyGrid& grid, const Unit& unit,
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
        if (buckets_.size() != kRing)
            buckets_.assign(kRing, {});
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
        const bool wrapX = map.wrapEastWest, wrapY = map.wrapNorthSouth;
        auto estimate = [&](int x, int y) {
            return std::max(AxisDistance(x, targetX, w, wrapX), AxisDistance(y, targetY, h, wrapY));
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
            if (nodes_[i].stamp == closed)
                continue;
            const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
            if (nodes_[i].cost + estimate(x, y) != fMin)
                continue; // a stale entry: the cell was reached more cheaply since
            nodes_[i].stamp = closed;
            if (i == target) {
                Path path;
                path.cost = nodes_[i].cost;
                for (auto c = static_cast<std::int32_t>(i); c != static_cast<std::int32_t>(start);
                     c = nodes_[c].parent)
                    path.cells.push_back(
                        {static_cast<std::uint8_t>(c % w), static_cast<std::uint8_t>(c / w)});
                std::reverse(path.cells.begin(), path.cells.end());
                return path;
            }
            if ((stats_.expanded++ & 1023) == 0 && ticks.Milliseconds() - began >= kPathTimeLimitMs) {
                stats_.timedOut = true;
                return std::nullopt;
            }
            const bool zoneHere = grid.AtIndex(i) & kCellEnemyZone;
            // Among equally cheap routes the straightest looks right to a player: the neighbour toward the
            // target is pushed last, so it leaves its bucket first.
            const int toward = TowardDirection(x, y, targetX, targetY, w, h, wrapX, wrapY);
            for (int k = 0; k < 8; ++k) {
                const int d = (toward + kPushOrder[static_cast<std::size_t>(k)]) & 7;
                int nx = x + kDirectionDx[static_cast<std::size_t>(d)];
                int ny = y + kDirectionDy[static_cast<std::size_t>(d)];
                if (nx < 0 || nx >= w) {
                    if (!wrapX)
                        continue;
                    nx = nx < 0 ? w - 1 : 0;
                }
                if (ny < 0 || ny >= h) {
                    if (!wrapY)
                        continue;
                    ny = ny < 0 ? h - 1 : 0;
                }
                const std::size_t ni = static_cast<std::size_t>(ny) * w + nx;
                if (nodes_[ni].stamp == closed)
                    continue;
                // No route runs from one enemy zone straight into another.
                if (zoneHere && (grid.AtIndex(ni) & kCellEnemyZone))
                    continue;
                const int step = EnterCost(grid, map.tiles, tileCost_, transport_, ni);
                if (step == 0)
                    continue;
                const std::int32_t g = nodes_[i].cost + step;
                if (nodes_[ni].stamp == seen && g >= nodes_[ni].cost)
                    continue;
                nodes_[ni].stamp = seen;
                nodes_[ni].cost = g;
                nodes_[ni].parent = static_cast<std::int32_t>(i);
                buckets_[static_cast<std::size_t>(g + estimate(nx, ny)) % kRing].push_back(
                    static_cast<std::int32_t>(ni));
                ++open;
            }
        }
        return std::nullopt;
    }

private:
    static constexpr std::size_t kRing = 8;
    std::array<std::uint8_t, 256> tileCost_{};
    bool transport_ = false;
    std::vector<std::int32_t> flood_;
    struct Node {
        std::uint32_t stamp = 0;
        std::int32_t cost = 0;
        std::int32_t parent = -1;
    };
    std::vector<Node> nodes_;
    std::vector<std::vector<std::int32_t>> buckets_;
    std::uint32_t generation_ = 0;
    PathSearchStats stats_;
};

} // namespace corvane::test
