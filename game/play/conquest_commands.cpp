// Conquest of bases, cities and mines as the local player makes it.
#include "game/play/conquest_commands.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"
#include "game/play/record_sending.h"
#include "game/play/rule_sounds.h"

namespace corvane {
namespace {

// This is the most reply lines read after the Kill command when "[END]" never arrives.
constexpr int kKillReplyLimit = 1000;

// Whether the check lets the command go on; a refusal is told.
bool Allowed(PlaySession& ctx, const Verdict& verdict) {
    if (ctx.Allows(verdict))
        return true;
    ctx.Refuse(verdict);
    return false;
}

} // namespace

bool KillPlayer(PlaySession& ctx, Unit& base) {
    if (!Allowed(ctx, CheckKillPlayer(ctx.doc, ctx.Player(), base)))
        return false;
    // The victim's slot and name are read before ApplyKillPlayer, and everything after the change
    // uses these copies.
    const int victim = base.owner;
    const std::string name = ctx.doc.PlayerAt(victim).Name();
    const int loot = ApplyKillPlayer(ctx.doc, ctx.Player(), victim);
    ctx.MoneyChanged();
    // The names are converted from CP-1252 only for display; the command and the report carry the
    // raw name.
    ctx.Message(str::kPlayerDefeated, {Cp1252ToUtf8(name), Num(loot)});
    ctx.Command(Cmd::Kill, {}, name);
    if (ctx.Online() && ctx.replies) {
        std::string text;
        // Lines are joined with CRLF between them, so a single line carries no separator. Reading
        // stops at "[END]" or after 1000 lines.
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
    // This runs last, after the status has gone out, and only when a callback is set.
    if (ctx.endOfGameCheck)
        ctx.endOfGameCheck();
    return true;
}

bool InvadeCity(PlaySession& ctx, City& city) {
    if (!Allowed(ctx, CheckInvadeCity(ctx.doc, ctx.Player(), city)))
        return false;
    // The owner and name are read before the invasion changes the city; the conquest sound plays
    // before the change.
    const int oldOwner = city.owner;
    const std::string name = city.Name();
    ctx.Sound(sound::kConquest);
    const Invasion inv = ApplyInvadeCity(ctx.doc, ctx.Player(), city);
    ctx.MoneyChanged();
    ctx.Message(str::kCityConquered, {Cp1252ToUtf8(name), Num(inv.money)});
    ctx.Report(oldOwner, report::CityInvaded(name));
    // A negative stolenType means no technology was taken. Otherwise the local player is told, and
    // the old owner gets a report of his own.
    if (inv.stolenType >= 0) {
        ctx.Message(str::kTechnologyFound, {ctx.UnitName(inv.stolenType)});
        ctx.Sound(sound::kUniversity);
        ctx.Report(oldOwner, report::TechStolen(inv.stolenType));
    }
    ctx.Command(Cmd::Invade, {city.id, inv.money});
    return true;
}

bool CaptureMine(PlaySession& ctx, Mine& mine) {
    if (!Allowed(ctx, CheckCaptureMine(ctx.doc, ctx.Player(), mine)))
        return false;
    // The message and the report use the mine's type, and the old owner is read before the capture
    // is applied.
    const int oldOwner = mine.owner;
    ctx.Message(str::kMineCaptured, {ctx.UnitName(mine.type)});
    ctx.Report(oldOwner, report::Captured(mine.type));
    ApplyCaptureMine(ctx.doc, ctx.Player(), mine);
    // No command carries a captured mine, so its record tells the server.
    SendMine(ctx, mine);
    return true;
}

bool TakeOverFromAlly(PlaySession& ctx, GameObject& target) {
    if (!Allowed(ctx, CheckTakeOverFromAlly(ctx.doc, ctx.Player(), target)))
        return false;
    const int ally = target.owner;
    GameObject& taken = ApplyTakeOverFromAlly(ctx.doc, ctx.Player(), target);
    // The branch follows the kind of object that ApplyTakeOverFromAlly returns. A city gets a
    // report, a message and its city record; anything else is sent as a mine record.
    if (taken.Kind() == ObjectKind::City) {
        const auto& city = static_cast<const City&>(taken);
        ctx.Report(ally, report::CityOfCaptured(city.Name()));
        ctx.Message(str::kAlliedCityTaken, {Cp1252ToUtf8(city.Name())});
        SendCity(ctx, taken);
    } else {
        ctx.Report(ally, report::Captured(taken.type));
        SendMine(ctx, taken);
    }
    return true;
}

} // namespace corvane
