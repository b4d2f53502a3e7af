// Path search.
//
// The search runs from the unit to the target and always finds a cheapest route. Its estimate of the
// rest of a route is the larger of two bounds that never shrink by more than a step's cost from one
// cell to the next, so the first time the target leaves the open list its route is the cheapest: the
// distance in cells (every step costs at least one move), and for units that walk or sail the landmark
// tables' bound (path_landmarks.h), lowered by what own structures and transports placed since the
// tables were drawn can save. Open cells sit in a ring of buckets by estimated total cost; a step
// raises that total by at most six, so eight buckets hold every open cell and no heap is needed.
//
// A step never lowers that total, but for one: onto an own structure or transport the tables did not see,
// whose bound falls by up to two more than the step costs. A cell reached so goes into the lowest
// bucket and is looked at again if it was closed with a dearer cost, so the route stays the cheapest.
//
// A cell looks only at the neighbours its predecessor does not touch: every step costs at least one
// move, so a cell next to both is reached more cheaply from the predecessor, which was looked at first.
// That holds unless the predecessor stands in an enemy zone and the neighbour does too (no step from
// one zone into another); a cell reached from a zone looks at all eight.
#include "game/rules/path_finding.h"

#include "game/rules/kept_occupancy.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane {
namespace {

constexpr std::size_t kRing = 8;
// The estimate of a cell from which no route reaches the target.
constexpr std::int32_t kNoRoute = -1;
// How far (in cells) a target may lie for its search to go without drawing landmark tables.
constexpr int kNearWithoutDrawing = 24;

// One value per landmark.
using LandmarkLanes = std::array<std::uint16_t, PathLandmarks::kCount>;

// The largest difference between a cell's landmark distances and the target's, over the landmarks
// used; kFar or more when the cell lies where a used landmark does not reach. Worked out for every
// cell a search sees, so all lanes at once where the processor can.
inline int LargestDifference(const std::uint16_t* at, const LandmarkLanes& target, const LandmarkLanes& use) {
#if defined(__SSE2__)
    static_assert(PathLandmarks::kCount == 8);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target.data()));
    __m128i d = _mm_and_si128(_mm_or_si128(_mm_subs_epu16(a, b), _mm_subs_epu16(b, a)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(use.data())));
    if (_mm_movemask_epi8(d) & 0xAAAA)
        return PathLandmarks::kFar;
    // Every lane is below kFar now, so the signed maximum is the largest.
    d = _mm_max_epi16(d, _mm_srli_si128(d, 8));
    d = _mm_max_epi16(d, _mm_srli_si128(d, 4));
    d = _mm_max_epi16(d, _mm_srli_si128(d, 2));
    return _mm_cvtsi128_si32(d) & 0xFFFF;
#else
    int largest = 0;
    for (std::size_t l = 0; l < PathLandmarks::kCount; ++l)
        largest = std::max(largest, std::abs(at[l] - target[l]) & use[l]);
    return largest;
#endif
}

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

// Where a cell's step cost stands in PathFinder::EnterCosts.
inline std::size_t CostIndex(std::uint8_t cellBits, TileCode tile) {
    return static_cast<std::size_t>(cellBits & 0x0F) << 8 | tile;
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

// A cell in one search, in one word: seen, closed, flooded, the direction of the step that reached it
// most cheaply (in the flood for a cell only the flood reached), whether it looks at all eight
// neighbours (the unit's cell, the flood's target, a cell reached out of an enemy zone), and above
// them its cost.
enum : std::uint32_t { kSeen = 1, kClosed = 2, kFlooded = 4, kFromShift = 3, kLooksAll = 64, kCostShift = 8 };

// The neighbours a cell looks at, in the order their cells are pushed.
struct Looks {
    std::array<std::uint8_t, 8> directions;
    std::size_t count;
};

// By the direction toward the target and the direction of the step that reached the cell (kAllEight:
// all of them): the neighbours not next to the predecessor, farthest from the target first.
constexpr std::size_t kAllEight = 8;
// std::abs is not constexpr for every compiler of the presets.
constexpr int Distance(int v) {
    return v < 0 ? -v : v;
}
constexpr std::array<std::array<Looks, 9>, 8> kLooks = [] {
    std::array<std::array<Looks, 9>, 8> table{};
    for (std::size_t toward = 0; toward < 8; ++toward)
        for (std::size_t from = 0; from <= kAllEight; ++from) {
            Looks& looks = table[toward][from];
            looks.count = 0;
            for (const int offset : kPushOrder) {
                const std::size_t d = (toward + static_cast<std::size_t>(offset)) & 7;
                // The predecessor lies one step back; a neighbour within a step of it is its neighbour too.
                if (from != kAllEight && Distance(kDirectionDx[from] + kDirectionDx[d]) <= 1 &&
                    Distance(kDirectionDy[from] + kDirectionDy[d]) <= 1)
                    continue;
                looks.directions[looks.count++] = static_cast<std::uint8_t>(d);
            }
        }
    return table;
}();

// Which neighbours a cell looks at, by its word.
constexpr const Looks& LooksOf(std::size_t toward, std::uint32_t node) {
    return kLooks[toward][(node & kLooksAll) ? kAllEight : (node >> kFromShift) & 7];
}

// A step as the axis tables take it: index 0, 1, 2 for -1, 0, +1.
struct Step {
    std::uint8_t dx, dy;
};

// For each recorded direction, the step back to where it came from.
constexpr std::array<Step, 8> kStepBack = [] {
    std::array<Step, 8> table{};
    for (std::size_t d = 0; d < 8; ++d)
        table[d] = {static_cast<std::uint8_t>(1 - kDirectionDx[d]),
                    static_cast<std::uint8_t>(1 - kDirectionDy[d])};
    return table;
}();

// A target walled in on a small island or behind enemy zones is found out by flooding back from it;
// the flood gives up after this many cells and leaves the answer to the search. Most searches end long
// before it would pay, so it runs only once a search has looked at this many cells.
constexpr std::size_t kFloodBudget = 2048;
constexpr int kFloodAfter = 2048;

// An open cell as the buckets hold it: its index and both coordinates, so nothing is divided out. A
// neighbour off an edge that is not joined has an entry of its own.
constexpr std::uint32_t kOffTheEdge = 0xFFFFFFFFu;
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
    // Away from the edges a step in a direction adds the same to every entry: to the index, the column
    // and the row at once (each field stays within its own bits, so nothing carries between them).
    for (std::size_t d = 0; d < 8; ++d)
        entryStep_[d] = static_cast<std::uint32_t>(kDirectionDy[d] * map.width + kDirectionDx[d]) +
                        (static_cast<std::uint32_t>(kDirectionDx[d]) << 16) +
                        (static_cast<std::uint32_t>(kDirectionDy[d]) << 24);
}

std::array<std::uint32_t, 8> PathFinder::Neighbours(std::uint32_t entry, int w, int h) const {
    const std::size_t x = (entry >> 16) & 0xFF, y = entry >> 24;
    std::array<std::uint32_t, 8> near{};
    if (x - 1 < static_cast<std::size_t>(w - 2) && y - 1 < static_cast<std::size_t>(h - 2)) {
        for (std::size_t d = 0; d < 8; ++d)
            near[d] = entry + entryStep_[d];
        return near;
    }
    const int column[3] = {x_.step[0][x], static_cast<int>(x), x_.step[2][x]};
    const int row[3] = {y_.step[0][y], static_cast<int>(y), y_.step[2][y]};
    for (std::size_t d = 0; d < 8; ++d) {
        const int nx = column[kDirectionDx[d] + 1], ny = row[kDirectionDy[d] + 1];
        near[d] = (nx | ny) < 0
                      ? kOffTheEdge
                      : Entry(static_cast<std::size_t>(rowStart_[static_cast<std::size_t>(ny)] + nx), nx, ny);
    }
    return near;
}

bool PathFinder::ProvedUnreachable(const CCorvane95Map& map, const OccupancyGrid& grid, std::size_t start,
                                   int targetX, int targetY) {
    const std::uint8_t* bits = grid.Data();
    const TileCode* tiles = map.tiles.data();
    std::uint32_t* nodes = node_.data();
    // The flood heads for the unit first: where a route runs it meets the search after a few hundred
    // cells, not the whole budget later; a walled-in target is flooded whole either way.
    const int unitX = static_cast<int>(start % static_cast<std::size_t>(map.width));
    const int unitY = static_cast<int>(start / static_cast<std::size_t>(map.width));
    std::array<std::uint8_t, 256> toUnitX{}, toUnitY{};
    for (int v = 0; v < map.width; ++v)
        toUnitX[static_cast<std::size_t>(v)] =
            static_cast<std::uint8_t>(AxisDistance(v, unitX, map.width, map.wrapEastWest != 0));
    for (int v = 0; v < map.height; ++v)
        toUnitY[static_cast<std::size_t>(v)] =
            static_cast<std::uint8_t>(AxisDistance(v, unitY, map.height, map.wrapNorthSouth != 0));
    const auto toUnit = [&](std::uint32_t entry) -> std::size_t {
        return std::max(toUnitX[(entry >> 16) & 0xFF], toUnitY[entry >> 24]);
    };
    for (auto& bucket : flood_)
        bucket.clear();
    const std::uint32_t first = Entry(
        static_cast<std::size_t>(rowStart_[static_cast<std::size_t>(targetY)] + targetX), targetX, targetY);
    std::size_t nearest = toUnit(first);
    flood_[nearest].push_back(first);
    nodes[first & 0xFFFF] |= kFlooded | kLooksAll;
    const std::uint8_t* enterCost = EnterCosts(false);
    std::size_t open = 1;
    for (std::size_t flooded = 1; open > 0;) {
        if (flooded > kFloodBudget)
            return false;
        while (flood_[nearest].empty())
            ++nearest;
        const std::uint32_t entry = flood_[nearest].back();
        flood_[nearest].pop_back();
        --open;
        const std::uint32_t here = nodes[entry & 0xFFFF];
        const std::uint8_t zoneHere = bits[entry & 0xFFFF] & kCellEnemyZone;
        const std::array<std::uint32_t, 8> near = Neighbours(entry, map.width, map.height);
        const Looks& looks = LooksOf(0, here);
        for (std::size_t k = 0; k < looks.count; ++k) {
            const std::uint8_t d = looks.directions[k];
            const std::uint32_t next = near[d];
            if (next == kOffTheEdge)
                continue;
            const std::size_t u = next & 0xFFFF;
            if (zoneHere & bits[u])
                continue; // no step from one zone into another
            // A step from a cell the search has reached joins the target to the unit.
            const std::uint32_t node = nodes[u];
            if (node & kSeen)
                return false;
            if ((node & kFlooded) || enterCost[CostIndex(bits[u], tiles[u])] == 0)
                continue;
            nodes[u] = (node & ~(kLooksAll | 7u << kFromShift)) | kFlooded | (zoneHere ? kLooksAll : 0u) |
                       static_cast<std::uint32_t>(d) << kFromShift;
            const std::size_t distance = toUnit(next);
            flood_[distance].push_back(next);
            nearest = std::min(nearest, distance);
            ++open;
            ++flooded;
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
    // One word per cell, cleared for each search.
    node_.assign(n, 0);
    for (Bucket& b : buckets_)
        b.size = 0;

    const int type = unit.type;
    const bool transport = IsTransport(type);
    for (int t = 0; t < 256; ++t)
        tileCost_[static_cast<std::size_t>(t)] =
            static_cast<std::uint8_t>(RouteCost(type, TerrainClassOfTile(static_cast<TileCode>(t))));
    PrepareAxes(map, targetX, targetY);
    for (std::size_t row = 0; row < 32; ++row) {
        const auto cellBits = static_cast<std::uint8_t>(row & 0x0F);
        const auto costs = enterCost_.begin() + static_cast<std::ptrdiff_t>(row * 256);
        if (row >= 16 && (cellBits & kCellEnemyZone))
            std::fill_n(costs, 256, 0); // from one zone into another
        else if (cellBits & (kCellOwnStructure | kCellTransport | kCellBlocked))
            std::fill_n(costs, 256, EnterCostOf(cellBits, 0, transport));
        else
            std::copy(tileCost_.begin(), tileCost_.end(), costs);
    }
    const std::size_t target = static_cast<std::size_t>(targetY) * w + targetX;
    const std::size_t start = static_cast<std::size_t>(unit.y) * w + unit.x;
    if (EnterCosts(false)[CostIndex(grid.AtIndex(target), map.tiles[target])] == 0)
        return std::nullopt;

    // The tables bound routes between cells they could step onto; a unit on a cell they could not
    // (aboard a full ship), or a target there, goes by the distance in cells alone. A cell such a
    // route passes is one they could step onto: Prepare draws them again when an own transport or
    // structure opens one next to theirs.
    const PathLandmarks* marks = nullptr;
    int saving = 0;
    // The landmarks' distances to the target, and which of them reach it at all.
    LandmarkLanes targetDistance{};
    LandmarkLanes useLandmark{};
    if (!IsAirForce(type)) {
        PathLandmarks& tables = landmarks_[IsNavy(type) ? 1 : 0];
        // Drawing the tables costs more than a search within a turn's reach: such a search takes them
        // as they are, or goes without.
        const bool near = std::max(x_.distance[unit.x], y_.distance[unit.y]) <= kNearWithoutDrawing;
        saving = tables.Prepare(map, grid, tileCost_, !near);
        if (saving >= 0 && tables.Usable() && tables.CellCost(start) != 0 && tables.CellCost(target) != 0) {
            marks = &tables;
            const std::uint16_t* at = tables.Distances(target);
            const std::uint16_t* from = tables.Distances(start);
            for (std::size_t l = 0; l < PathLandmarks::kCount; ++l) {
                // A landmark that reaches one of them and not the other parts them for good (an island).
                if ((at[l] == PathLandmarks::kUnreached) != (from[l] == PathLandmarks::kUnreached))
                    return std::nullopt;
                targetDistance[l] = at[l];
                useLandmark[l] = at[l] == PathLandmarks::kUnreached ? 0 : 0xFFFF;
            }
        }
    }
    const int targetCost = marks ? marks->CellCost(target) : 0;
    // A cell's distance to the target in the tables' doubled steps is at least the difference of both
    // distances to a landmark; a cell that one reaches and the target's landmark does not has no route.
    const auto estimate = [&](std::size_t i, std::size_t x, std::size_t y) {
        const std::int32_t cells = std::max(x_.distance[x], y_.distance[y]);
        if (marks == nullptr)
            return cells;
        assert(marks->CellCost(i) != 0);
        const int doubled = LargestDifference(marks->Distances(i), targetDistance, useLandmark);
        if (doubled >= PathLandmarks::kFar)
            return kNoRoute;
        const std::int32_t byLandmarks = ((doubled + targetCost - marks->CellCost(i) + 1) >> 1) - saving;
        return std::max(cells, byLandmarks);
    };
    estimate_.resize(n);

    node_[start] |= kSeen | kLooksAll;
    int fMin = estimate(start, unit.x, unit.y);
    if (fMin == kNoRoute)
        return std::nullopt;
    estimate_[start] = static_cast<std::int16_t>(fMin);
    Bucket& first = buckets_[static_cast<std::size_t>(fMin) % kRing];
    if (first.entries.empty())
        first.entries.resize(64);
    first.entries[first.size++] = Entry(start, unit.x, unit.y);
    std::size_t open = 1;
    const std::uint64_t began = ticks.Milliseconds();
    const std::uint8_t* bits = grid.Data();
    const TileCode* tiles = map.tiles.data();
    std::uint32_t* nodes = node_.data();
    std::int16_t* estimates = estimate_.data();

    while (open > 0) {
        Bucket* bucket = &buckets_[static_cast<std::size_t>(fMin) % kRing];
        while (bucket->size == 0) {
            ++fMin;
            bucket = &buckets_[static_cast<std::size_t>(fMin) % kRing];
        }
        const std::uint32_t entry = bucket->entries[--bucket->size];
        --open;
        const std::size_t i = entry & 0xFFFF;
        const std::size_t x = (entry >> 16) & 0xFF, y = entry >> 24;
        if (nodes[i] & kClosed)
            continue;
        const auto cost = static_cast<std::int32_t>(nodes[i] >> kCostShift);
        if (cost + estimates[i] > fMin)
            continue; // a stale entry: the cell was reached more cheaply since
        nodes[i] |= kClosed;
        if (i == target) {
            Path path;
            path.cost = cost;
            // Back along the steps each cell was reached by.
            for (std::size_t cx = x, cy = y;
                 rowStart_[cy] + static_cast<int>(cx) != static_cast<int>(start);) {
                path.cells.push_back({static_cast<std::uint8_t>(cx), static_cast<std::uint8_t>(cy)});
                const Step back =
                    kStepBack[(nodes[static_cast<std::size_t>(rowStart_[cy]) + cx] >> kFromShift) & 7];
                cx = static_cast<std::size_t>(x_.step[back.dx][cx]);
                cy = static_cast<std::size_t>(y_.step[back.dy][cy]);
            }
            std::reverse(path.cells.begin(), path.cells.end());
            return path;
        }
        if ((stats_.expanded++ & 1023) == 0 && ticks.Milliseconds() - began >= kPathTimeLimitMs) {
            stats_.timedOut = true;
            return std::nullopt;
        }
        if (stats_.expanded == kFloodAfter && ProvedUnreachable(map, grid, start, targetX, targetY))
            return std::nullopt;
        // No route runs from one enemy zone straight into another: the costs out of a zone say so.
        const bool inZone = (bits[i] & kCellEnemyZone) != 0;
        const std::uint8_t* enterCost = EnterCosts(inZone);
        // The eight neighbours' open-list entries by direction (kOffTheEdge past an edge that is not
        // joined).
        const std::array<std::uint32_t, 8> near = Neighbours(entry, w, h);
        // Among equally cheap routes the straightest looks right to a player: the neighbour toward the
        // target is pushed last, so it leaves its bucket first. Each neighbour is decided and written
        // without branching on it, as no processor predicts those outcomes well; what it is not given
        // stays as it was. A closed cell needs no test of its own: its cost is already the cheapest, so
        // it is never improved.
        const Looks& looks = LooksOf(
            kDirectionOfStep[static_cast<std::size_t>((y_.toward[y] + 1) * 3 + x_.toward[x] + 1)], nodes[i]);
        const std::uint32_t looksAll = inZone ? kLooksAll : 0u;
        // The cells taken are pushed afterwards, in the same order: then the buckets are touched once
        // for each cell that goes into them, not once for each neighbour looked at.
        std::array<std::uint32_t, 8> pushed{};
        std::array<std::int32_t, 8> reachedCost{};
        unsigned takenMask = 0;
        for (std::size_t k = 0; k < looks.count; ++k) {
            const std::uint8_t d = looks.directions[k];
            const std::uint32_t next = near[d];
            if (next == kOffTheEdge)
                continue;
            const std::size_t ni = next & 0xFFFF;
            const int enter = enterCost[CostIndex(bits[ni], tiles[ni])];
            const std::int32_t g = cost + enter;
            const std::uint32_t node = nodes[ni];
            const bool taken =
                (enter != 0) & (((node & kSeen) == 0) | (static_cast<std::uint32_t>(g) < node >> kCostShift));
            const auto take = static_cast<std::uint32_t>(0) - static_cast<std::uint32_t>(taken);
            const std::uint32_t reached = static_cast<std::uint32_t>(g) << kCostShift | (node & kFlooded) |
                                          kSeen | looksAll | static_cast<std::uint32_t>(d) << kFromShift;
            nodes[ni] = node ^ ((node ^ reached) & take);
            pushed[k] = next;
            reachedCost[k] = g;
            takenMask |= static_cast<unsigned>(taken) << k;
        }
        for (; takenMask != 0; takenMask &= takenMask - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(takenMask));
            const std::uint32_t next = pushed[k];
            const std::size_t ni = next & 0xFFFF;
            // A cell's estimate never changes in a search; working it out again each time it is reached
            // costs less than a guess whether it was.
            const std::int32_t rest = estimate(ni, (next >> 16) & 0xFF, next >> 24);
            estimates[ni] = static_cast<std::int16_t>(rest);
            if (rest == kNoRoute)
                continue;
            // A step onto an own structure or transport the tables did not see may cost less than
            // their bound falls: such a cell's total can lie below the lowest one open, and goes
            // with it. The rest is looked at again from it if it was closed too early.
            Bucket& into = buckets_[static_cast<std::size_t>(std::max(reachedCost[k] + rest, fMin)) % kRing];
            if (into.size == into.entries.size())
                into.entries.resize(into.entries.size() * 2 + 64);
            into.entries[into.size++] = next;
            ++open;
        }
    }
    return std::nullopt;
}

std::optional<Path> FindPath(const CCorvane95Doc& doc, int player, const Unit& unit, int x, int y,
                             TickSource& ticks) {
    static thread_local std::array<KeptOccupancy, kPlayerSlots> kept;
    static thread_local KeptOccupancy nobody; // a player outside the entries
    const OccupancyGrid& grid =
        (player >= 0 && player < kPlayerSlots ? kept[static_cast<std::size_t>(player)] : nobody)
            .For(doc, player);
#ifndef NDEBUG
    // Every rule that moves an object must say so (CCorvane95Doc::ObjectChanged); a debug build checks.
    OccupancyGrid fresh;
    fresh.Rebuild(doc, player);
    assert(grid == fresh && "an object moved without CCorvane95Doc::ObjectChanged");
#endif
    static thread_local PathFinder finder;
    return finder.Find(doc, grid, unit, x, y, ticks);
}

} // namespace corvane
