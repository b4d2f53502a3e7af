// Mines and trucks: the cargo, the prices, the checks and changes of the game, and production.
#include "game/rules/mine_rules.h"

#include "game/model/string_table.h"
#include "game/model/unit_types.h"

#include <algorithm>

namespace corvane {

// Only mine types 0, 2, 7 and 8 yield a cargo kind. Any other type gives kCargoNone, and its
// production is worth nothing.
int MineCargoKind(int mineType) {
    switch (mineType) {
    case 0:
        return kCargoWood;
    case 2:
        return kCargoIron;
    case 7:
        return kCargoOil;
    case 8:
        return kCargoGold;
    default:
        return kCargoNone;
    }
}

int CargoWorth(int kind) {
    switch (kind) {
    case kCargoIron:
        return 5;
    case kCargoWood:
    case kCargoOil:
        return 10;
    case kCargoGold:
        return 15;
    default:
        return 0;
    }
}

int CargoNameId(int kind) {
    switch (kind) {
    case kCargoIron:
        return 61227;
    case kCargoWood:
        return 61228;
    case kCargoOil:
        return 61229;
    case kCargoGold:
        return 61232;
    default:
        // For no cargo the id is 0, which names no string.
        return 0;
    }
}

// The cargo byte packs the kind in the high nibble and the quantity in the low one: 0x27 is wood
// (2) with 7 units.
int TruckCargoKind(const Unit& truck) {
    return truck.level >> 4;
}

int TruckQuantity(const Unit& truck) {
    return truck.level & 0x0F;
}

// Type 2 costs $25, type 8 costs $75 and every other type costs $50.
int MineFactoryPrice(int mineType) {
    switch (mineType) {
    case 2:
        return 25;
    case 8:
        return 75;
    default:
        return 50;
    }
}

Verdict CheckBuyMineFactory(const CCorvane95Doc& doc, int player, const GameObject* mine) {
    // A mine no longer in the object list is refused too, so a stale pointer cannot buy. After
    // that the money alone decides.
    if (!mine || mine->Kind() != ObjectKind::Mine || mine->owner != player ||
        (static_cast<const Mine*>(mine)->mineFlags & kMineFactory) || !doc.objects.FindById(mine->id))
        return Verdict::Silent();
    return CheckMoney(doc.PlayerAt(player), MineFactoryPrice(mine->type));
}

void ApplyBuyMineFactory(CCorvane95Doc& doc, int player, Mine& mine) {
    PayPrice(doc.PlayerAt(player), MineFactoryPrice(mine.type));
    mine.mineFlags |= kMineFactory;
}

Verdict CheckTruckAtMine(const CCorvane95Doc& doc, int player, const GameObject* mine,
                         const GameObject* truck) {
    // Both objects must still be listed, the truck must have strength left, and it must stand on
    // the mine's very cell.
    if (!mine || !truck || mine->Kind() != ObjectKind::Mine || truck->Kind() != ObjectKind::Unit ||
        truck->type != kTypeTruck || mine->owner != player || truck->owner != player ||
        truck->strength == 0 || truck->x != mine->x || truck->y != mine->y ||
        !doc.objects.FindById(mine->id) || !doc.objects.FindById(truck->id))
        return Verdict::Silent();
    return Verdict::Ok();
}

Verdict CheckLoadTruck(const CCorvane95Doc& doc, int player, const GameObject* mine,
                       const GameObject* truck) {
    if (auto v = CheckTruckAtMine(doc, player, mine, truck); !v)
        return v;
    const auto& m = static_cast<const Mine&>(*mine);
    const auto& t = static_cast<const Unit&>(*truck);
    const int carried = TruckCargoKind(t);
    // The truck may be empty or hold the mine's own kind, with fewer than 10 units.
    if (m.amount == 0 || (carried != kCargoNone && carried != MineCargoKind(m.type)) ||
        TruckQuantity(t) >= 10)
        return Verdict::Silent();
    return Verdict::Ok();
}

void ApplyLoadTruck(Mine& mine, Unit& truck) {
    const int q = TruckQuantity(truck);
    // The truck fills up to 10. With 7 units and 2 in the mine, it takes 2 to reach 9; with 50 in
    // the mine, it takes 3. Rebuilding the byte gives an empty truck the mine's kind.
    const int take = std::min(10 - q, static_cast<int>(mine.amount));
    mine.amount = U8(mine.amount - take);
    truck.level = U8(MineCargoKind(mine.type) * 16 + q + take);
}

Verdict CheckUnloadTruck(const CCorvane95Doc& doc, int player, const GameObject* mine,
                         const GameObject* truck) {
    if (auto v = CheckTruckAtMine(doc, player, mine, truck); !v)
        return v;
    const auto& t = static_cast<const Unit&>(*truck);
    if (TruckCargoKind(t) != MineCargoKind(mine->type) || TruckQuantity(t) == 0)
        return Verdict::Silent();
    return Verdict::Ok();
}

void ApplyUnloadTruck(Mine& mine, Unit& truck) {
    // The stock is capped at 255, and a level of 0 clears both the kind and the quantity.
    mine.amount = U8(std::min(255, mine.amount + TruckQuantity(truck)));
    truck.level = 0;
}

Verdict CheckAssignTruck(const CCorvane95Doc& doc, int player, const GameObject* mine,
                         const GameObject* truck) {
    if (auto v = CheckTruckAtMine(doc, player, mine, truck); !v)
        return v;
    // Level 0 means the truck has neither kind nor quantity.
    if ((static_cast<const Mine*>(mine)->mineFlags & kMineTruckAssigned) ||
        static_cast<const Unit*>(truck)->level != 0)
        return Verdict::Silent();
    return Verdict::Ok();
}

void ApplyAssignTruck(CCorvane95Doc& doc, Mine& mine, Unit& truck) {
    mine.mineFlags |= kMineTruckAssigned;
    truck.strength = 0;
    // A truck without men has left the battlefield.
    doc.RemoveObject(&truck);
}

// A price of 0 refuses an empty truck as well as cargo that is worth nothing. The truck must then
// share a cell with one of the player's cities.
Verdict CheckSellOre(const CCorvane95Doc& doc, int player, const GameObject* truck) {
    if (!truck || truck->Kind() != ObjectKind::Unit || truck->type != kTypeTruck || truck->owner != player ||
        OrePrice(static_cast<const Unit&>(*truck)) == 0 || !doc.objects.FindById(truck->id))
        return Verdict::Silent();
    for (const auto& o : doc.objects)
        if (o.Kind() == ObjectKind::City && o.owner == player && o.x == truck->x && o.y == truck->y)
            return Verdict::Ok();
    return Verdict::Silent();
}

int OrePrice(const Unit& truck) {
    // 7 units of gold bring 7 × 15 = $105.
    return TruckQuantity(truck) * CargoWorth(TruckCargoKind(truck));
}

int ApplySellOre(CCorvane95Doc& doc, int player, Unit& truck) {
    const int price = OrePrice(truck);
    truck.level = 0;
    // The price is passed negated, so the sum goes to the player.
    PayPrice(doc.PlayerAt(player), -price);
    return price;
}

// With a truck assigned, up to 9 units leave and one more is paid, plus one with a factory. For
// gold with 5 in stock and a factory, that is (5+1+1)×15 = $105, and an empty mine still pays
// (1+factory)×worth. Without a truck, the stock grows, capped at 255.
int RunMineProduction(Mine& mine) {
    const int factory = (mine.mineFlags & kMineFactory) ? 1 : 0;
    if (mine.mineFlags & kMineTruckAssigned) {
        const int taken = std::min<int>(9, mine.amount);
        mine.amount = U8(mine.amount - taken);
        return (taken + 1 + factory) * CargoWorth(MineCargoKind(mine.type));
    }
    mine.amount = U8(std::min(255, mine.amount + 1 + factory));
    return 0;
}

} // namespace corvane
