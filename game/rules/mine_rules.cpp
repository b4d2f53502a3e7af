// Mines and trucks.
#include "game/rules/mine_rules.h"

#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/rule_sounds.h"

namespace corvane {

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
        return 0;
    }
}

int TruckCargoKind(const Unit& truck) {
    return truck.level >> 4;
}

int TruckQuantity(const Unit& truck) {
    return truck.level & 0x0F;
}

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

bool BuyMineFactory(PlaySession& ctx, Mine& mine) {
    if (mine.owner != ctx.Player() || (mine.mineFlags & kMineFactory) || !ctx.doc.objects.FindById(mine.id))
        return false;
    const int price = MineFactoryPrice(mine.type);
    if (!ctx.Ask(str::kAskMineFactory, {ctx.UnitName(mine.type), Num(price)}))
        return false;
    if (!ctx.CanAfford(price)) {
        ctx.Message(str::kNotEnoughMoney);
        return false;
    }
    ctx.Pay(price);
    mine.mineFlags |= kMineFactory;
    ctx.Command(Cmd::BuyFact, {mine.id});
    return true;
}

Verdict CheckTruckAtMine(const CCorvane95Doc& doc, int player, const GameObject* mine,
                         const GameObject* truck) {
    if (!mine || !truck || mine->Kind() != ObjectKind::Mine || truck->Kind() != ObjectKind::Unit ||
        truck->type != kTypeTruck || mine->owner != player || truck->owner != player ||
        truck->strength == 0 || truck->x != mine->x || truck->y != mine->y ||
        !doc.objects.FindById(mine->id) || !doc.objects.FindById(truck->id))
        return Verdict::Silent();
    return Verdict::Ok();
}

bool LoadTruck(PlaySession& ctx, Mine& mine, Unit& truck) {
    if (!CheckTruckAtMine(ctx.doc, ctx.Player(), &mine, &truck))
        return false;
    const int kind = MineCargoKind(mine.type);
    const int q = TruckQuantity(truck);
    if (mine.amount == 0 || (TruckCargoKind(truck) != kCargoNone && TruckCargoKind(truck) != kind) || q >= 10)
        return false;
    const int take = std::min(10 - q, static_cast<int>(mine.amount));
    mine.amount = U8(mine.amount - take);
    truck.level = U8(kind * 16 + q + take);
    ctx.Command(Cmd::LoadTruck, {truck.id});
    return true;
}

bool UnloadTruck(PlaySession& ctx, Mine& mine, Unit& truck) {
    if (!CheckTruckAtMine(ctx.doc, ctx.Player(), &mine, &truck))
        return false;
    if (TruckCargoKind(truck) != MineCargoKind(mine.type) || TruckQuantity(truck) == 0)
        return false;
    mine.amount = U8(std::min(255, mine.amount + TruckQuantity(truck)));
    truck.level = 0;
    ctx.Command(Cmd::UnloadTruck, {truck.id});
    return true;
}

bool AssignTruck(PlaySession& ctx, Mine& mine, Unit& truck) {
    if (!CheckTruckAtMine(ctx.doc, ctx.Player(), &mine, &truck) || (mine.mineFlags & kMineTruckAssigned) ||
        truck.level != 0)
        return false;
    if (!ctx.Ask(str::kAskAssignTruck))
        return false;
    mine.mineFlags |= kMineTruckAssigned;
    truck.strength = 0;
    const std::uint16_t id = truck.id;
    ctx.Command(Cmd::AssignTruck, {id});
    // A truck without men has left the battlefield.
    ctx.doc.RemoveObject(&truck);
    if (ctx.play.selected == id)
        ctx.play.ClearModes();
    if (ctx.play.undo && ctx.play.undo->id == id)
        ctx.play.undo.reset();
    return true;
}

int SellOre(PlaySession& ctx, Unit& truck) {
    const int kind = TruckCargoKind(truck);
    const int q = TruckQuantity(truck);
    if (truck.type != kTypeTruck || CargoWorth(kind) == 0 || q == 0)
        return 0;
    const int price = q * CargoWorth(kind);
    truck.level = 0;
    ctx.Earn(price);
    ctx.Sound(sound::kMoney);
    ctx.Command(Cmd::SellOre, {truck.id});
    ctx.Message(str::kOreSold, {FormatString(CargoNameId(kind)), Num(price)});
    return price;
}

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
