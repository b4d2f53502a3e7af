// One step of a unit: what it turns out to be, and the change of the game it makes.
#include "game/rules/movement.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/rules/occupancy.h"

#include <algorithm>

namespace corvane {
namespace {

// Between two tiles of 54 to 57, a land step is refused by CanEnterTerrain.
bool SeaPassage(int tile) {
    return tile >= 54 && tile <= 57;
}

// Pays a step; the floor is 10 (no moves left). True while moves remain.
bool Pay(Unit& u, int cost) {
    // Moves never drop below 10, the value CheckStep reads as none left. From 13, a cost of 3
    // leaves 10 and returns false, while a cost of 2 leaves 11 and returns true.
    const int left = u.moves - cost;
    u.moves = U8(std::max(left, 10));
    return left > 10;
}

StepCheck Refused(Verdict verdict) {
    StepCheck check;
    check.verdict = std::move(verdict);
    return check;
}

StepCheck Allowed(StepKind kind, std::uint16_t targetId = 0) {
    StepCheck check;
    check.kind = kind;
    check.targetId = targetId;
    return check;
}

// A unit that cannot walk is only put down from its transport onto an own structure.
StepCheck CheckPlace(const CCorvane95Doc& doc, int player, const Unit& u) {
    // Looks on the unit's current cell, not the target's, for any of the player's structures; the
    // unit must also be carried.
    bool structure = false;
    for (const auto& o : doc.objects)
        if (o.owner == player && o.x == u.x && o.y == u.y && o.type <= kLastStructure)
            structure = true;
    if (u.carrier == 0 || !structure)
        return Refused(Verdict::Silent());
    return Allowed(StepKind::Place);
}

// Whether the Porcupine just put down stands on an own base it hides by completing the star.
bool HidesBase(const CCorvane95Doc& doc, int player, const Unit& u) {
    // Only a Porcupine counts, and only while the base is not yet hidden. The base must be the
    // player's own unit of kTypeBase on the same cell.
    if (u.type != kTypePorcupine || (doc.PlayerAt(player).Status() & kStatusBaseHidden))
        return false;
    bool base = false;
    for (const auto& o : doc.objects)
        if (o.owner == player && o.x == u.x && o.y == u.y && o.type == kTypeBase &&
            o.Kind() == ObjectKind::Unit)
            base = true;
    return base && PorcupineStarComplete(doc, u.x, u.y);
}

} // namespace

// Air units pay 1 everywhere. Others pay 3 for forest, desert or snow, 2 for grass, shore or path,
// and 1 elsewhere.
int StepCost(int unitType, TerrainClass c) {
    if (IsAirForce(unitType))
        return 1;
    switch (c) {
    case TerrainClass::Forest:
    case TerrainClass::Desert:
    case TerrainClass::Snow:
        return 3;
    case TerrainClass::Grass:
    case TerrainClass::Shore:
    case TerrainClass::Path:
        return 2;
    default:
        return 1;
    }
}

bool CanEnterTerrain(const CCorvane95Map& map, int unitType, int fromX, int fromY, int toX, int toY) {
    if (IsAirForce(unitType))
        return true;
    const TerrainClass to = map.TerrainClassAt(toX, toY);
    // Navy keeps to ocean, bridge, shore and wreck.
    if (IsNavy(unitType))
        return to == TerrainClass::Ocean || to == TerrainClass::Bridge || to == TerrainClass::Shore ||
               to == TerrainClass::Wreck;
    const TerrainClass from = map.TerrainClassAt(fromX, fromY);
    // Unit type 13 alone may step into ocean, and only from road or bridge.
    if (to == TerrainClass::Ocean && unitType == 13 &&
        (from == TerrainClass::Road || from == TerrainClass::Bridge))
        return true;
    if (to == TerrainClass::Mountain || to == TerrainClass::Ocean || to == TerrainClass::Bones ||
        to == TerrainClass::Wreck)
        return false;
    return !(SeaPassage(map.TileAt(fromX, fromY)) && SeaPassage(map.TileAt(toX, toY)));
}

// Each of the 8 directions goes through the map's StepCell, so neighbours across an edge count
// exactly as StepCell allows.
bool AreNeighbours(const CCorvane95Map& map, int x0, int y0, int x1, int y1) {
    for (int d = 0; d < 8; ++d) {
        const auto s = map.StepCell(x0, y0, d);
        if (s.ok && s.x == x1 && s.y == y1)
            return true;
    }
    return false;
}

bool PorcupineStarComplete(const CCorvane95Doc& doc, int baseX, int baseY) {
    // The four corners lie two cells away diagonally. On an axis that does not wrap, a corner off
    // the map fails the star. With wrapping and a width of 40, x = -1 becomes 39.
    static constexpr int kCorners[4][2] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
    for (const auto& c : kCorners) {
        int x = baseX + c[0], y = baseY + c[1];
        if (x < 0 || x >= doc.width) {
            if (!doc.wrapEastWest)
                return false;
            x = (x + doc.width) % doc.width;
        }
        if (y < 0 || y >= doc.height) {
            if (!doc.wrapNorthSouth)
                return false;
            y = (y + doc.height) % doc.height;
        }
        bool found = false;
        // A Porcupine inside a transport does not fill a corner.
        for (const auto& o : doc.objects)
            if (o.type == kTypePorcupine && o.Kind() == ObjectKind::Unit && o.x == x && o.y == y &&
                static_cast<const Unit&>(o).carrier == 0)
                found = true;
        if (!found)
            return false;
    }
    return true;
}

// The unit comes first in the result, followed by each passenger, each reported through
// ObjectChanged. A transport among the passengers is set free of its carrier.
std::vector<Unit*> ApplyMoveUnitTo(CCorvane95Doc& doc, Unit& unit, int x, int y) {
    std::vector<Unit*> moved{&unit};
    unit.x = U8(x);
    unit.y = U8(y);
    doc.ObjectChanged(unit);
    for (Unit* p : PassengersOf(doc, unit.id, true)) {
        p->x = U8(x);
        p->y = U8(y);
        if (IsTransport(p->type))
            p->carrier = 0;
        doc.ObjectChanged(*p);
        moved.push_back(p);
    }
    return moved;
}

StepCheck CheckStep(const CCorvane95Doc& doc, int player, const Unit& unit, int x, int y) {
    // A foreign unit, a type below kTypeFlag, an off-map target or a cell that is not adjacent is
    // refused silently.
    if (unit.owner != player || unit.type < kTypeFlag || x < 0 || y < 0 || x >= doc.width ||
        y >= doc.height || !AreNeighbours(doc, unit.x, unit.y, x, y))
        return Refused(Verdict::Silent());
    // The flag lets a caller tell an exhausted unit from the other silent refusals.
    if (unit.moves <= 10) {
        StepCheck check = Refused(Verdict::Silent());
        check.noMovesLeft = true;
        return check;
    }

    // Who stands on the target cell; the last foreign object listed is the one attacked.
    const GameObject* foreign = nullptr;
    const GameObject* ownStructure = nullptr;
    const Unit* ownTransport = nullptr;
    bool ownUnit = false;
    // The first own structure and the first uncarried own transport are kept. Any other own object
    // only marks the cell as taken.
    for (const auto& o : doc.objects) {
        if (o.x != x || o.y != y || &o == &unit)
            continue;
        if (o.owner != player) {
            foreign = &o;
        } else if (o.type <= kLastStructure) {
            ownStructure = ownStructure ? ownStructure : &o;
        } else if (o.Kind() == ObjectKind::Unit && IsTransport(o.type) &&
                   static_cast<const Unit&>(o).carrier == 0) {
            ownTransport = ownTransport ? ownTransport : static_cast<const Unit*>(&o);
        } else {
            ownUnit = true;
        }
    }

    // The order decides: an attack comes before a structure, a structure before a transport, and a
    // transport before the block by an own unit.
    if (foreign)
        return Allowed(StepKind::Attack, foreign->id);
    // An own structure takes any number of units.
    if (ownStructure)
        return Allowed(StepKind::IntoStructure);
    if (ownTransport) {
        if (IsTransport(unit.type))
            return Refused(Verdict::Message(str::kTransportInTransport));
        if (PassengerCount(doc, ownTransport->id) >= TransportCapacity(ownTransport->type))
            return Refused(
                Verdict::Message(str::kTransportFull, {Cp1252ToUtf8(doc.UnitName(ownTransport->type))}));
        return Allowed(StepKind::Board, ownTransport->id);
    }
    if (ownUnit)
        return Refused(Verdict::Status(str::kUnitAlreadyThere));
    // A unit with speed 0 never walks; it can only be put down.
    if (UnitTypeOf(unit.type).speed == 0)
        return CheckPlace(doc, player, unit);
    if (!CanEnterTerrain(doc, unit.type, unit.x, unit.y, x, y))
        return Refused(Verdict::Status(str::kCannotGoThere));
    // No step runs from one enemy zone straight into another.
    if (InEnemyZone(doc, player, unit.x, unit.y) && InEnemyZone(doc, player, x, y))
        return Refused(Verdict::Status(str::kEnemyTerritory));
    return Allowed(StepKind::Walk);
}

// The step must be the one CheckStep judged for the same x and y. Place ignores the target and
// only sets the unit down where its transport stands, leaving it no moves.
StepOutcome ApplyStep(CCorvane95Doc& doc, int player, Unit& unit, int x, int y, const StepCheck& check) {
    StepOutcome outcome;
    switch (check.kind) {
    case StepKind::Place:
        unit.carrier = 0;
        doc.ObjectChanged(unit);
        unit.moves = 10;
        outcome.moved.push_back(&unit);
        if (HidesBase(doc, player, unit)) {
            auto& me = doc.PlayerAt(player);
            me.SetStatus(me.Status() | kStatusBaseHidden);
            outcome.baseHidden = true;
        }
        return outcome;
    case StepKind::Attack:
        // An attack pays no moves here, but the unit is still moved onto the cell below.
        unit.carrier = 0;
        break;
    case StepKind::Board:
        // Boarding costs 1 whatever the terrain.
        outcome.more = Pay(unit, 1);
        unit.carrier = check.targetId;
        break;
    case StepKind::IntoStructure:
        outcome.more = Pay(unit, 1);
        unit.carrier = 0;
        break;
    case StepKind::Walk:
        // The cost comes from the terrain of the target cell, not the one left.
        outcome.more = Pay(unit, StepCost(unit.type, doc.TerrainClassAt(x, y)));
        unit.carrier = 0;
        break;
    }
    outcome.moved = ApplyMoveUnitTo(doc, unit, x, y);
    return outcome;
}

} // namespace corvane
