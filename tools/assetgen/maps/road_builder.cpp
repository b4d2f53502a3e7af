// Road laying: pairs of nearby city sites are joined, nearest first and networks before loops, along
// routes found by A* over cells, heading and the length of the current bridge.
#include "road_builder.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <queue>

namespace assetgen::maps {
namespace {

using corvane::CCorvane95Map;
using corvane::TileCode;

// The search carries the current water run in its state and rejects a sixth water cell in a row.
constexpr int kMaxBridge = 5; // water cells in one bridge
constexpr int kMaxRoad = 18;  // straight-line length of a road between two sites
constexpr int kMargin = 10;   // how far a route may stray outside the box of its two sites
// The heading of the first step, from which every direction is allowed.
constexpr int kNoHeading = 4;
// A direction's index here is the heading stored in a search state.
constexpr int kStep[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}; // east, south, west, north

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

// What a road may do on a cell so that its piece keeps the ground's picture.
enum class Way : std::uint8_t { Blocked, Any, EastWest, NorthSouth, Water };

Way WayOf(TileCode t) {
    for (TileCode g : corvane::kGrassTiles)
        if (t == g)
            return Way::Any;
    // Any code not listed, after the grass tiles, is Blocked.
    switch (t) {
    case 4:
    case 5:
    case 63:
    case 77:
        return Way::Any;
    // Edges with the other ground to the east or west: forest, desert, snow, and coast.
    case 2:
    case 3:
    case 64:
    case 65:
    case 80:
    case 81:
    case 52:
    case 53:
        return Way::EastWest;
    // ... and to the north or south.
    case 14:
    case 15:
    case 68:
    case 69:
    case 78:
    case 79:
    case 58:
    case 59:
        return Way::NorthSouth;
    case 60:
    case 62:
        return Way::Water;
    default:
        return Way::Blocked;
    }
}

// Water costs 3, an edge 1.2, the four listed plain codes 1.4, and other Any cells 1.0; a two-cell
// crossing (6) therefore loses to a grass detour of up to five cells.
double CostOf(Way w, TileCode t) {
    if (w == Way::Water)
        return 3.0;
    if (w != Way::Any)
        return 1.2;
    return (t == 4 || t == 5 || t == 63 || t == 77) ? 1.4 : 1.0;
}

bool Fits(Way w, int dir) {
    const bool eastWest = dir == 0 || dir == 2;
    // EastWest cells allow only directions 0 and 2, NorthSouth cells only 1 and 3; Any and Water
    // allow all four.
    return !(w == Way::EastWest && !eastWest) && !(w == Way::NorthSouth && eastWest);
}

class RoadPlanner {
public:
    explicit RoadPlanner(CCorvane95Map& map)
        : map_(map), w_(map.width), h_(map.height), nearRoad_(map.tiles.size()) {
        // Existing roads, bridges and paths and their four neighbours are marked, so new routes
        // keep a clear cell between themselves and older ones.
        for (int i = 0; i < w_ * h_; ++i)
            if (IsWay(map.tiles[At(i)]))
                MarkRoad(i);
    }

    // The route from a side of site a to a side of site b, or empty.
    std::vector<int> Route(int a, int b) const {
        const int ax = a % w_, ay = a / w_, bx = b % w_, by = b / w_;
        // The box is clamped to the map, so a route never crosses the map's edge, even on a
        // wrapping map.
        const int x0 = std::max(0, std::min(ax, bx) - kMargin),
                  x1 = std::min(w_ - 1, std::max(ax, bx) + kMargin);
        const int y0 = std::max(0, std::min(ay, by) - kMargin),
                  y1 = std::min(h_ - 1, std::max(ay, by) + kMargin);
        const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
        auto state = [&](int x, int y, int heading, int run) {
            // For example, with bw 10, cell (3,2) in the box is 23; heading 1 and run 0 give
            // (23*5+1)*6+0 = 696, and the decoding below recovers run 0, heading 1, cell 23.
            return (((y - y0) * bw + (x - x0)) * 5 + heading) * (kMaxBridge + 1) + run;
        };
        const std::size_t states = std::size_t(bw) * bh * 5 * (kMaxBridge + 1);
        std::vector<float> best(states, 1e30f);
        std::vector<int> from(states, -1);
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        // The goal is any cell next to b, hence the −1: a cell three steps from b is guessed at 2,
        // which no path beats, since every step costs at least 1.
        auto guess = [&](int x, int y) { return float(std::abs(x - bx) + std::abs(y - by) - 1); };
        auto usable = [&](int x, int y) {
            return x >= x0 && x <= x1 && y >= y0 && y <= y1 && !nearRoad_[At(y * w_ + x)];
        };
        // Start states are a's land neighbours with no heading, so the first move may go anywhere;
        // the sites themselves never join the path.
        for (auto [dx, dy] : kStep) {
            const int x = ax + dx, y = ay + dy;
            if (!usable(x, y))
                continue;
            const TileCode t = map_.TileAt(x, y);
            const Way way = WayOf(t);
            if (way == Way::Blocked || way == Way::Water)
                continue;
            const int s = state(x, y, kNoHeading, 0);
            best[At(s)] = float(CostOf(way, t));
            open.emplace(best[At(s)] + guess(x, y), s);
        }
        int goal = -1;
        while (!open.empty() && goal < 0) {
            const auto [f, s] = open.top();
            open.pop();
            const int run = s % (kMaxBridge + 1), heading = (s / (kMaxBridge + 1)) % 5;
            const int cell = s / (kMaxBridge + 1) / 5, x = x0 + cell % bw, y = y0 + cell / bw;
            // Skips queue entries left behind after a cheaper way to the same state was found.
            if (f > best[At(s)] + guess(x, y) + 1e-4f)
                continue;
            const Way here = WayOf(map_.TileAt(x, y));
            // A goal cell must lie next to b with run 0, that is, on land, never mid-bridge.
            if (run == 0 && std::abs(x - bx) + std::abs(y - by) == 1) {
                goal = s;
                break;
            }
            for (int d = 0; d < 4; ++d) {
                // On an edge or water cell the route must go on straight; only Any cells allow
                // turning.
                if (here != Way::Any && heading != kNoHeading && d != heading)
                    continue; // no turning on an edge or a bridge
                if (!Fits(here, d))
                    continue;
                const int nx = x + kStep[d][0], ny = y + kStep[d][1];
                if (!usable(nx, ny))
                    continue;
                const TileCode t = map_.TileAt(nx, ny);
                const Way next = WayOf(t);
                // Fits is tested for both the cell left and the cell entered, so an edge is
                // crossed only along its allowed axis.
                if (next == Way::Blocked || !Fits(next, d))
                    continue;
                // For example, five water cells give runs 1 to 5; a sixth would make 6 and is
                // rejected, and landing resets the run to 0.
                const int nextRun = next == Way::Water ? run + 1 : 0;
                if (nextRun > kMaxBridge)
                    continue;
                // The turn penalty of 0.8 discourages zigzags that cost the same as a straight
                // line.
                const double turn = (heading != kNoHeading && d != heading) ? 0.8 : 0.0;
                const int ns = state(nx, ny, d, nextRun);
                const float g = best[At(s)] + float(CostOf(next, t) + turn);
                if (g < best[At(ns)]) {
                    best[At(ns)] = g;
                    from[At(ns)] = s;
                    open.emplace(g + guess(nx, ny), ns);
                }
            }
        }
        std::vector<int> path;
        // Follows `from` back from the goal; when no goal is found, `goal` stays −1 and the path
        // is empty.
        for (int s = goal; s >= 0; s = from[At(s)]) {
            const int cell = s / (kMaxBridge + 1) / 5;
            path.push_back((y0 + cell / bw) * w_ + x0 + cell % bw);
        }
        std::reverse(path.begin(), path.end());
        return path;
    }

    // A route that touches itself away from its own steps would fit junction pieces onto its edges.
    bool Clean(const std::vector<int>& path) const {
        for (std::size_t i = 0; i < path.size(); ++i) {
            // Starting at i+2 skips consecutive steps. A U-turn such as (0,0),(1,0),(1,1),(0,1)
            // fails because its first and last cells touch.
            for (std::size_t j = i + 2; j < path.size(); ++j) {
                const int dx = std::abs(path[i] % w_ - path[j] % w_),
                          dy = std::abs(path[i] / w_ - path[j] / w_);
                if (dx + dy <= 1)
                    return false;
            }
        }
        return true;
    }

    void Lay(const std::vector<int>& path) {
        for (int c : path) {
            // Marking as it goes makes later routes from the same planner keep clear of this one.
            map_.PaveRoad(c % w_, c / w_);
            MarkRoad(c);
        }
    }

private:
    static bool IsWay(TileCode t) {
        const auto c = corvane::TerrainClassOfTile(t);
        return c == corvane::TerrainClass::Road || c == corvane::TerrainClass::Bridge ||
               c == corvane::TerrainClass::Path;
    }

    void MarkRoad(int c) {
        nearRoad_[At(c)] = true;
        for (auto [dx, dy] : kStep) {
            const int x = c % w_ + dx, y = c / w_ + dy;
            if (x >= 0 && y >= 0 && x < w_ && y < h_)
                nearRoad_[At(y * w_ + x)] = true;
        }
    }

    CCorvane95Map& map_;
    int w_, h_;
    std::vector<bool> nearRoad_;
};

int Root(std::vector<int>& parent, int i) {
    // Path halving: each step points the cell at its grandparent, which keeps later lookups short.
    while (parent[At(i)] != i)
        i = parent[At(i)] = parent[At(parent[At(i)])];
    return i;
}

} // namespace

RoadResult LayRoads(CCorvane95Map& map, const std::vector<int>& sites, int count) {
    const int w = map.width;
    struct Pair {
        double length;
        int a, b;
    };
    std::vector<Pair> pairs;
    // Each site offers its three nearest neighbours within 18 cells (straight line, no wrap).
    // Pairs store the smaller index first, so the same pair seen from both ends comes out
    // identical.
    for (std::size_t i = 0; i < sites.size(); ++i) {
        std::vector<Pair> near;
        for (std::size_t j = 0; j < sites.size(); ++j) {
            if (i == j)
                continue;
            const double dx = sites[i] % w - sites[j] % w, dy = sites[i] / w - sites[j] / w;
            const double length = std::sqrt(dx * dx + dy * dy);
            if (length <= kMaxRoad)
                near.push_back({length, int(std::min(i, j)), int(std::max(i, j))});
        }
        std::stable_sort(near.begin(), near.end(), [](auto& p, auto& q) { return p.length < q.length; });
        for (std::size_t k = 0; k < near.size() && k < 3; ++k)
            pairs.push_back(near[k]);
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](auto& p, auto& q) {
        // Sorting by length, then by indices, puts duplicates next to each other for unique and
        // leaves shortest first.
        return p.length != q.length ? p.length < q.length : (p.a != q.a ? p.a < q.a : p.b < q.b);
    });
    pairs.erase(
        std::unique(pairs.begin(), pairs.end(), [](auto& p, auto& q) { return p.a == q.a && p.b == q.b; }),
        pairs.end());

    RoadPlanner planner(map);
    std::vector<int> parent(sites.size());
    std::iota(parent.begin(), parent.end(), 0);
    // `done` marks every pair tried, even failed ones, so round 1 never retries a failure from
    // round 0.
    std::vector<bool> done(pairs.size(), false);
    RoadResult result;
    // First join separate networks, then close loops with what is left.
    for (int round = 0; round < 2 && result.roads < count; ++round) {
        for (std::size_t k = 0; k < pairs.size() && result.roads < count; ++k) {
            const auto& p = pairs[k];
            // Round 0 skips pairs already joined, like Kruskal's algorithm; round 1 lays the rest
            // as loops.
            if (done[k] || (round == 0 && Root(parent, p.a) == Root(parent, p.b)))
                continue;
            done[k] = true;
            const auto path = planner.Route(sites[At(p.a)], sites[At(p.b)]);
            // A pair whose route is missing or touches itself stays unjoined and lays no road.
            if (path.empty() || !planner.Clean(path))
                continue;
            planner.Lay(path);
            parent[At(Root(parent, p.a))] = Root(parent, p.b);
            ++result.roads;
        }
    }
    // Counts every bridge cell on the map, including any laid before this call.
    for (TileCode t : map.tiles)
        result.bridgeCells += corvane::TerrainClassOfTile(t) == corvane::TerrainClass::Bridge ? 1 : 0;
    return result;
}

} // namespace assetgen::maps
