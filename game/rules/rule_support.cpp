// The helpers every rule file shares: unit categories, distances on a wrapping map, passengers, new units
// and the money rule.
#include "game/rules/rule_support.h"

#include "game/model/string_table.h"
#include "game/model/unit_types.h"

#include <cstdlib>
#include <unordered_set>

namespace corvane {

// Only money above kMoneyReserve counts, and a price equal to that spendable amount is allowed
// because the test is >=.
bool CanAfford(const PlayerRecord& player, int price) {
    return player.Money() - kMoneyReserve >= price;
}

Verdict CheckMoney(const PlayerRecord& player, int price) {
    if (!CanAfford(player, price))
        return Verdict::NoMoney(Verdict::Message(str::kNotEnoughMoney));
    return Verdict::Ok();
}

// The price is subtracted without checking CanAfford, so money can fall below the reserve when the
// check is skipped.
void PayPrice(PlayerRecord& player, int price) {
    player.SetMoney(player.Money() - price);
}

// The result is clamped at zero when money is already below the reserve.
int SpendableMoney(const PlayerRecord& player) {
    return std::max(0, player.Money() - kMoneyReserve);
}

bool IsCityType(int type) {
    return type == kTypeCity || type == kTypeIgloo || type == kTypeDesertCity || type == kTypeForestCity ||
           type == kTypeMetropolis;
}
bool IsMineType(int type) {
    return type == kTypeSawmill || type == kTypeIronMine || type == kTypeOilField || type == kTypeGoldMine;
}
// Structure types run from 0 to kLastStructure; the other categories are ranges or fixed sets of
// unit type constants.
bool IsStructureType(int type) {
    return type >= 0 && type <= kLastStructure;
}
bool IsArmy(int type) {
    return type >= kTypeFlag && type <= kLastArmy;
}
bool IsNavy(int type) {
    return type >= kFirstNavy && type <= kLastNavy;
}
bool IsAirForce(int type) {
    return type >= kTypePredator && type <= kLastAir;
}
bool IsTransport(int type) {
    return type == kTypeTransporter || type == kTypeCargo || type == kTypeHercule;
}
bool IsInfantry(int type) {
    return type == kTypeSoldier || type == kTypeAlphaWarrior || type == kTypePanther || type == kTypeCommando;
}
// Any type other than the three in IsTransport carries nothing.
int TransportCapacity(int type) {
    switch (type) {
    case kTypeTransporter:
        return 3;
    case kTypeCargo:
        return 8;
    case kTypeHercule:
        return 5;
    default:
        return 0;
    }
}

// On a wrapping axis the shorter way round is taken. For example, with size 40, a = 1 and b = 38,
// the direct distance is 37, but wrapping gives 40 - 37 = 3.
int AxisDistance(int a, int b, int size, bool wraps) {
    int d = std::abs(a - b);
    if (wraps && size > 0)
        d = std::min(d, size - d);
    return d;
}

// The larger of the two axis distances is used, so a diagonal step counts as one cell.
int CellDistance(const CCorvane95Map& map, int x0, int y0, int x1, int y1) {
    return std::max(AxisDistance(x0, x1, map.width, map.wrapEastWest),
                    AxisDistance(y0, y1, map.height, map.wrapNorthSouth));
}

// Structures get 10. Other types get speed + 10, and speed 0 gives 12; for example, speed 3 gives
// 13.
std::uint8_t FreshMoves(int type) {
    if (type <= kLastStructure)
        return 10;
    const int speed = UnitTypeOf(type).speed;
    return U8(speed == 0 ? 12 : speed + 10);
}

// Each carrier taken off the stack costs one scan of all objects. The seen set keeps a unit from
// being listed twice and stops a carrier loop. With nested set, passengers are themselves searched
// for passengers.
std::vector<Unit*> PassengersOf(const CCorvane95Doc& doc, std::uint16_t transportId, bool nested) {
    std::vector<Unit*> found;
    if (transportId == 0)
        return found;
    std::unordered_set<std::uint16_t> seen{transportId};
    std::vector<std::uint16_t> carriers{transportId};
    while (!carriers.empty()) {
        const std::uint16_t c = carriers.back();
        carriers.pop_back();
        for (auto& o : doc.objects) {
            if (o.Kind() != ObjectKind::Unit || static_cast<Unit&>(o).carrier != c || seen.contains(o.id))
                continue;
            seen.insert(o.id);
            found.push_back(static_cast<Unit*>(&o));
            if (nested)
                carriers.push_back(o.id);
        }
    }
    return found;
}

// A new unit starts at strength 8 with its type's fresh moves; the id is passed on to AddObject.
Unit& CreateUnit(CCorvane95Doc& doc, int owner, int type, int x, int y, std::uint16_t id) {
    auto unit = std::make_unique<Unit>();
    unit->type = U8(type);
    unit->owner = U8(owner);
    unit->x = U8(x);
    unit->y = U8(y);
    unit->strength = 8;
    unit->moves = FreshMoves(type);
    return static_cast<Unit&>(*doc.AddObject(std::move(unit), id));
}

} // namespace corvane
