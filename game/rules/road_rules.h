// Roads: where a road can be laid, the diagonal rule that joins it to a road touching it only at a
// corner, laying it, and the bulldozer's purchase as a check and a change of the game.
#pragma once

#include "game/rules/rule_support.h"

#include <optional>
#include <vector>

namespace corvane {

inline constexpr int kRoadPrice = 2;

struct Cell {
    std::uint8_t x, y;
    bool operator==(const Cell&) const = default;
};

// Whether a road can be laid on this cell (on ocean it becomes a bridge).
bool TakesRoad(TerrainClass c);
// Road, path or bridge: what a farm-or-road attack may blow up besides a farm.
bool CountsAsRoadCell(TerrainClass c);
// The side cell that joins a new road on (x, y) to a road that touches it only diagonally; none when
// no diagonal neighbour is a road, path or bridge, or the cell lies on the map border.
std::optional<Cell> DiagonalJoinCell(const CCorvane95Map& map, int x, int y);
// Lays the road: the joining side cell first, then (x, y), each with its neighbours fitted. Returns the
// neighbours whose tiles changed besides the road cells, in the order the server hears of them.
std::vector<MapCell> ApplyRoad(CCorvane95Map& map, int x, int y);

// "Straße bauen": the player's own bulldozer on a cell that takes a road, and $2.
Verdict CheckBuildRoad(const CCorvane95Doc& doc, int player, const Unit* dozer, int x, int y);
std::vector<MapCell> ApplyBuildRoad(CCorvane95Doc& doc, int player, int x, int y);

} // namespace corvane
