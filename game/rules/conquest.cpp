// Conquest of bases, cities and mines.
#include "game/rules/conquest.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/record_sending.h"
#include "game/play/rule_sounds.h"
#include "game/rules/city_economy.h"
#include "game/rules/city_rules.h"
#include "protocol/object_records.h"

namespace corvane {
namespace {

constexpr std::uint8_t kGameOptionAllyTakesNoUniversity = 0x20;
constexpr int kKillReplyLimit = 1000;

} // namespace

int ApplyKillPlayer(CCorvane95Doc& doc, int killer, int victim) {
    auto& v = doc.players[static_cast<std::size_t>(victim)];
    auto& k = doc.players[static_cast<std::size_t>(killer)];
    const int loot = std::max(25, v.Money() - 25);
    v.SetStatus(v.Status() | kStatusDeadA);
    v.SetMoney(25);
    k.SetMoney(k.Money() + loot);
    for (auto& o : doc.objects)
        if (o.owner == victim)
            o.owner = U8(killer);
    return loot;
}

Invasion ApplyInvadeCity(CCorvane95Doc& doc, int player, City& city) {
    Invasion inv;
    const int oldOwner = city.owner;
    inv.money = CityIncome(city, city.population);
    auto& me = doc.players[static_cast<std::size_t>(player)];
    me.SetMoney(me.Money() + inv.money);
    if ((city.cityFlags & kCityTechnology) && oldOwner < kPlayerSlots) {
        const auto& them = doc.players[static_cast<std::size_t>(oldOwner)];
        for (Category c : {Category::Army, Category::Navy, Category::Air}) {
            if (TechnologyOf(them, c) <= TechnologyOf(me, c))
                continue;
            if (RaiseTechnology(doc, player, c)) {
                inv.stolenType = TechnologyOf(me, c);
                city.research = U8(inv.stolenType);
            }
            break;
        }
    }
    city.owner = U8(player);
    return inv;
}

bool KillPlayer(PlaySession& ctx, Unit& base) {
    if (ctx.doc.turnNumber < 4 && ctx.Interactive()) {
        ctx.Message(str::kTooEarlyToKill);
        return false;
    }
    const int victim = base.owner;
    const std::string name = ctx.doc.players[static_cast<std::size_t>(victim)].Name();
    const int loot = ApplyKillPlayer(ctx.doc, ctx.Player(), victim);
    ctx.User().MoneyChanged();
    ctx.Message(str::kPlayerDefeated, {Cp1252ToUtf8(name), Num(loot)});
    ctx.Command(Cmd::Kill, {}, name);
    if (ctx.Online() && ctx.replies) {
        std::string text;
        for (int i = 0; i < kKillReplyLimit; ++i) {
            const std::string line = ctx.replies->ReadLine();
            if (line == "[END]")
                break;
            text += (text.empty() ? "" : "\r\n") + line;
        }
        if (ctx.Interactive() && !text.empty())
            ctx.User().ShowText(Cp1252ToUtf8(text));
    }
    ctx.ReportAll(report::KillPlayer(name));
    ctx.SendStatus();
    if (ctx.endOfGameCheck)
        ctx.endOfGameCheck();
    return true;
}

bool InvadeCity(PlaySession& ctx, City& city) {
    const int oldOwner = city.owner;
    const std::string name = city.Name();
    ctx.Sound(sound::kConquest);
    const Invasion inv = ApplyInvadeCity(ctx.doc, ctx.Player(), city);
    ctx.User().MoneyChanged();
    ctx.Message(str::kCityConquered, {Cp1252ToUtf8(name), Num(inv.money)});
    ctx.Report(oldOwner, report::CityInvaded(name));
    if (inv.stolenType >= 0) {
        ctx.Message(str::kTechnologyFound, {ctx.UnitName(inv.stolenType)});
        ctx.Sound(sound::kUniversity);
        ctx.Report(oldOwner, report::TechStolen(inv.stolenType));
    }
    ctx.Command(Cmd::Invade, {city.id, inv.money});
    return true;
}

bool CaptureMine(PlaySession& ctx, Mine& mine) {
    const int oldOwner = mine.owner;
    ctx.Message(str::kMineCaptured, {ctx.UnitName(mine.type)});
    ctx.Report(oldOwner, report::Captured(mine.type));
    mine.owner = U8(ctx.Player());
    // No command carries a captured mine, so its record tells the server.
    SendMine(ctx, mine);
    return true;
}

bool TakeOverFromAlly(PlaySession& ctx, GameObject& target) {
    const int ally = target.owner;
    for (auto& o : ctx.doc.objects) {
        if (o.Kind() != ObjectKind::City || o.owner != ally || o.x != target.x || o.y != target.y)
            continue;
        auto& city = static_cast<City&>(o);
        if (ctx.doc.gameOptions & kGameOptionAllyTakesNoUniversity)
            city.cityFlags &= static_cast<std::uint8_t>(~kCityUniversity);
        city.owner = U8(ctx.Player());
        ctx.Report(ally, report::CityOfCaptured(city.Name()));
        ctx.Message(str::kAlliedCityTaken, {Cp1252ToUtf8(city.Name())});
        SendCity(ctx, city);
        return true;
    }
    if (target.Kind() == ObjectKind::Unit) {
        ctx.Message(str::kOwnTroops);
        return false;
    }
    if (target.Kind() == ObjectKind::Mine) {
        target.owner = U8(ctx.Player());
        ctx.Report(ally, report::Captured(target.type));
        SendMine(ctx, target);
        return true;
    }
    return false;
}

} // namespace corvane
