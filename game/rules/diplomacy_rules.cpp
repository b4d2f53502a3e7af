// Diplomacy: offers, answers, acknowledgements, declarations.
#include "game/rules/diplomacy_rules.h"

#include "game/model/string_table.h"

namespace corvane {
namespace {

bool ValidOther(const CCorvane95Doc& doc, int player, int target) {
    return target >= 0 && target < kPlayerSlots && target < doc.playerCount && target != player;
}

PlayerRecord& Rec(CCorvane95Doc& doc, int slot) {
    return doc.players[static_cast<std::size_t>(slot)];
}
const PlayerRecord& Rec(const CCorvane95Doc& doc, int slot) {
    return doc.players[static_cast<std::size_t>(slot)];
}

} // namespace

Verdict CheckOfferPeace(const CCorvane95Doc& doc, int player, int target, int amount) {
    if (doc.gameOptions & kGameOptionNoPeace)
        return Verdict::Message(str::kNoPeaceTreaties);
    if (!ValidOther(doc, player, target) || amount < 0 || amount > 100)
        return Verdict::Silent();
    const auto& me = Rec(doc, player);
    const auto& them = Rec(doc, target);
    if (me.IsDead() || them.IsDead() || !them.HasBase())
        return Verdict::Silent();
    const Relation r = me.RelationTo(target);
    if (r != Relation::Neutral && r != Relation::War)
        return Verdict::Silent();
    return Verdict::Ok();
}

bool OfferPeace(PlaySession& ctx, int target, int amount) {
    if (auto v = CheckOfferPeace(ctx.doc, ctx.Player(), target, amount); !v) {
        ctx.Refuse(v);
        return false;
    }
    ctx.Me().SetRelationTo(target, Relation::PeaceOffer);
    ctx.Me().SetAmountTo(target, U8(amount));
    ctx.Command(Cmd::OfferPeace, {target, amount});
    return true;
}

Verdict CheckAnswerPeace(const CCorvane95Doc& doc, int player, int target) {
    if (!ValidOther(doc, player, target) || Rec(doc, target).RelationTo(player) != Relation::PeaceOffer)
        return Verdict::Silent();
    return Verdict::Ok();
}

bool AcceptPeace(PlaySession& ctx, int target) {
    if (!CheckAnswerPeace(ctx.doc, ctx.Player(), target))
        return false;
    auto& them = Rec(ctx.doc, target);
    them.SetRelationTo(ctx.Player(), Relation::AcceptPeace);
    ctx.Me().SetRelationTo(target, Relation::PeaceTreaty);
    ctx.Me().SetAmountTo(target, them.AmountTo(ctx.Player()));
    ctx.Command(Cmd::AcceptPeace, {target});
    return true;
}

bool RejectPeace(PlaySession& ctx, int target) {
    if (!CheckAnswerPeace(ctx.doc, ctx.Player(), target))
        return false;
    Rec(ctx.doc, target).SetRelationTo(ctx.Player(), Relation::RejectPeace);
    ctx.Command(Cmd::RejectPeace, {target});
    return true;
}

bool ApplyAcknowledge(CCorvane95Doc& doc, int player, int target) {
    if (!ValidOther(doc, player, target))
        return false;
    auto& me = Rec(doc, player);
    auto& them = Rec(doc, target);
    const Relation r = me.RelationTo(target);
    const Relation s = them.RelationTo(player);
    if (r == Relation::AcceptPeace) {
        me.SetRelationTo(target, Relation::PeaceTreaty);
    } else if (r == Relation::RejectPeace) {
        me.SetRelationTo(target, Relation::Neutral);
        me.SetAmountTo(target, 0);
    } else if (s == Relation::WarDeclared) {
        me.SetRelationTo(target, Relation::War);
        them.SetRelationTo(player, Relation::War);
        if (r == Relation::PeaceTreaty) {
            me.SetAmountTo(target, 0);
            them.SetAmountTo(player, 0);
        }
    } else if (s == Relation::Rebel) {
        me.SetRelationTo(target, Relation::Rebellion);
        them.SetRelationTo(player, Relation::Rebellion);
        me.SetAmountTo(target, 0);
        them.SetAmountTo(player, 0);
    } else {
        return false;
    }
    return true;
}

bool Acknowledge(PlaySession& ctx, int target) {
    if (!ApplyAcknowledge(ctx.doc, ctx.Player(), target))
        return false;
    ctx.Command(Cmd::AckPeace, {target});
    return true;
}

void DiplomacyStep(PlaySession& ctx) {
    for (int t = 0; t < std::min<int>(ctx.doc.playerCount, kPlayerSlots); ++t)
        if (t != ctx.Player())
            Acknowledge(ctx, t);
}

void DeclareWar(PlaySession& ctx, int target, Relation relation, int amount) {
    ctx.Me().SetRelationTo(target, relation);
    ctx.Me().SetAmountTo(target, U8(std::clamp(amount, 0, 255)));
    ctx.Command(Cmd::DeclareWar, {target});
}

} // namespace corvane
