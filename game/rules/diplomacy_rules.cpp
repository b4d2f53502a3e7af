// Diplomacy as checks and changes of the game: offers, answers, acknowledgements, declarations.
#include "game/rules/diplomacy_rules.h"

#include "game/model/string_table.h"

#include <algorithm>

namespace corvane {
namespace {

// A target counts only when it is a slot of the table, one of the players of this game and not the
// player himself, so a slot beyond the game's count is refused here even though the table has room
// for it.
bool ValidOther(const CCorvane95Doc& doc, int player, int target) {
    return target >= 0 && target < kPlayerSlots && target < doc.playerCount && target != player;
}

} // namespace

// The no-peace option is tested first, so the player is told of it even when the other arguments
// are bad. Every other refusal is silent, e.g. an amount of 101 or a target without a base.
Verdict CheckOfferPeace(const CCorvane95Doc& doc, int player, int target, int amount) {
    if (doc.gameOptions & kGameOptionNoPeace)
        return Verdict::Message(str::kNoPeaceTreaties);
    if (!ValidOther(doc, player, target) || amount < 0 || amount > 100)
        return Verdict::Silent();
    const auto& me = doc.PlayerAt(player);
    const auto& them = doc.PlayerAt(target);
    if (me.IsDead() || them.IsDead() || !them.HasBase())
        return Verdict::Silent();
    // Only from neutral or war: an earlier offer, an answer not yet noted or a treaty all refuse,
    // so an open offer cannot be overwritten.
    const Relation r = me.RelationTo(target);
    if (r != Relation::Neutral && r != Relation::War)
        return Verdict::Silent();
    return Verdict::Ok();
}

// Only the offerer's own relation changes. The target finds the offer as his opponent's relation
// toward him, which is what CheckAnswerPeace reads.
void ApplyOfferPeace(CCorvane95Doc& doc, int player, int target, int amount) {
    auto& me = doc.PlayerAt(player);
    me.SetRelationTo(target, Relation::PeaceOffer);
    me.SetAmountTo(target, U8(amount));
}

Verdict CheckAnswerPeace(const CCorvane95Doc& doc, int player, int target) {
    if (!ValidOther(doc, player, target) || doc.PlayerAt(target).RelationTo(player) != Relation::PeaceOffer)
        return Verdict::Silent();
    return Verdict::Ok();
}

// The offerer is left at AcceptPeace until he acknowledges it, which makes it a treaty. The
// accepting side goes straight to the treaty and copies the offered amount, so both sides hold the
// same sum.
void ApplyAcceptPeace(CCorvane95Doc& doc, int player, int target) {
    auto& me = doc.PlayerAt(player);
    auto& them = doc.PlayerAt(target);
    them.SetRelationTo(player, Relation::AcceptPeace);
    me.SetRelationTo(target, Relation::PeaceTreaty);
    me.SetAmountTo(target, them.AmountTo(player));
}

// Only the offerer's relation changes; his acknowledgement turns it back to neutral with the
// amount cleared.
void ApplyRejectPeace(CCorvane95Doc& doc, int player, int target) {
    doc.PlayerAt(target).SetRelationTo(player, Relation::RejectPeace);
}

Verdict CheckAcknowledge(const CCorvane95Doc& doc, int player, int target) {
    if (!ValidOther(doc, player, target))
        return Verdict::Silent();
    // The player's own relation carries the answers to his offers, and the other's relation
    // carries the declarations made toward him.
    const Relation r = doc.PlayerAt(player).RelationTo(target);
    const Relation s = doc.PlayerAt(target).RelationTo(player);
    if (r == Relation::AcceptPeace || r == Relation::RejectPeace || s == Relation::WarDeclared ||
        s == Relation::Rebel)
        return Verdict::Ok();
    return Verdict::Silent();
}

// The branches are tried in order, one per call. With r AcceptPeace and s WarDeclared, this call
// notes only the peace, and the war waits for the next call.
bool ApplyAcknowledge(CCorvane95Doc& doc, int player, int target) {
    if (!CheckAcknowledge(doc, player, target))
        return false;
    auto& me = doc.PlayerAt(player);
    auto& them = doc.PlayerAt(target);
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
        // The amounts are cleared only when a treaty is broken; otherwise the declarer's amount
        // toward the player stays as declared.
        if (r == Relation::PeaceTreaty) {
            me.SetAmountTo(target, 0);
            them.SetAmountTo(player, 0);
        }
    } else { // a rebellion
        // A rebellion always clears the amounts on both sides.
        me.SetRelationTo(target, Relation::Rebellion);
        them.SetRelationTo(player, Relation::Rebellion);
        me.SetAmountTo(target, 0);
        them.SetAmountTo(player, 0);
    }
    return true;
}

// The document is not read; only WarDeclared or Rebel are accepted as the relation.
Verdict CheckDeclareWar(const CCorvane95Doc&, int player, int target, Relation relation) {
    // Any slot but one's own, not only the game's count: an attack declares on whoever owns its target.
    if (target < 0 || target >= kPlayerSlots || target == player ||
        (relation != Relation::WarDeclared && relation != Relation::Rebel))
        return Verdict::Silent();
    return Verdict::Ok();
}

void ApplyDeclareWar(CCorvane95Doc& doc, int player, int target, Relation relation, int amount) {
    auto& me = doc.PlayerAt(player);
    me.SetRelationTo(target, relation);
    // The amount is clamped into a byte: 300 is stored as 255 and -5 as 0.
    me.SetAmountTo(target, U8(std::clamp(amount, 0, 255)));
}

} // namespace corvane
