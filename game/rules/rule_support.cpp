// The helpers every rule file shares: unit categories, distances on a wrapping map, passengers, new units
// and the money rule.
#include "game/rules/rule_support.h"

#include "game/model/unit_types.h"

#include <cstdlib>
#include <unordered_set>

namespace corvane {

bool CanAfford(const PlayerRecord& player, int price) {
    return player.Money() - kMoneyReserve >= price;
}

void PayPrice(PlayerRecord& player, int price) {
    player.SetMoney(player.Money() - price);
}

int SpendableMoney(const PlayerRecord& player) {
    return std::max(0, player.Money() - kMoneyReserve);
}

bool IsCityType(int type) {
    return type == 1 || type == 4 || type == 5 || type == 6 || type == 9;
}
bool IsMineType(int type) {
    return type == 0 || type == 2 || type == 7 || type == 8;
}
bool IsStructureType(int type) {
    return type >= 0 && type <= 9;
}
bool IsArmy(int type) {
    return type >= 10 && type <= 29;
}
bool IsNavy(int type) {
    return type >= 30 && type <= 35;
}
bool IsAirForce(int type) {
    return type >= 37 && type <= 43;
}
bool IsTransport(int type) {
    return type == 15 || type == 31 || type == 38;
}
bool IsInfantry(int type) {
    return type == 11 || type == 12 || type == 17 || type == 20;
}
int TransportCapacity(int type) {
    switch (type) {
    case 15:
        return 3;
    case 31:
        return 8;
    case 38:
        return 5;
    default:
        return 0;
    }
}

int AxisDistance(int a, int b, int size, bool wraps) {
    int d = std::abs(a - b);
    if (wraps && size > 0)
        d = std::min(d, size - d);
    return d;
}

int CellDistance(const CCorvane95Map& map, int x0, int y0, int x1, int y1) {
    return std::max(AxisDistance(x0, x1, map.width, map.wrapEastWest),
                    AxisDistance(y0, y1, map.height, map.wrapNorthSouth));
}

std::uint8_t FreshMoves(int type) {
    if (type <= 9)
        return 10;
    const int speed = UnitTypeOf(type).speed;
    return U8(speed == 0 ? 12 : speed + 10);
}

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
