// Diplomacy as the person conducts it: the check, the change of the game and the command to the server.
#include "game/play/diplomacy_commands.h"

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

void DiplomacyStep(PlaySession& ctx) {
    for (int t = 0; t < std::min<int>(ctx.doc.playerCount, kPlayerSlots); ++t)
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
