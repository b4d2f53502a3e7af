// Diplomacy as the person conducts it: the check, the change of the game and the command to the server.
#include "game/play/diplomacy_commands.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"

namespace corvane {

bool OfferPeace(PlaySession& ctx, int target, int amount) {
    if (auto v = CheckOfferPeace(ctx.doc, ctx.Player(), target, amount); !v) {
        ctx.Refuse(v);
        return false;
    }
    ApplyOfferPeace(ctx.doc, ctx.Player(), target, amount);
    ctx.Command(Cmd::OfferPeace, {target, amount});
    return true;
}

bool AcceptPeace(PlaySession& ctx, int target) {
    if (!CheckAnswerPeace(ctx.doc, ctx.Player(), target))
        return false;
    ApplyAcceptPeace(ctx.doc, ctx.Player(), target);
    ctx.Command(Cmd::AcceptPeace, {target});
    return true;
}

bool RejectPeace(PlaySession& ctx, int target) {
    if (!CheckAnswerPeace(ctx.doc, ctx.Player(), target))
        return false;
    ApplyRejectPeace(ctx.doc, ctx.Player(), target);
    ctx.Command(Cmd::RejectPeace, {target});
    return true;
}

bool Acknowledge(PlaySession& ctx, int target) {
    if (!CheckAcknowledge(ctx.doc, ctx.Player(), target))
        return false;
    ApplyAcknowledge(ctx.doc, ctx.Player(), target);
    ctx.Command(Cmd::AckPeace, {target});
    return true;
}

void AnswerPeaceOffer(PlaySession& ctx, int target) {
    if (!CheckAnswerPeace(ctx.doc, ctx.Player(), target))
        return;
    const auto& offerer = ctx.doc.PlayerAt(target);
    const int deposit = offerer.AmountTo(ctx.Player());
    if (ctx.Ask(str::kAskAcceptPeace, {Cp1252ToUtf8(offerer.Name()), Num(deposit)}))
        AcceptPeace(ctx, target);
    else
        RejectPeace(ctx, target);
}

void DiplomacyStep(PlaySession& ctx) {
    const int players = std::min<int>(ctx.doc.playerCount, kPlayerSlots);
    // Offers made since the player's last turn are answered before the changes are taken note of, so an
    // offer and its answer never cross.
    for (int t = 0; t < players; ++t)
        if (t != ctx.Player())
            AnswerPeaceOffer(ctx, t);
    for (int t = 0; t < players; ++t)
        if (t != ctx.Player())
            Acknowledge(ctx, t);
}

void DeclareWar(PlaySession& ctx, int target, Relation relation, int amount) {
    if (!CheckDeclareWar(ctx.doc, ctx.Player(), target, relation))
        return;
    ApplyDeclareWar(ctx.doc, ctx.Player(), target, relation, amount);
    ctx.Command(Cmd::DeclareWar, {target});
}

} // namespace corvane
