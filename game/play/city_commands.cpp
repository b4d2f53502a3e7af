// The city window's purchases as the person makes them: the check, the question, the change of the
// game, the sound and the command to the server; and the delivery of research at the turn start.
#include "game/play/city_commands.h"

#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/base_commands.h"
#include "game/play/record_sending.h"
#include "game/play/rule_sounds.h"
#include "game/rules/turn_economy.h"
#include "protocol/object_records.h"

namespace corvane {
bool BuyBank(PlaySession& ctx, City& city) {
    const int me = ctx.Player();
    if (!ctx.AskToBuy(CheckBuyBank(ctx.doc, me, &city), str::kAskBank, {}))
        return false;
    // Runs only after AskToBuy has passed both the check and the question; the bank command
    // carries the city id alone.
    ApplyBuyBank(ctx.doc, me, city);
    ctx.MoneyChanged();
    ctx.Sound(sound::kMoney);
    ctx.Command(Cmd::BuyBank, {city.id});
    return true;
}

bool BuyFort(PlaySession& ctx, City& city) {
    const int me = ctx.Player();
    const Verdict verdict = CheckBuyFort(ctx.doc, me, &city);
    // The price is computed before the fort is applied, so the repair question shows the price as
    // it was before the purchase. Repair is chosen when the city already carries kCityFort; only
    // the repair question is given the strength and price.
    const int price = FortPrice(city);
    const bool repair = (city.cityFlags & kCityFort) != 0;
    if (!ctx.AskToBuy(verdict, repair ? str::kAskRepairFort : str::kAskFort,
                      repair ? std::vector<std::string>{Num(city.strength), Num(price)}
                             : std::vector<std::string>{}))
        return false;
    ApplyBuyFort(ctx.doc, me, city);
    ctx.MoneyChanged();
    ctx.Command(Cmd::BuyFort, {city.id});
    return true;
}

bool BuyFactory(PlaySession& ctx, City& city) {
    const int me = ctx.Player();
    if (!ctx.AskToBuy(CheckBuyFactory(ctx.doc, me, &city), str::kAskFactory, {}))
        return false;
    ApplyBuyFactory(ctx.doc, me, city);
    ctx.MoneyChanged();
    ctx.Command(Cmd::BuyFact, {city.id});
    return true;
}

bool BuyFarm(PlaySession& ctx, City& city) {
    const int me = ctx.Player();
    const Verdict verdict = CheckBuyFarm(ctx.doc, me, &city);
    if (!ctx.AskToBuy(verdict, str::kAskFarm, {Num(FarmPrice(ctx.doc, city))}))
        return false;
    const auto farm = ApplyBuyFarm(ctx.doc, me, city);
    // An empty result means no cell was found for the farm. The user gets a message, and no money
    // notice or command goes out.
    if (!farm) {
        ctx.Message(str::kNoRoomForFarm);
        return false;
    }
    ctx.MoneyChanged();
    // Each of the two sounds is chosen with equal chance from the session's random.
    ctx.Sound(ctx.random.Below(2) == 0 ? sound::kCow : sound::kHorse);
    // The tile is read after the farm was applied, so the command carries the cell's new tile.
    ctx.Command(Cmd::BuyFarm, {farm->farmsBefore, farm->x, farm->y, ctx.doc.TileAt(farm->x, farm->y)});
    return true;
}

bool BuyResearch(PlaySession& ctx, City& city, Category c) {
    const int me = ctx.Player();
    const Verdict verdict = CheckBuyResearch(ctx.doc, me, city, c);
    // A refusal caused only by lack of money is passed on to AskToBuy, which handles it. Every
    // other refusal is told here and ends the purchase.
    if (!verdict && !verdict.lacksMoney) {
        ctx.Refuse(verdict);
        return false;
    }
    if (!ctx.AskToBuy(verdict, str::kAskUniversity, {Num(ResearchPrice(ctx.Me(), c))}))
        return false;
    const bool doubles = ApplyBuyResearch(ctx.doc, me, city, c);
    ctx.MoneyChanged();
    ctx.Message(str::kUniversityWorking);
    ctx.Command(Cmd::BuyUniv, {city.id, static_cast<int>(c), doubles ? 1 : 0});
    return true;
}

bool BuyDiscoveredUnit(PlaySession& ctx, City& city) {
    // Only an own city carrying kCityTechnology qualifies. The unit type is the city's research
    // value, and the purchase goes through BuyUnit at the city's cell, so that function's check,
    // sound and command apply.
    if (!CheckOwnCity(ctx.doc, ctx.Player(), &city) || !(city.cityFlags & kCityTechnology))
        return false;
    const int type = city.research;
    if (!ctx.Ask(str::kAskDiscoveredUnit, {ctx.UnitName(type), Num(UnitCost(type))}))
        return false;
    return BuyUnit(ctx, type, city.x, city.y) != nullptr;
}

bool ChangeCity(PlaySession& ctx, City& city, std::string_view name, int taxRate, bool fixedTax) {
    // A tax rate outside 0 to 100 is rejected before anything is sent.
    if (!CheckOwnCity(ctx.doc, ctx.Player(), &city) || taxRate < 0 || taxRate > 100)
        return false;
    // A fresh City holds only the edited fields, and the mask names just those three. For example,
    // a 20-character name goes out as its first 13 characters. The fixed-tax bit is set or cleared
    // while the city's other flag bits are kept.
    City edited;
    edited.SetName(name.substr(0, std::min<std::size_t>(name.size(), 13)));
    edited.taxRate = U8(taxRate);
    edited.cityFlags = fixedTax ? U8(city.cityFlags | kCityFixedTax) : U8(city.cityFlags & ~kCityFixedTax);
    SendCity(ctx, city, &edited, kMaskCityName | kMaskCityTax | kMaskCityFlags);
    return true;
}

void CompleteResearch(PlaySession& ctx) {
    for (const ResearchDelivery& d : ApplyResearchCompletion(ctx.doc, ctx.Player())) {
        // A city whose research was not delivered gets only its record sent. A delivery shows one
        // dialog and plays one sound per unit, a second one when secondType is non-zero, and sends
        // a single University command with both categories and ids.
        if (!d.delivered) {
            SendCity(ctx, *d.city);
            continue;
        }
        ctx.Dialog({DialogKind::NewUnit, d.firstId, d.city->id, d.type});
        ctx.Sound(sound::kUniversity);
        if (d.secondType) {
            ctx.Dialog(
                {DialogKind::NewUnit, static_cast<std::uint16_t>(d.secondId), d.city->id, d.secondType});
            ctx.Sound(sound::kUniversity);
        }
        ctx.Command(Cmd::University,
                    {d.city->id, d.type, d.firstCategory, d.firstId, d.secondCategory, d.secondId});
    }
}

} // namespace corvane
