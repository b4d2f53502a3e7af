// Roads: where one can be laid, the diagonal rule, and laying it; the bulldozer's check.
#include "game/rules/road_rules.h"

#include "game/model/string_table.h"
#include "game/model/unit_types.h"

namespace corvane {
namespace {

// Road, path and bridge all count as road, both for the diagonal rule below and for
// CountsAsRoadCell.
bool CountsAsRoad(TerrainClass c) {
    return c == TerrainClass::Road || c == TerrainClass::Path || c == TerrainClass::Bridge;
}

} // namespace

// Only these six classes take a road; a cell that already counts as road, and any other class, is
// refused.
bool TakesRoad(TerrainClass c) {
    switch (c) {
    case TerrainClass::Grass:
    case TerrainClass::Forest:
    case TerrainClass::Ocean:
    case TerrainClass::Desert:
    case TerrainClass::Snow:
    case TerrainClass::Shore:
        return true;
    default:
        return false;
    }
}

std::optional<Cell> DiagonalJoinCell(const CCorvane95Map& map, int x, int y) {
    // Border cells give none, so each of the eight neighbours read below lies inside the map and
    // no wrapping is needed.
    if (x <= 0 || y <= 0 || x >= map.width - 1 || y >= map.height - 1)
        return std::nullopt;
    auto counts = [&](int dx, int dy) { return CountsAsRoad(map.TerrainClassAt(x + dx, y + dy)); };
    const bool nw = counts(-1, -1), ne = counts(1, -1), sw = counts(-1, 1), se = counts(1, 1);
    if (!(nw || ne || sw || se))
        return std::nullopt;
    const TerrainClass here = map.TerrainClassAt(x, y);
    auto same = [&](int dx, int dy) { return map.TerrainClassAt(x + dx, y + dy) == here; };
    // The side cells are tried north, south, west, then east, and one is taken only if its class
    // matches (x, y). For example, with a road at (x+1, y-1) and a north cell of another class,
    // the east cell (x+1, y) is taken if it matches.
    if ((nw || ne) && same(0, -1))
        return Cell{U8(x), U8(y - 1)};
    if ((sw || se) && same(0, 1))
        return Cell{U8(x), U8(y + 1)};
    if ((nw || sw) && same(-1, 0))
        return Cell{U8(x - 1), U8(y)};
    if ((ne || se) && same(1, 0))
        return Cell{U8(x + 1), U8(y)};
    return std::nullopt;
}

bool CountsAsRoadCell(TerrainClass c) {
    return CountsAsRoad(c);
}

std::vector<MapCell> ApplyRoad(CCorvane95Map& map, int x, int y) {
    std::vector<MapCell> neighbours;
    // The side cell is paved first, so its changed neighbours come first in the list, ahead of
    // those of (x, y).
    if (auto side = DiagonalJoinCell(map, x, y))
        neighbours = map.PaveRoad(side->x, side->y);
    for (MapCell c : map.PaveRoad(x, y))
        neighbours.push_back(c);
    return neighbours;
}

Verdict CheckBuildRoad(const CCorvane95Doc& doc, int player, const Unit* dozer, int x, int y) {
    if (!dozer || dozer->type != kTypeBulldozer || dozer->owner != player ||
        !TakesRoad(doc.TerrainClassAt(x, y)))
        return Verdict::Silent();
    // The money check comes after the silent ones, so a wrong dozer or cell gets no message and no
    // sound.
    if (!CanAfford(doc.PlayerAt(player), kRoadPrice))
        return Verdict::NoMoney(Verdict::Status(str::kNotEnoughCash, "PINPON.WAV"));
    return Verdict::Ok();
}

std::vector<MapCell> ApplyBuildRoad(CCorvane95Doc& doc, int player, int x, int y) {
    // Nothing is checked here; the dozer, cell and price rules live in CheckBuildRoad, and
    // kRoadPrice is paid after laying.
    auto neighbours = ApplyRoad(doc, x, y);
    PayPrice(doc.PlayerAt(player), kRoadPrice);
    return neighbours;
}

} // namespace corvane
