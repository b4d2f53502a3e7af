// The base, buying, selling and taking back a step, as checks and changes of the game.
#include "game/rules/base_rules.h"

#include "game/model/string_table.h"
#include "game/model/unit_types.h"

#include <algorithm>

namespace corvane {
namespace {

// Looks only for a unit of type kTypeBase owned by the player. Any other kind of object with that
// type value does not count.
bool OwnsBase(const CCorvane95Doc& doc, int player) {
    for (const auto& o : doc.objects)
        if (o.owner == player && o.type == kTypeBase && o.Kind() == ObjectKind::Unit)
            return true;
    return false;
}

bool FlagAt(const CCorvane95Doc& doc, int x, int y) {
    for (const auto& o : doc.objects)
        if (o.type == kTypeFlag && o.x == x && o.y == y)
            return true;
    return false;
}

// A type is allowed only up to both the game's last unit of its class and the player's tech level
// for it. With lastLandUnit 12 and LandTech 9, land types above 9 are refused. Types outside the
// three ranges are always refused.
bool TypeWithinTechnology(const CCorvane95Doc& doc, const PlayerRecord& p, int type) {
    if (type >= kFirstArmy && type <= kLastArmy)
        return type <= std::min<int>(doc.lastLandUnit, p.LandTech());
    if (type >= kFirstNavy && type <= kLastNavy)
        return type <= std::min<int>(doc.lastNavyUnit, p.NavyTech());
    if (type >= kFirstAir && type <= kLastAir)
        return type <= std::min<int>(doc.lastAirUnit, p.AirTech());
    return false;
}

} // namespace

Verdict CheckBasePlace(const CCorvane95Doc& doc, int x, int y) {
    // Resource terrain, city sites, mountains, ocean and wrecks cannot hold a base.
    switch (doc.TerrainClassAt(x, y)) {
    case TerrainClass::Mountain:
    case TerrainClass::Ocean:
    case TerrainClass::CitySite:
    case TerrainClass::Iron:
    case TerrainClass::Wood:
    case TerrainClass::Oil:
    case TerrainClass::Bones:
    case TerrainClass::Gold:
    case TerrainClass::Wreck:
        return Verdict::Message(str::kBadBasePlace);
    default:
        break;
    }
    // Any object of any owner within 9 cells on both axes, wrapping where the map wraps, forbids
    // the base. This is a square, unlike the Nuclear's diamond.
    for (const auto& o : doc.objects)
        if (AxisDistance(o.x, x, doc.width, doc.wrapEastWest) <= 9 &&
            AxisDistance(o.y, y, doc.height, doc.wrapNorthSouth) <= 9)
            return Verdict::Message(str::kBaseTooClose);
    return Verdict::Ok();
}

Verdict CheckEstablishBase(const CCorvane95Doc& doc, int player, int x, int y) {
    // A player gets one base: HasBase, or a base unit already on the map, refuses a second one
    // silently.
    if (doc.PlayerAt(player).HasBase() || OwnsBase(doc, player))
        return Verdict::Silent();
    return CheckBasePlace(doc, x, y);
}

// The new unit takes the caller's id. kStatusBaseEstablished is added on top of the other status
// bits.
Unit& ApplyEstablishBase(CCorvane95Doc& doc, int player, int x, int y, std::uint16_t id) {
    Unit& base = CreateUnit(doc, player, kTypeBase, x, y, id);
    auto& p = doc.PlayerAt(player);
    p.SetStatus(p.Status() | kStatusBaseEstablished);
    return base;
}

Verdict CheckBuyUnit(const CCorvane95Doc& doc, int player, int type, int x, int y) {
    // Only types from kTypeFlag up to, but not including, kUnitTypeCount can be bought.
    if (type < kTypeFlag || type >= kUnitTypeCount)
        return Verdict::Silent();
    const auto& p = doc.PlayerAt(player);
    bool base = false, factory = false, discovered = false;
    // Only the player's own objects on the purchase cell count. A base unit or a factory city
    // allows buying; a technology city whose research equals the type lifts the limits for that
    // type.
    for (const auto& o : doc.objects) {
        if (o.owner != player || o.x != x || o.y != y)
            continue;
        if (o.type == kTypeBase && o.Kind() == ObjectKind::Unit)
            base = true;
        if (o.Kind() == ObjectKind::City) {
            const auto& c = static_cast<const City&>(o);
            factory = factory || (c.cityFlags & kCityFactory);
            discovered = discovered || ((c.cityFlags & kCityTechnology) && c.research == type);
        }
    }
    // A discovered type skips both the place test and the tech test. Every other type needs a base
    // or a factory and must be within tech reach. Money is checked last in either case.
    if (!discovered && (!(base || factory) || !TypeWithinTechnology(doc, p, type)))
        return Verdict::Silent();
    return CheckMoney(p, UnitCost(type));
}

Unit& ApplyBuyUnit(CCorvane95Doc& doc, int player, int type, int x, int y, std::uint16_t id) {
    PayPrice(doc.PlayerAt(player), UnitCost(type));
    return CreateUnit(doc, player, type, x, y, id);
}

Verdict CheckPostFlag(const CCorvane95Doc& doc, int player, const Unit* dozer, int x, int y) {
    // Only the player's own bulldozer can post a flag.
    if (!dozer || dozer->type != kTypeBulldozer || dozer->owner != player)
        return Verdict::Silent();
    const bool flagHere = FlagAt(doc, x, y);
    if (!CanAfford(doc.PlayerAt(player), UnitCost(kTypeFlag))) {
        const Verdict told = Verdict::Status(str::kNotEnoughCash, "PINPON.WAV");
        // The money is told first; with a flag on the cell as well, waiving the money must not post a
        // second one.
        return flagHere ? told : Verdict::NoMoney(told);
    }
    if (flagHere)
        return Verdict::Message(str::kFlagAlreadyHere);
    return Verdict::Ok();
}

Unit& ApplyPostFlag(CCorvane95Doc& doc, int player, int x, int y, std::uint16_t id) {
    PayPrice(doc.PlayerAt(player), UnitCost(kTypeFlag));
    Unit& flag = CreateUnit(doc, player, kTypeFlag, x, y, id);
    // A new flag starts with moves 10, so CheckUndoMove will not move it back.
    flag.moves = 10;
    return flag;
}

Verdict CheckBuyRadar(const CCorvane95Doc& doc, int player) {
    const auto& p = doc.PlayerAt(player);
    if (p.Status() & kStatusRadar)
        return Verdict::Silent();
    return CheckMoney(p, kRadarPrice);
}

// CheckBuyRadar refuses once this bit is set, so radar is paid for only once.
void ApplyBuyRadar(CCorvane95Doc& doc, int player) {
    auto& p = doc.PlayerAt(player);
    PayPrice(p, kRadarPrice);
    p.SetStatus(p.Status() | kStatusRadar);
}

// Cost scaled by strength in sixteenths, rounded down: a unit costing 80 at strength 8 sells for
// 40.
int SellPrice(const Unit& unit) {
    return UnitCost(unit.type) * unit.strength / 16;
}

Verdict CheckSellUnit(const CCorvane95Doc& doc, int player, const GameObject* unit) {
    // The object must also still be found by its id in doc.objects, not merely passed in.
    if (!unit || unit->Kind() != ObjectKind::Unit || unit->owner != player || unit->type < kTypeFlag ||
        !doc.objects.FindById(unit->id))
        return Verdict::Silent();
    return Verdict::Ok();
}

int ApplySellUnit(CCorvane95Doc& doc, int player, Unit& unit) {
    const int price = SellPrice(unit);
    // Passing a negative price to PayPrice credits the player.
    PayPrice(doc.PlayerAt(player), -price);
    // Passengers are set to carrier 0 before the transport is removed, so none of them still
    // points at it.
    for (Unit* p : PassengersOf(doc, unit.id)) {
        p->carrier = 0;
        doc.ObjectChanged(*p);
    }
    doc.RemoveObject(&unit);
    return price;
}

Verdict CheckUndoMove(const CCorvane95Doc& doc, int player, std::uint16_t unitId) {
    // Id 0 means no unit and is refused without a lookup.
    const GameObject* unit = unitId ? doc.objects.FindById(unitId) : nullptr;
    // Only a unit with more than 10 moves can step back; 10 is what spent attackers and new flags
    // hold.
    if (!unit || unit->Kind() != ObjectKind::Unit || unit->owner != player ||
        static_cast<const Unit*>(unit)->moves <= 10)
        return Verdict::Silent();
    return Verdict::Ok();
}

// The caller supplies the old position, moves and carrier. The unit is restored to exactly those
// values and reported as changed.
void ApplyUndoMove(CCorvane95Doc& doc, Unit& unit, std::uint8_t x, std::uint8_t y, std::uint8_t moves,
                   std::uint16_t carrier) {
    unit.x = x;
    unit.y = y;
    unit.moves = moves;
    unit.carrier = carrier;
    doc.ObjectChanged(unit);
    // Passengers of a transport come back with it.
    for (Unit* p : PassengersOf(doc, unit.id, true)) {
        // Passengers keep their own moves and carrier; only their position follows the transport.
        p->x = x;
        p->y = y;
        doc.ObjectChanged(*p);
    }
}

} // namespace corvane
