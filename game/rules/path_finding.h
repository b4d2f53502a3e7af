// Routes for "Geh zu": the cheapest way for a unit to a cell under the step costs, blocked cells,
// enemy zones and transports of the occupancy grid.
#pragma once

#include "base/clock.h"
#include "game/rules/occupancy.h"
#include "game/rules/path_landmarks.h"
#include "game/rules/road_rules.h"

#include <array>
#include <optional>
#include <vector>

namespace corvane {

inline constexpr std::uint64_t kPathTimeLimitMs = 3000;

struct Path {
    std::vector<Cell> cells; // from the first step to the target
    int cost = 0;            // moves the route takes
};

struct PathSearchStats {
    int expanded = 0;
    bool timedOut = false;
};

// Moves a route step onto a cell of this class costs; 0 means the unit cannot go there by route.
int RouteCost(int unitType, TerrainClass c);

// The search keeps its buffers between calls, so a search allocates nothing once warmed up.
class PathFinder {
public:
    // A cheapest route (A* estimating by the distance in cells and by landmarks), or none. The grid must be
    // the unit's owner's, as the game stands.
    std::optional<Path> Find(const CCorvane95Map& map, const OccupancyGrid& grid, const Unit& unit,
                             int targetX, int targetY, TickSource& ticks);
    const PathSearchStats& Stats() const { return stats_; }

private:
    // One axis of the battlefield as a search sees it, one entry per column (or row).
    struct Axis {
        std::array<std::array<std::int16_t, 256>, 3> step{}; // by step -1, 0, +1: the next one, or -1
        std::array<std::int16_t, 256> distance{};            // to the target's
        std::array<std::int8_t, 256> toward{};               // the way to the target's: -1, 0 or +1
    };
    void PrepareAxes(const CCorvane95Map& map, int targetX, int targetY);
    // Whether a short flood back from the target proves the unit's cell cannot be reached; a cell the
    // search has reached ends it.
    bool ProvedUnreachable(const CCorvane95Map& map, const OccupancyGrid& grid, std::size_t start,
                           int targetX, int targetY);
    // The step costs out of an enemy zone or not, by the cell's low four grid bits times 256 and its tile.
    const std::uint8_t* EnterCosts(bool fromEnemyZone) const {
        return enterCost_.data() + (fromEnemyZone ? 16 * 256 : 0);
    }
    // The open-list entries of a cell's eight neighbours by direction; kOffTheEdge past an edge that is
    // not joined. Away from the edges each is a fixed step from the cell's own entry.
    std::array<std::uint32_t, 8> Neighbours(std::uint32_t entry, int w, int h) const;
    std::array<std::uint8_t, 256> tileCost_{};
    // What a step costs by where it comes from (out of an enemy zone or not), the grid bits of the cell
    // it goes onto (the low four) and that cell's tile, in this order; 0 where there is no step. One
    // look-up per neighbour, with no branch on the bits.
    std::array<std::uint8_t, 2 * 16 * 256> enterCost_{};
    Axis x_;
    Axis y_;
    std::vector<int> rowStart_;
    std::array<std::uint32_t, 8> entryStep_{};
    // The flood's open cells by their distance in cells to the unit, nearest first.
    std::array<std::vector<std::uint32_t>, 256> flood_;
    // Per cell: seen, closed or flooded in this search, the step that reached it and its cheapest cost.
    std::vector<std::uint32_t> node_;
    // Open cells in a ring of buckets by estimated total cost, each entry the cell's index in the low
    // 16 bits and its column and row above. A bucket keeps the room it grew between searches.
    struct Bucket {
        std::vector<std::uint32_t> entries;
        std::size_t size = 0;
    };
    std::array<Bucket, 8> buckets_;
    // Per cell seen in this search, its estimate to the target (the tables keep it below 2^15).
    std::vector<std::int16_t> estimate_;
    // Tables for units that walk and for units that sail; flying units go by the distance in cells.
    std::array<PathLandmarks, 2> landmarks_;
    PathSearchStats stats_;
};

// The route of the player's unit to a cell as the player sees the battlefield, on the player's
// occupancy grid as this thread keeps it (KeptOccupancy). None when the search runs longer than
// kPathTimeLimitMs by the ticks.
std::optional<Path> FindPath(const CCorvane95Doc& doc, int player, const Unit& unit, int x, int y,
                             TickSource& ticks);

} // namespace corvane
