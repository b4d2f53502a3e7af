// Mines and trucks as the person works them: the check, the question, the change of the game, the sound
// and the command to the server.
#include "game/play/mine_commands.h"

#include "game/model/string_table.h"
#include "game/play/rule_sounds.h"

namespace corvane {

bool BuyMineFactory(PlaySession& ctx, Mine& mine) {
    const int me = ctx.Player();
    // AskToBuy takes the check's verdict and the question with the unit name and the price. Either
    // a refusal or a no ends the call here, with nothing changed.
    if (!ctx.AskToBuy(CheckBuyMineFactory(ctx.doc, me, &mine), str::kAskMineFactory,
                      {ctx.UnitName(mine.type), Num(MineFactoryPrice(mine.type))}))
        return false;
    ApplyBuyMineFactory(ctx.doc, me, mine);
    ctx.MoneyChanged();
    // The command goes out only after the local change and the money update.
    ctx.Command(Cmd::BuyFact, {mine.id});
    return true;
}

bool LoadTruck(PlaySession& ctx, Mine& mine, Unit& truck) {
    // Loading asks no question; a failed check changes nothing and sends no command.
    if (!CheckLoadTruck(ctx.doc, ctx.Player(), &mine, &truck))
        return false;
    ApplyLoadTruck(mine, truck);
    ctx.Command(Cmd::LoadTruck, {truck.id});
    return true;
}

bool UnloadTruck(PlaySession& ctx, Mine& mine, Unit& truck) {
    // Unloading works the same way as loading: check first, then apply, then send the command.
    if (!CheckUnloadTruck(ctx.doc, ctx.Player(), &mine, &truck))
        return false;
    ApplyUnloadTruck(mine, truck);
    ctx.Command(Cmd::UnloadTruck, {truck.id});
    return true;
}

bool AssignTruck(PlaySession& ctx, Mine& mine, Unit& truck) {
    if (!CheckAssignTruck(ctx.doc, ctx.Player(), &mine, &truck))
        return false;
    if (!ctx.Ask(str::kAskAssignTruck))
        return false;
    // The id is copied before ApplyAssignTruck, so nothing after it reads the truck object.
    const std::uint16_t id = truck.id;
    ApplyAssignTruck(ctx.doc, mine, truck);
    ctx.Command(Cmd::AssignTruck, {id});
    // A selection or an undo step that points at the assigned truck is dropped, so neither refers
    // to a unit that has left play.
    if (ctx.play.selected == id)
        ctx.play.ClearModes();
    if (ctx.play.undo && ctx.play.undo->id == id)
        ctx.play.undo.reset();
    return true;
}

int SellOre(PlaySession& ctx, Unit& truck) {
    if (!CheckSellOre(ctx.doc, ctx.Player(), &truck))
        return 0;
    // The cargo kind is read before ApplySellOre changes the truck; it names the ore in the
    // message.
    const int kind = TruckCargoKind(truck);
    const int price = ApplySellOre(ctx.doc, ctx.Player(), truck);
    ctx.MoneyChanged();
    ctx.Sound(sound::kMoney);
    ctx.Command(Cmd::SellOre, {truck.id});
    ctx.Message(str::kOreSold, {FormatString(CargoNameId(kind)), Num(price)});
    return price;
}

} // namespace corvane
