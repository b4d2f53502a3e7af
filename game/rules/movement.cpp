// One step of a unit.
#include "game/rules/movement.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/mine_commands.h"
#include "game/play/record_sending.h"
#include "game/play/rule_sounds.h"
#include "game/rules/attack.h"
#include "game/rules/occupancy.h"
#include "game/rules/special_cells.h"
#include "protocol/object_records.h"

namespace corvane {
namespace {

constexpr const char* kNoMovesLeft = "Diese Einheit hat keine Züge mehr übrig!";
constexpr const char* kRadarCrew = "*Your Radar Crew";

bool SeaPassage(int tile) {
    return tile >= 54 && tile <= 57;
}

void SaveUndo(PlaySession& ctx, const Unit& u) {
    ctx.play.undo = UndoStep{u.id, u.x, u.y, u.moves, u.carrier};
}

// Pays a step; the floor is 10 (no moves left). True while moves remain.
bool Pay(Unit& u, int cost) {
    const int left = u.moves - cost;
    u.moves = U8(std::max(left, 10));
    return left > 10;
}

void HideBase(PlaySession& ctx) {
    auto& me = ctx.Me();
    me.SetStatus(me.Status() | kStatusBaseHidden);
    ctx.Sound(sound::kFinish);
    ctx.Message(str::kPorcupineStar);
    ctx.SendStatus();
    // The news goes out in the game's own code page, line by line.
    const std::string text = Utf8ToCp1252(FormatString(str::kNewsBaseLost, {Cp1252ToUtf8(me.Name())}));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    const std::string subject = lines.front();
    lines.erase(lines.begin());
    ctx.reports.SendMail(kRadarCrew, kAllPlayers, subject, lines);
}

// A unit that cannot walk is only put down from its transport onto an own structure.
bool PlaceStationary(PlaySession& ctx, Unit& u) {
    bool structure = false, base = false;
    for (const auto& o : ctx.doc.objects) {
        if (o.owner == ctx.Player() && o.x == u.x && o.y == u.y && o.type <= 9) {
            structure = true;
            base = base || (o.type == kTypeBase && o.Kind() == ObjectKind::Unit);
        }
    }
    if (u.carrier == 0 || !structure)
        return false;
    u.carrier = 0;
    u.moves = 10;
    SendUnit(ctx, u);
    if (u.type == 16 && base && !(ctx.Me().Status() & kStatusBaseHidden) &&
        PorcupineStarComplete(ctx.doc, u.x, u.y))
        HideBase(ctx);
    return false;
}

// After a move into an own structure: trucks meet their mine or sell in a city.
void EnteredStructure(PlaySession& ctx, std::uint16_t unitId) {
    Unit* u = ctx.FindUnit(unitId);
    if (!u || u->type != kTypeTruck)
        return;
    GameObject* mine = nullptr;
    bool city = false;
    for (auto& o : ctx.doc.objects) {
        if (o.owner != ctx.Player() || o.x != u->x || o.y != u->y)
            continue;
        if (o.Kind() == ObjectKind::Mine)
            mine = &o;
        if (o.Kind() == ObjectKind::City)
            city = true;
    }
    if (mine) {
        const auto& m = static_cast<const Mine&>(*mine);
        if (m.amount > 0 && !(m.mineFlags & kMineTruckAssigned))
            ctx.Dialog({DialogKind::Mine, m.id, u->id});
        u = ctx.FindUnit(unitId);
        if (u && u->strength == 0) {
            ctx.doc.RemoveObject(u);
            return;
        }
    }
    if (u && city)
        SellOre(ctx, *u);
}

} // namespace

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
    if (IsNavy(unitType))
        return to == TerrainClass::Ocean || to == TerrainClass::Bridge || to == TerrainClass::Shore ||
               to == TerrainClass::Wreck;
    const TerrainClass from = map.TerrainClassAt(fromX, fromY);
    if (to == TerrainClass::Ocean && unitType == 13 &&
        (from == TerrainClass::Road || from == TerrainClass::Bridge))
        return true;
    if (to == TerrainClass::Mountain || to == TerrainClass::Ocean || to == TerrainClass::Bones ||
        to == TerrainClass::Wreck)
        return false;
    return !(SeaPassage(map.TileAt(fromX, fromY)) && SeaPassage(map.TileAt(toX, toY)));
}

bool AreNeighbours(const CCorvane95Map& map, int x0, int y0, int x1, int y1) {
    for (int d = 0; d < 8; ++d) {
        const auto s = map.StepCell(x0, y0, d);
        if (s.ok && s.x == x1 && s.y == y1)
            return true;
    }
    return false;
}

bool PorcupineStarComplete(const CCorvane95Doc& doc, int baseX, int baseY) {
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
        for (const auto& o : doc.objects)
            if (o.type == 16 && o.Kind() == ObjectKind::Unit && o.x == x && o.y == y &&
                static_cast<const Unit&>(o).carrier == 0)
                found = true;
        if (!found)
            return false;
    }
    return true;
}

void MoveUnitTo(PlaySession& ctx, Unit& unit, int x, int y) {
    unit.x = U8(x);
    unit.y = U8(y);
    SendUnit(ctx, unit);
    for (Unit* p : PassengersOf(ctx.doc, unit.id, true)) {
        p->x = U8(x);
        p->y = U8(y);
        if (IsTransport(p->type))
            p->carrier = 0;
        SendUnit(ctx, *p);
    }
}

bool MoveStep(PlaySession& ctx, Unit& unit, int x, int y) {
    const int player = ctx.Player();
    if (unit.owner != player || unit.type < kTypeFlag || x < 0 || y < 0 || x >= ctx.doc.width ||
        y >= ctx.doc.height || !AreNeighbours(ctx.doc, unit.x, unit.y, x, y))
        return false;
    if (unit.moves <= 10) {
        ctx.StatusText(kNoMovesLeft);
        return false;
    }
    const std::uint16_t id = unit.id;

    // 1. Who stands on the target cell.
    GameObject* foreign = nullptr;
    GameObject* ownStructure = nullptr;
    Unit* ownTransport = nullptr;
    bool ownUnit = false;
    for (auto& o : ctx.doc.objects) {
        if (o.x != x || o.y != y || &o == &unit)
            continue;
        if (o.owner != player) {
            foreign = &o;
        } else if (o.type <= 9) {
            ownStructure = ownStructure ? ownStructure : &o;
        } else if (o.Kind() == ObjectKind::Unit && IsTransport(o.type) &&
                   static_cast<Unit&>(o).carrier == 0) {
            ownTransport = ownTransport ? ownTransport : static_cast<Unit*>(&o);
        } else {
            ownUnit = true;
        }
    }

    // 2. Into an own city, mine or base.
    if (ownStructure && !foreign) {
        SaveUndo(ctx, unit);
        const bool more = Pay(unit, 1);
        unit.carrier = 0;
        MoveUnitTo(ctx, unit, x, y);
        EnteredStructure(ctx, id);
        if (Unit* u = ctx.FindUnit(id))
            EnterSpecialCell(ctx, *u);
        return more && ctx.FindUnit(id);
    }
    // 3. Aboard an own transport.
    if (ownTransport && !foreign) {
        if (IsTransport(unit.type)) {
            ctx.Refuse(Verdict::Message(str::kTransportInTransport, {}, sound::kPinpon));
            return false;
        }
        if (PassengerCount(ctx.doc, ownTransport->id) >= TransportCapacity(ownTransport->type)) {
            ctx.Refuse(
                Verdict::Message(str::kTransportFull, {ctx.UnitName(ownTransport->type)}, sound::kPinpon));
            return false;
        }
        SaveUndo(ctx, unit);
        const bool more = Pay(unit, 1);
        unit.carrier = ownTransport->id;
        MoveUnitTo(ctx, unit, x, y);
        ctx.Sound(sound::kBoard);
        if (ctx.options.selectAfterLoad)
            ctx.play.selected = ownTransport->id;
        return more;
    }
    // 4. Another own unit is in the way.
    if (ownUnit && !foreign) {
        ctx.Refuse(Verdict::Status(str::kUnitAlreadyThere, sound::kPinpon));
        return false;
    }
    // 5. An attack.
    if (foreign) {
        const bool taken = Attack(ctx, unit, *foreign);
        Unit* u = ctx.FindUnit(id);
        if (!u)
            return false;
        if (taken) {
            SaveUndo(ctx, *u);
            u->carrier = 0;
            MoveUnitTo(ctx, *u, x, y);
            if ((u = ctx.FindUnit(id)) != nullptr)
                EnterSpecialCell(ctx, *u);
        } else {
            SendUnit(ctx, *u);
        }
        return false;
    }
    // 6. Units that cannot walk.
    if (UnitTypeOf(unit.type).speed == 0)
        return PlaceStationary(ctx, unit);
    // 7. Terrain.
    if (!CanEnterTerrain(ctx.doc, unit.type, unit.x, unit.y, x, y)) {
        ctx.Refuse(Verdict::Status(str::kCannotGoThere, sound::kPinponLower));
        return false;
    }
    // 8. From one enemy zone into another.
    if (InEnemyZone(ctx.doc, player, unit.x, unit.y) && InEnemyZone(ctx.doc, player, x, y)) {
        ctx.Refuse(Verdict::Status(str::kEnemyTerritory, sound::kPinpon));
        return false;
    }
    // 9. The step.
    SaveUndo(ctx, unit);
    const bool more = Pay(unit, StepCost(unit.type, ctx.doc.TerrainClassAt(x, y)));
    unit.carrier = 0;
    MoveUnitTo(ctx, unit, x, y);
    EnterSpecialCell(ctx, unit);
    return more && ctx.FindUnit(id);
}

} // namespace corvane
