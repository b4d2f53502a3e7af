// Roads built by a bulldozer (with the diagonal rule) and roads and farms blown up in attack mode.
#pragma once

#include "game/play/rule_context.h"

#include <optional>

namespace corvane {

struct Cell {
    std::uint8_t x, y;
    bool operator==(const Cell&) const = default;
};

// Whether a road can be laid on this cell (on ocean it becomes a bridge).
bool TakesRoad(TerrainClass c);
// The side cell that joins a new road on (x, y) to a road that touches it only diagonally; none when
// no diagonal neighbour is a road, path or bridge, or the cell lies on the map border.
std::optional<Cell> DiagonalJoinCell(const CCorvane95Map& map, int x, int y);
// Lays the road: the joining side cell first, then (x, y), each fitted as painting a road does.
void ApplyRoad(CCorvane95Map& map, int x, int y);

// "Straße bauen" with the selected bulldozer at the cursor: $2.
bool BuildRoad(RuleContext& ctx);

// In attack mode on a farm, road, path or bridge within the attacker's reach: asks, then clears it.
bool BlowUp(RuleContext& ctx, const Unit& attacker, int x, int y);

} // namespace corvane
