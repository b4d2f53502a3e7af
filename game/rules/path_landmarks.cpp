// Landmark tables.
//
// A step costs what entering its cell costs, so one way and back differ only by the two ends' costs; the
// tables count every step as the cost of leaving its cell plus the cost of entering the next, which makes
// a distance the same both ways and lets one table per landmark bound the route toward and from it.
#include "game/rules/path_landmarks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <utility>

namespace corvane {
namespace {

constexpr std::uint8_t kSpecial = kCellOwnStructure | kCellTransport;

// Own structures and transports placed after the tables were drawn lower the bound by what they can save;
// past this much the tables take them in.
constexpr int kSavingBeforeRebuild = 24;

} // namespace

int PathLandmarks::Prepare(const CCorvane95Map& map, const OccupancyGrid& grid,
                           const std::array<std::uint8_t, 256>& tileCost, bool mayDraw) {
    const bool sameTerrain = width_ == map.width && height_ == map.height &&
                             wrapX_ == (map.wrapEastWest != 0) && wrapY_ == (map.wrapNorthSouth != 0) &&
                             tileCost_ == tileCost && tiles_ == map.tiles;
    if (sameTerrain) {
        // An own structure or transport makes its cell cost one move, or opens a cell the terrain closes.
        // The first lowers the bound by what it can save; the second joins the tables where it lies next
        // to a cell they step onto (a ship at a shore), and is out of reach of every route they bound
        // otherwise (a truck inland, to a ship).
        const std::uint8_t* bits = grid.Data();
        const std::size_t n = tiles_.size();
        int saving = 0;
        std::vector<std::size_t> opening;
        const auto look = [&](std::size_t j) {
            if ((bits[j] & kSpecial) == 0)
                return;
            if (cost_[j] != 0)
                saving += cost_[j] - 1;
            else if (NextToOpenCell(j))
                opening.push_back(j);
        };
        // Such cells are few: most runs of 32 cells hold none and are passed over at once.
        std::size_t i = 0;
        for (; i + 32 <= n; i += 32) {
            std::array<std::uint64_t, 4> words;
            std::memcpy(words.data(), bits + i, sizeof words);
            if (((words[0] | words[1] | words[2] | words[3]) & 0x0C0C0C0C0C0C0C0Cull) != 0)
                for (std::size_t j = i; j < i + 32; ++j)
                    look(j);
        }
        for (; i < n; ++i)
            look(i);
        if (saving > kSavingBeforeRebuild && mayDraw) {
            // Too many to allow for: the tables take each such cell at one move from now on.
            for (std::size_t j = 0; j < n; ++j)
                if ((bits[j] & kSpecial) && cost_[j] > 1)
                    Open(j);
            saving = 0;
        }
        if (saving <= kSavingBeforeRebuild && (opening.empty() || mayDraw)) {
            while (!opening.empty()) {
                const std::size_t cell = opening.back();
                opening.pop_back();
                if (cost_[cell] != 0)
                    continue;
                Open(cell);
                // A second ship beyond the first is next to an open cell now.
                for (const std::int32_t next : NeighbourCells(cell))
                    if (next >= 0 && (bits[next] & kSpecial) && cost_[static_cast<std::size_t>(next)] == 0)
                        opening.push_back(static_cast<std::size_t>(next));
            }
            return saving;
        }
    }
    if (!mayDraw)
        return -1;
    tileCost_ = tileCost;
    Rebuild(map, grid);
    return 0;
}

void PathLandmarks::Rebuild(const CCorvane95Map& map, const OccupancyGrid& grid) {
    ++rebuilds_;
    width_ = map.width;
    height_ = map.height;
    wrapX_ = map.wrapEastWest != 0;
    wrapY_ = map.wrapNorthSouth != 0;
    tiles_ = map.tiles;
    const std::size_t n = tiles_.size();
    cost_.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        cost_[i] = (grid.AtIndex(i) & kSpecial) ? 1 : tileCost_[tiles_[i]];
    distance_.assign(n * kCount, kUnreached);
    usable_ = false;

    // The first landmark lies farthest from an open cell near the middle, each next one farthest from
    // those before it: landmarks at the far ends bound routes best.
    std::size_t seed = n;
    int seedDistance = 1 << 30;
    for (std::size_t i = 0; i < n; ++i) {
        if (cost_[i] == 0)
            continue;
        const int x = static_cast<int>(i % static_cast<std::size_t>(width_));
        const int y = static_cast<int>(i / static_cast<std::size_t>(width_));
        const int d = std::max(std::abs(2 * x - width_), std::abs(2 * y - height_));
        if (d < seedDistance) {
            seed = i;
            seedDistance = d;
        }
    }
    if (seed == n)
        return;
    constexpr std::uint32_t kNone = 0xFFFFFFFF;
    const auto farthest = [n](const std::vector<std::uint32_t>& from) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < n; ++i)
            if (from[i] != kNone && (from[best] == kNone || from[i] > from[best]))
                best = i;
        return best;
    };
    std::vector<std::uint32_t> spread;
    Spread(seed, spread);
    std::size_t landmark = farthest(spread);
    std::vector<std::uint32_t> nearest(n, kNone);
    for (std::size_t l = 0; l < kCount; ++l) {
        Spread(landmark, spread);
        for (std::size_t i = 0; i < n; ++i) {
            if (spread[i] == kNone)
                continue;
            if (spread[i] >= kFar)
                return;
            distance_[i * kCount + l] = static_cast<std::uint16_t>(spread[i]);
            nearest[i] = std::min(nearest[i], spread[i]);
        }
        landmark = farthest(nearest);
    }
    usable_ = true;
}

std::array<std::int32_t, 8> PathLandmarks::NeighbourCells(std::size_t cell) const {
    const int w = width_, h = height_;
    const int x = static_cast<int>(cell % static_cast<std::size_t>(w));
    const int y = static_cast<int>(cell / static_cast<std::size_t>(w));
    std::array<std::int32_t, 8> near{};
    for (std::size_t dir = 0; dir < 8; ++dir) {
        int nx = x + kDirectionDx[dir];
        int ny = y + kDirectionDy[dir];
        near[dir] = -1;
        if (nx < 0 || nx >= w) {
            if (!wrapX_)
                continue;
            nx = nx < 0 ? w - 1 : 0;
        }
        if (ny < 0 || ny >= h) {
            if (!wrapY_)
                continue;
            ny = ny < 0 ? h - 1 : 0;
        }
        near[dir] = ny * w + nx;
    }
    return near;
}

bool PathLandmarks::NextToOpenCell(std::size_t cell) const {
    for (const std::int32_t next : NeighbourCells(cell))
        if (next >= 0 && cost_[static_cast<std::size_t>(next)] != 0)
            return true;
    return false;
}

void PathLandmarks::Open(std::size_t cell) {
    cost_[cell] = 1;
    // Distances only fall, and only outward from the cell: each landmark's are brought down from it.
    using Reached = std::pair<std::uint32_t, std::size_t>;
    std::priority_queue<Reached, std::vector<Reached>, std::greater<>> open;
    for (std::size_t l = 0; l < kCount && usable_; ++l) {
        const auto at = [&](std::size_t i) -> std::uint16_t& { return distance_[i * kCount + l]; };
        std::uint32_t best = at(cell);
        for (const std::int32_t next : NeighbourCells(cell)) {
            const auto v = static_cast<std::size_t>(next);
            if (next >= 0 && cost_[v] != 0 && at(v) != kUnreached)
                best = std::min<std::uint32_t>(best, at(v) + cost_[v] + 1u);
        }
        if (best == kUnreached)
            continue;
        // The cell's own distance falls first; every step through it costs less as well.
        open.push({best, cell});
        at(cell) = kUnreached;
        while (!open.empty() && usable_) {
            const auto [d, u] = open.top();
            open.pop();
            if (d >= at(u))
                continue;
            if (d >= kFar) {
                usable_ = false; // routes now run too far for the tables
                break;
            }
            at(u) = static_cast<std::uint16_t>(d);
            for (const std::int32_t next : NeighbourCells(u)) {
                const auto v = static_cast<std::size_t>(next);
                if (next >= 0 && cost_[v] != 0 && d + cost_[u] + cost_[v] < at(v))
                    open.push({d + cost_[u] + cost_[v], v});
            }
        }
        open = {};
    }
}

void PathLandmarks::Spread(std::size_t from, std::vector<std::uint32_t>& spread) const {
    const std::size_t n = tiles_.size();
    const int w = width_, h = height_;
    spread.assign(n, 0xFFFFFFFF);
    std::array<std::vector<std::uint32_t>, 8> ring;
    // Each open cell with its column and row above its index, so nothing is divided out.
    const auto entry = [](std::size_t i, int x, int y) {
        return static_cast<std::uint32_t>(i) | static_cast<std::uint32_t>(x) << 16 |
               static_cast<std::uint32_t>(y) << 24;
    };
    std::array<std::ptrdiff_t, 8> offset{};
    for (std::size_t d = 0; d < 8; ++d)
        offset[d] = kDirectionDy[d] * w + kDirectionDx[d];
    spread[from] = 0;
    ring[0].push_back(entry(from, static_cast<int>(from % static_cast<std::size_t>(w)),
                            static_cast<int>(from / static_cast<std::size_t>(w))));
    std::size_t open = 1;
    const auto reach = [&](std::size_t v, int x, int y, std::uint32_t leave) {
        if (cost_[v] == 0)
            return;
        const std::uint32_t reached = leave + cost_[v];
        if (reached < spread[v]) {
            spread[v] = reached;
            ring[reached & 7].push_back(entry(v, x, y));
            ++open;
        }
    };
    // A step costs two to six, so eight buckets by distance hold every open cell.
    for (std::uint32_t d = 0; open > 0; ++d) {
        auto& bucket = ring[d & 7];
        while (!bucket.empty()) {
            const std::uint32_t e = bucket.back();
            bucket.pop_back();
            --open;
            const std::size_t u = e & 0xFFFF;
            if (spread[u] != d)
                continue;
            const int x = static_cast<int>((e >> 16) & 0xFF), y = static_cast<int>(e >> 24);
            const std::uint32_t leave = d + cost_[u];
            if (x > 0 && x < w - 1 && y > 0 && y < h - 1) {
                for (std::size_t dir = 0; dir < 8; ++dir)
                    reach(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(u) + offset[dir]),
                          x + kDirectionDx[dir], y + kDirectionDy[dir], leave);
                continue;
            }
            // On the edge: the neighbours across a joined edge, none across an open one.
            for (const std::int32_t next : NeighbourCells(u))
                if (next >= 0)
                    reach(static_cast<std::size_t>(next), next % w, next / w, leave);
        }
    }
}

} // namespace corvane
