// Routes: cheapest costs against a plain reference search, lakes, wrapping edges, enemy zones,
// transports and the time guard.
#include "game/testing/rules_game.h"

#include "game/rules/path_finding.h"

#include <gtest/gtest.h>

#include <queue>
#include <random>

namespace corvane {
namespace {

using test::RulesGame;

// What a step onto a cell costs the unit under the grid; 0 where it may not step.
int StepCost(const CCorvane95Map& map, const OccupancyGrid& grid, const Unit& unit, int x, int y) {
    const auto bits = grid.At(x, y);
    if (bits & kCellOwnStructure)
        return 1;
    if (bits & kCellTransport)
        return IsTransport(unit.type) ? 0 : 1;
    if (bits & kCellBlocked)
        return 0;
    return RouteCost(unit.type, map.TerrainClassAt(x, y));
}

// The rules written out as plainly as possible: Dijkstra over (cell) with the grid's costs. The cheapest
// cost from the unit to every cell, 1 << 30 where none.
std::vector<int> ReferenceCosts(const CCorvane95Map& map, const OccupancyGrid& grid, const Unit& unit) {
    const int w = map.width, h = map.height;
    auto cost = [&](int x, int y) { return StepCost(map, grid, unit, x, y); };
    std::vector<int> dist(static_cast<std::size_t>(w * h), 1 << 30);
    using Item = std::pair<int, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[static_cast<std::size_t>(unit.y * w + unit.x)] = 0;
    open.push({0, unit.y * w + unit.x});
    while (!open.empty()) {
        auto [d, i] = open.top();
        open.pop();
        if (d != dist[static_cast<std::size_t>(i)])
            continue;
        const int x = i % w, y = i / w;
        for (int dir = 0; dir < 8; ++dir) {
            auto s = map.StepCell(x, y, dir);
            if (!s.ok)
                continue;
            const int c = cost(s.x, s.y);
            if (c == 0 || ((grid.At(x, y) & kCellEnemyZone) && (grid.At(s.x, s.y) & kCellEnemyZone)))
                continue;
            const int n = s.y * w + s.x;
            if (d + c < dist[static_cast<std::size_t>(n)]) {
                dist[static_cast<std::size_t>(n)] = d + c;
                open.push({d + c, n});
            }
        }
    }
    return dist;
}

// The reference's cost of a route to a cell; -1 where none runs.
int ReferenceCost(const std::vector<int>& costs, const CCorvane95Map& map, const Unit& unit, int tx, int ty) {
    const int d = costs[static_cast<std::size_t>(ty * map.width + tx)];
    return d == (1 << 30) || (tx == unit.x && ty == unit.y) ? -1 : d;
}
int ReferenceCost(const CCorvane95Map& map, const OccupancyGrid& grid, const Unit& unit, int tx, int ty) {
    return ReferenceCost(ReferenceCosts(map, grid, unit), map, unit, tx, ty);
}

// The route of player 0's unit with a clock that never runs out.
std::optional<Path> Route(const RulesGame& g, const Unit& unit, int x, int y) {
    SteadyTicks ticks;
    return FindPath(g.doc, 0, unit, x, y, ticks);
}

class FixedTicks final : public TickSource {
public:
    std::uint64_t Milliseconds() override { return now += step; }
    std::uint64_t now = 0;
    std::uint64_t step = 0;
};

// Checks that a route is walkable under the grid step by step, ends at the target and costs what it says.
void ExpectValidRoute(const CCorvane95Map& map, const OccupancyGrid& grid, const Unit& unit, int tx, int ty,
                      const Path& path) {
    ASSERT_FALSE(path.cells.empty());
    EXPECT_EQ(path.cells.back(), (Cell{static_cast<std::uint8_t>(tx), static_cast<std::uint8_t>(ty)}));
    int x = unit.x, y = unit.y, total = 0;
    for (const Cell& c : path.cells) {
        bool neighbour = false;
        for (int d = 0; d < 8; ++d) {
            auto s = map.StepCell(x, y, d);
            neighbour = neighbour || (s.ok && s.x == c.x && s.y == c.y);
        }
        ASSERT_TRUE(neighbour) << "a jump to " << int{c.x} << "," << int{c.y};
        ASSERT_FALSE((grid.At(x, y) & kCellEnemyZone) && (grid.At(c.x, c.y) & kCellEnemyZone))
            << "from one enemy zone into another at " << int{c.x} << "," << int{c.y};
        const int step = StepCost(map, grid, unit, c.x, c.y);
        ASSERT_NE(step, 0) << "onto a cell the unit may not enter at " << int{c.x} << "," << int{c.y};
        total += step;
        x = c.x;
        y = c.y;
    }
    EXPECT_EQ(total, path.cost);
}

// The search's answer against the reference (its costs from the unit when given): the same cost, or none
// for both, and a walkable route.
void ExpectCheapest(PathFinder& finder, const CCorvane95Map& map, const OccupancyGrid& grid, const Unit& unit,
                    int tx, int ty, const std::vector<int>& reference = {}) {
    SteadyTicks ticks;
    const int expected = reference.empty() ? ReferenceCost(map, grid, unit, tx, ty)
                                           : ReferenceCost(reference, map, unit, tx, ty);
    const auto path = finder.Find(map, grid, unit, tx, ty, ticks);
    ASSERT_EQ(path ? path->cost : -1, expected) << "type " << int{unit.type} << " from " << int{unit.x} << ","
                                                << int{unit.y} << " to " << tx << "," << ty;
    if (path)
        ExpectValidRoute(map, grid, unit, tx, ty, *path);
}

TEST(PathFinding, CheapestOnRandomBattlefields) {
    std::mt19937 rng(7);
    const TileCode tiles[] = {0, 0, 0, 4, 63, 77, 36, 60, 28, 48, 133, 125, 91};
    for (int round = 0; round < 60; ++round) {
        const bool wrap = round % 3 == 0;
        RulesGame g(20, 16, 0, wrap, wrap);
        for (auto& t : g.doc.tiles)
            t = tiles[rng() % std::size(tiles)];
        const int unitType = std::array{11, 22, 15, 32, 41}[static_cast<std::size_t>(round % 5)];
        Unit& u = g.AddUnit(0, unitType, static_cast<int>(rng() % 20), static_cast<int>(rng() % 16));
        for (int i = 0; i < 6; ++i)
            g.AddUnit(static_cast<int>(rng() % 2), 11, static_cast<int>(rng() % 20),
                      static_cast<int>(rng() % 16));
        g.AddCity(0, static_cast<int>(rng() % 20), static_cast<int>(rng() % 16));
        g.AddUnit(0, 31, static_cast<int>(rng() % 20), static_cast<int>(rng() % 16));
        OccupancyGrid grid;
        grid.Rebuild(g.doc, 0);
        PathFinder finder;
        for (int t = 0; t < 20; ++t)
            ExpectCheapest(finder, g.doc, grid, u, static_cast<int>(rng() % 20),
                           static_cast<int>(rng() % 16));
    }
}

// Cheapest routes on painted battlefields with lakes, ridges, roads, enemy units and their zones, own
// cities and transports, flat and joined at the edges, for units that walk, carry, sail and fly. One
// search serves every round, and between units the battlefield changes under it: own transports and
// cities appear where its landmark tables saw none, enemies move.
TEST(PathFinding, CheapestOnPaintedBattlefields) {
    std::mt19937 rng(11);
    const TileCode patches[] = {4, 63, 77, 36, 60, 60, 28, 28, 48, 133, 125, 91};
    struct Field {
        int width, height;
        bool wrapX, wrapY;
        int targets;
    } fields[] = {{40, 30, false, false, 30},
                  {48, 40, true, true, 30},
                  {64, 48, true, false, 30},
                  {30, 70, false, true, 30},
                  {252, 252, true, true, 6}};
    PathFinder finder;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        const Field f = fields[round % std::size(fields)];
        RulesGame g(f.width, f.height, 0, f.wrapX, f.wrapY);
        const auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        for (int p = 0; p < f.width * f.height / 40; ++p) {
            const TileCode tile = patches[below(static_cast<int>(std::size(patches)))];
            const int x0 = below(f.width), y0 = below(f.height), side = 1 + below(6);
            for (int y = y0; y < std::min(f.height, y0 + side); ++y)
                for (int x = x0; x < std::min(f.width, x0 + side); ++x)
                    g.doc.SetTile(x, y, tile);
        }
        std::vector<Unit*> enemies;
        for (int i = 0; i < f.width * f.height / 60; ++i)
            enemies.push_back(&g.AddUnit(1 + below(2), 11 + below(19), below(f.width), below(f.height)));
        for (int i = 0; i < 3; ++i) {
            g.AddCity(0, below(f.width), below(f.height));
            g.AddUnit(0, std::array{15, 31, 38}[static_cast<std::size_t>(i)], below(f.width),
                      below(f.height));
        }
        for (const int type : {11, 22, 15, 32, 31, 41}) {
            Unit& u = g.AddUnit(0, type, below(f.width), below(f.height));
            OccupancyGrid grid;
            grid.Rebuild(g.doc, 0);
            const auto reference = ReferenceCosts(g.doc, grid, u);
            for (int t = 0; t < f.targets; ++t)
                ExpectCheapest(finder, g.doc, grid, u, below(f.width), below(f.height), reference);
            g.doc.RemoveObject(&u);
            // The battlefield moves on: a new own transport and city, and an enemy elsewhere.
            g.AddUnit(0, std::array{15, 31}[static_cast<std::size_t>(below(2))], below(f.width),
                      below(f.height));
            if (below(2) == 0)
                g.AddCity(0, below(f.width), below(f.height));
            Unit& moved = *enemies[static_cast<std::size_t>(below(static_cast<int>(enemies.size())))];
            moved.x = static_cast<std::uint8_t>(below(f.width));
            moved.y = static_cast<std::uint8_t>(below(f.height));
            g.doc.ObjectChanged(moved);
        }
    }
}

// The landmark tables are drawn once per battlefield: a ship that crosses a strait after that (closed,
// or with a long way round it in the south), or leaves it, and trucks that make grass cheaper, a few or
// many, still give the cheapest routes.
TEST(PathFinding, CheapestAfterTransportsComeAndGo) {
    for (const int straitEnds : {20, 17}) {
        SCOPED_TRACE(straitEnds);
        RulesGame g(40, 20);
        for (int y = 0; y < straitEnds; ++y)
            g.doc.SetTile(20, y, 60); // a strait of one ocean column
        for (int x = 0; x < 19; ++x)
            g.doc.SetTile(x, 3, 36); // a road far to the north, up to the strait
        Unit& soldier = g.AddUnit(0, 11, 5, 2);
        PathFinder finder;
        OccupancyGrid grid;
        SteadyTicks ticks;
        const auto expectCheapest = [&](int tx, int ty) {
            grid.Rebuild(g.doc, 0);
            ExpectCheapest(finder, g.doc, grid, soldier, tx, ty);
        };
        expectCheapest(35, 2);
        EXPECT_EQ(finder.Find(g.doc, grid, soldier, 35, 2, ticks).has_value(), straitEnds < 20);
        Unit& cargo = g.AddUnit(0, 31, 20, 2);
        expectCheapest(35, 2);
        expectCheapest(38, 8);
        EXPECT_TRUE(finder.Find(g.doc, grid, soldier, 35, 2, ticks));
        for (int x = 7; x < 20; x += 2)
            g.AddUnit(0, 15, x, 2); // trucks with room on the grass along the way
        expectCheapest(35, 2);
        expectCheapest(30, 16);
        for (int x = 0; x < 20; ++x)
            g.AddUnit(0, 15, x, 10); // a column of trucks, more than the tables allow for
        expectCheapest(35, 2);
        expectCheapest(2, 17);
        g.doc.RemoveObject(&cargo);
        expectCheapest(35, 2);
        expectCheapest(12, 18);
    }
}

// Battlefields crowded with enemies, from a few to so many that their zones wall in pockets of every
// size. A search that runs long floods back from its target, and a cell looks only at the neighbours its
// predecessor did not; neither may change a route's cost or lose one, and a pocket is given up early.
TEST(PathFinding, CheapestAmongCrowdedEnemies) {
    std::mt19937 rng(5);
    const TileCode patches[] = {60, 28, 36, 63, 77};
    PathFinder finder;
    int givenUpEarly = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const bool wrap = round % 2 == 1;
        const int width = 110, height = 90;
        RulesGame g(width, height, 0, wrap, wrap);
        const auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        for (int p = 0; p < 120; ++p) {
            const TileCode tile = patches[below(static_cast<int>(std::size(patches)))];
            const int x0 = below(width), y0 = below(height), side = 1 + below(5);
            for (int y = y0; y < std::min(height, y0 + side); ++y)
                for (int x = x0; x < std::min(width, x0 + side); ++x)
                    g.doc.SetTile(x, y, tile);
        }
        const int enemies = width * height / std::array{40, 14, 9, 7}[static_cast<std::size_t>(round % 4)];
        for (int i = 0; i < enemies; ++i)
            g.AddUnit(1 + below(2), 11 + below(19), below(width), below(height));
        for (const int type : {11, 15}) {
            Unit& u = g.AddUnit(0, type, below(width), below(height));
            OccupancyGrid grid;
            grid.Rebuild(g.doc, 0);
            const auto reference = ReferenceCosts(g.doc, grid, u);
            const auto reachable =
                std::count_if(reference.begin(), reference.end(), [](int c) { return c < (1 << 30); });
            for (int t = 0; t < 25; ++t) {
                const int tx = below(width), ty = below(height);
                ExpectCheapest(finder, g.doc, grid, u, tx, ty, reference);
                // A pocket the unit cannot reach, found out long before its side of the battlefield is
                // searched.
                givenUpEarly += ReferenceCost(reference, g.doc, u, tx, ty) < 0 &&
                                        reachable > width * height / 3 && finder.Stats().expanded > 0 &&
                                        finder.Stats().expanded < reachable / 2
                                    ? 1
                                    : 0;
            }
            g.doc.RemoveObject(&u);
        }
    }
    EXPECT_GT(givenUpEarly, 0);
}

// A labyrinth whose routes run farther than the landmark tables count still gets its cheapest routes.
TEST(PathFinding, CheapestThroughALabyrinth) {
    RulesGame g(252, 252);
    for (int y = 1; y < 252; y += 2)
        for (int x = 0; x < 252; ++x)
            if (x != ((y / 2) % 2 == 0 ? 251 : 0))
                g.doc.SetTile(x, y, 28); // walls with a gap at alternate ends
    Unit& u = g.AddUnit(0, 11, 0, 0);
    OccupancyGrid grid;
    grid.Rebuild(g.doc, 0);
    PathFinder finder;
    ExpectCheapest(finder, g.doc, grid, u, 3, 250);
    ExpectCheapest(finder, g.doc, grid, u, 200, 100);
}

TEST(PathFinding, AroundALakeAndAlongARoad) {
    RulesGame g(30, 20);
    for (int y = 2; y < 18; ++y)
        for (int x = 10; x < 20; ++x)
            g.doc.SetTile(x, y, 60);
    Unit& u = g.AddUnit(0, 11, 5, 10);
    auto path = Route(g, u, 25, 10);
    ASSERT_TRUE(path);
    OccupancyGrid grid;
    grid.Rebuild(g.doc, 0);
    EXPECT_EQ(path->cost, ReferenceCost(g.doc, grid, u, 25, 10));
    EXPECT_EQ(path->cells.back(), (Cell{25, 10}));
    for (const Cell& c : path->cells)
        EXPECT_NE(g.doc.TerrainClassAt(c.x, c.y), TerrainClass::Ocean);

    // A road makes the straight way cheaper than grass.
    RulesGame r(30, 20);
    for (int x = 0; x < 30; ++x)
        r.doc.SetTile(x, 5, 36);
    Unit& v = r.AddUnit(0, 11, 2, 5);
    auto road = Route(r, v, 20, 5);
    ASSERT_TRUE(road);
    EXPECT_EQ(road->cost, 18);
    auto grass = Route(r, v, 20, 6);
    ASSERT_TRUE(grass);
    EXPECT_EQ(grass->cost, 19); // 17 road cells, then one grass step
}

TEST(PathFinding, AcrossAJoinedEdge) {
    RulesGame g(24, 24, 0, true, false);
    Unit& u = g.AddUnit(0, 11, 1, 5);
    auto path = Route(g, u, 22, 5);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->cells.size(), 3u);
    EXPECT_EQ(path->cells.front(), (Cell{0, 5}));
    RulesGame flat(24, 24);
    Unit& v = flat.AddUnit(0, 11, 1, 5);
    EXPECT_EQ(Route(flat, v, 22, 5)->cells.size(), 21u);
}

TEST(PathFinding, EnemyZonesAndBlockedCells) {
    RulesGame g(20, 20);
    // A wall of mountains with one gap at (10, 10); an enemy next to the gap closes it zone to zone.
    for (int y = 0; y < 20; ++y)
        if (y != 10)
            g.doc.SetTile(10, y, 28);
    Unit& u = g.AddUnit(0, 11, 5, 10);
    ASSERT_TRUE(Route(g, u, 15, 10));
    g.AddUnit(1, 11, 12, 12); // its zone (11..13, 11..13) leaves a way east of the gap
    ASSERT_TRUE(Route(g, u, 15, 10));
    g.AddUnit(1, 11, 11, 10); // now the gap and every cell east of it are zones
    EXPECT_FALSE(Route(g, u, 15, 10));
    // The target itself may not be blocked.
    RulesGame h(20, 20);
    Unit& a = h.AddUnit(0, 11, 2, 2);
    h.AddUnit(0, 11, 6, 6);
    EXPECT_FALSE(Route(h, a, 6, 6));
}

// A target walled in by enemies is found out without searching the whole battlefield.
TEST(PathFinding, AWalledInTargetIsGivenUpEarly) {
    RulesGame g(252, 252);
    for (int d = -2; d <= 2; ++d)
        for (const auto& [x, y] : {std::pair{200 + d, 198}, {200 + d, 202}, {198, 200 + d}, {202, 200 + d}})
            if (std::abs(d) < 2 || x == 198 || x == 202)
                g.AddUnit(1, 11, x, y);
    Unit& u = g.AddUnit(0, 11, 1, 1);
    OccupancyGrid grid;
    grid.Rebuild(g.doc, 0);
    PathFinder finder;
    ExpectCheapest(finder, g.doc, grid, u, 200, 200);
    EXPECT_LT(finder.Stats().expanded, 252 * 252 / 4);
    ExpectCheapest(finder, g.doc, grid, u, 200, 230); // outside the wall
}

// A target in a pocket whose one way out runs from an enemy zone onto a free cell and back into the
// zone beside the first: a search that runs long (here around a wall of zones) floods back from the
// target, and the flood must take that way too.
TEST(PathFinding, OutOfAPocketBetweenTwoZoneCells) {
    RulesGame g(252, 252);
    for (int y = 1; y < 232; y += 3)
        g.AddUnit(1, 11, 100, y); // their zones wall off the east but for the far south
    for (int y = 190; y <= 210; ++y)
        for (int x = 190; x <= 210; ++x)
            g.doc.SetTile(x, y, 28);
    // From the target (-1, -1): a zone cell (0, 0), a free cell (0, 1), the zone cell (1, 0) beside the
    // first, a free cell (2, 1) and a pass east out of the mountains.
    const int ox = 200, oy = 200;
    for (const auto& [dx, dy] : {std::pair{-1, -1}, {0, 0}, {0, 1}, {1, 0}, {2, 1}})
        g.doc.SetTile(ox + dx, oy + dy, 0);
    for (int x = ox + 3; x <= 210; ++x)
        g.doc.SetTile(x, oy + 1, 0);
    g.AddUnit(1, 11, ox + 1, oy - 1); // zones (0..2, -2..0)
    Unit& u = g.AddUnit(0, 11, 50, 125);
    OccupancyGrid grid;
    grid.Rebuild(g.doc, 0);
    ASSERT_EQ(grid.At(ox, oy) & kCellEnemyZone, kCellEnemyZone);
    ASSERT_EQ(grid.At(ox, oy + 1) & kCellEnemyZone, 0);
    PathFinder finder;
    ExpectCheapest(finder, g.doc, grid, u, ox - 1, oy - 1);
}

TEST(PathFinding, TransportsCarryOthersButNotEachOther) {
    RulesGame g(20, 10);
    for (int y = 0; y < 10; ++y)
        g.doc.SetTile(10, y, 60); // a strait of one ocean column
    g.AddUnit(0, 31, 10, 4);      // an own Cargo with room in it
    Unit& soldier = g.AddUnit(0, 11, 5, 4);
    auto path = Route(g, soldier, 15, 4);
    ASSERT_TRUE(path);
    EXPECT_NE(std::find(path->cells.begin(), path->cells.end(), Cell{10, 4}), path->cells.end());
    Unit& truck = g.AddUnit(0, 15, 5, 6);
    EXPECT_FALSE(Route(g, truck, 15, 6));
}

TEST(PathFinding, TheTimeGuardGivesUp) {
    RulesGame g(252, 252);
    Unit& u = g.AddUnit(0, 11, 1, 1);
    FixedTicks ticks;
    ticks.step = 3001;
    EXPECT_FALSE(FindPath(g.doc, 0, u, 250, 250, ticks));
    ticks.step = 0;
    EXPECT_TRUE(FindPath(g.doc, 0, u, 250, 250, ticks));
}

} // namespace
} // namespace corvane
