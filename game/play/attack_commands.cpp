// Attacks and attack mode as the local player makes them: check, ask, draw, apply, then tell the person,
// the other players and the server.
#include "game/play/attack_commands.h"

#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/conquest_commands.h"
#include "game/play/diplomacy_commands.h"
#include "game/play/record_sending.h"
#include "game/play/road_commands.h"
#include "game/play/rule_sounds.h"

namespace corvane {
namespace {

// Attacking a player at peace breaks the treaty (or starts a rebellion against a far bigger empire);
// attacking a neutral player, or one who offered peace, declares war. False when the player backs off.
bool DeclareIfNeeded(PlaySession& ctx, int t) {
    // The player's name is read once, for the reports below.
    const std::string myName = ctx.Me().Name();
    switch (DeclarationBeforeAttack(ctx.doc, ctx.Player(), t)) {
    case Declaration::BreakTreaty: {
        // The price is shown in the question and then charged through DeclareWar and the
        // aftermath.
        const int price = TreatyBreakPrice(ctx.doc, ctx.Player(), t);
        if (!ctx.Ask(str::kAskBreakTreaty, {Num(price)}))
            return false;
        // The rule check comes after the player has agreed; a refusal then stops the attack, and
        // the player is told why.
        const Verdict verdict = CheckBreakTreaty(ctx.doc, ctx.Player(), t);
        if (!ctx.Allows(verdict)) {
            ctx.Refuse(verdict);
            return false;
        }
        DeclareWar(ctx, t, Relation::WarDeclared, price);
        ApplyDeclarationAftermath(ctx.doc, ctx.Player(), t, Declaration::BreakTreaty, price);
        ctx.MoneyChanged();
        ctx.Report(t, report::BreaksTreaty(myName));
        break;
    }
    case Declaration::Rebellion:
        // A rebellion is asked without a price and applies no declaration aftermath.
        if (!ctx.Ask(str::kAskRebellion))
            return false;
        DeclareWar(ctx, t, Relation::Rebel, 0);
        ctx.Report(t, report::InitiatedRebellion(myName));
        break;
    case Declaration::War:
        if (!ctx.Ask(str::kAskDeclareWar))
            return false;
        DeclareWar(ctx, t, Relation::WarDeclared, 0);
        ApplyDeclarationAftermath(ctx.doc, ctx.Player(), t, Declaration::War, 0);
        ctx.Report(t, report::InitiatedWar(myName));
        break;
    // No declaration is needed, so the attack goes on.
    case Declaration::None:
        break;
    }
    return true;
}

void Nuke(PlaySession& ctx, Unit& nuclear, GameObject& target) {
    // The owner, names, ids and cell are copied before the strike, so the reports after it do not
    // read the target or the nuclear unit.
    const int targetOwner = target.owner;
    const std::string ownerName = ctx.doc.PlayerAt(targetOwner).Name();
    const std::string targetName = target.Kind() == ObjectKind::City ? static_cast<const City&>(target).Name()
                                                                     : ctx.doc.UnitName(target.type);
    const std::uint16_t nuclearId = nuclear.id, targetId = target.id;
    const int x = target.x, y = target.y;
    // The attack command goes out first, with both strengths given as 0.
    ctx.Command(Cmd::Attack, {nuclearId, 0, targetId, 0});
    const auto destroyed = ApplyNuclearStrike(ctx.doc, nuclearId, x, y);
    // Each destroyed city or unit of another player is reported to its owner; the player's own
    // losses are not reported.
    for (const auto& d : destroyed) {
        if (d.owner == ctx.Player())
            continue;
        if (d.kind == ObjectKind::City)
            ctx.Report(d.owner, report::CityNuked(d.name));
        else if (d.kind == ObjectKind::Unit)
            ctx.Report(d.owner, report::UnitNuked(d.type));
    }
    ctx.ReportAll(report::NuclearDetected());
    // The on-target message goes to everyone only if the aimed object is among the destroyed.
    for (const auto& d : destroyed)
        if (d.id == targetId)
            ctx.ReportAll(report::OnTarget(ownerName, targetName));
    ctx.Sound(sound::kExplosion);
    ctx.SendStatus();
}

void Spy(PlaySession& ctx, const GameObject& place) {
    const bool city = place.Kind() == ObjectKind::City;
    // Opens the city or base view for the spying player, then tells the owner that he was spied
    // on.
    ctx.Dialog({city ? DialogKind::CityView : DialogKind::BaseView, place.id});
    ctx.Sound(sound::kFinish);
    ctx.Report(place.owner,
               city ? report::CitySpied(static_cast<const City&>(place).Name()) : report::BaseSpied());
}

bool Fight(PlaySession& ctx, Unit& attacker, GameObject& defender) {
    // Everything the reports need about the defender is copied before ApplyAttack changes the
    // document.
    const int t = defender.owner;
    // Types above 9 are units, so structures get no unit report.
    const bool defenderIsUnit = defender.type > kLastStructure;
    const bool defenderIsCity = defender.Kind() == ObjectKind::City;
    const int defenderType = defender.type;
    const std::string cityName = defenderIsCity ? static_cast<const City&>(defender).Name() : std::string();
    const CombatReport r = ResolveCombat(ctx, attacker, defender, ctx.Interactive());
    // When the defender took no damage, a mocking sound plays and the player is told he needs more
    // firepower.
    if (r.defenderAfter == r.defenderBefore) {
        ctx.Sound(sound::kMocking);
        ctx.Message(str::kNeedMoreFirepower);
    }
    if (r.attackerAfter == 0) {
        // The fallen attacker's last record goes out before the fight removes it.
        SpendAttacker(attacker, r);
        SendUnit(ctx, attacker);
    }
    const int defenderLost = r.defenderBefore - r.defenderAfter;
    const CombatEffects fx = ApplyAttack(ctx.doc, ctx.Player(), r);
    ctx.SendStatus();
    if (defenderIsUnit)
        ctx.Report(t, r.defenderAfter == 0 ? report::UnitDestroyed(defenderType)
                                           : report::UnitAttacked(defenderType, defenderLost));
    for (const auto& p : fx.passengersHit)
        if (p.defending)
            ctx.Report(p.owner, report::UnitContained(p.transportType, p.passengerType));
    if (defenderIsCity) {
        ctx.Report(t, report::CityAttacked(cityName, fx.fortBroken ? 0 : fx.fortLeft));
        if (fx.fortBroken)
            ctx.Message(str::kFortBroken);
    }
    // True only when the attacker took the cell and survived; AttackCell ends its loop on true.
    return fx.cellTaken && !fx.attackerDestroyed;
}

} // namespace

bool Attack(PlaySession& ctx, Unit& attacker, GameObject& target) {
    const int player = ctx.Player();
    const int t = target.owner;
    // Only an own attacker against another player's object in a player slot is allowed; an allied
    // target is never fought and is taken over only if adjacent.
    if (attacker.owner != player || t == player || t >= kPlayerSlots)
        return false;
    // An ally is never fought; an adjacent ally's city or mine is taken over.
    if (ctx.Me().RelationTo(t) == Relation::Allied)
        return CellDistance(ctx.doc, attacker.x, attacker.y, target.x, target.y) <= 1 &&
               TakeOverFromAlly(ctx, target);
    // Declarations first: they stand even when the attack itself is refused below.
    if (!DeclareIfNeeded(ctx, t))
        return false;
    // The check comes after declarations, so a war declared above stands even if this check
    // refuses.
    const Verdict verdict = CheckAttack(ctx.doc, player, attacker, target);
    if (!ctx.Allows(verdict)) {
        ctx.Refuse(verdict);
        return false;
    }
    // The plan names the object to act on, which may differ from target, and how to treat it.
    const AttackPlan plan = PlanAttack(ctx.doc, player, attacker, target);
    GameObject& object = *plan.object;
    switch (plan.kind) {
    case AttackKind::Invade:
        return InvadeCity(ctx, static_cast<City&>(object));
    case AttackKind::CaptureMine:
        return CaptureMine(ctx, static_cast<Mine&>(object));
    case AttackKind::KillPlayer:
        return KillPlayer(ctx, static_cast<Unit&>(object));
    case AttackKind::Nuclear:
        Nuke(ctx, attacker, object);
        // A nuclear strike and spying never count as taking the cell.
        return false;
    case AttackKind::Spy:
        Spy(ctx, object);
        return false;
    case AttackKind::HiddenPorcupine: {
        ctx.Command(Cmd::Attack, {attacker.id, 0, object.id, 0});
        // The attacker's strength is set to 0 and its record sent before ApplyHiddenPorcupine, so
        // the other players see it fall.
        attacker.strength = 0; // its last record says it fell
        SendUnit(ctx, attacker);
        ApplyHiddenPorcupine(ctx.doc, attacker.id, object.id);
        ctx.Sound(sound::kExplosion);
        ctx.Message(str::kHiddenPorcupine);
        return false;
    }
    case AttackKind::Fight:
        break;
    }
    return Fight(ctx, attacker, object);
}

CombatReport ResolveCombat(PlaySession& ctx, Unit& attacker, GameObject& defender, bool interactive) {
    // Computes the fight with the session's random source, shows it only in interactive play, then
    // sends the command with both units' strengths after the fight.
    const CombatReport r = ComputeCombat(ctx.doc, attacker, defender, ctx.random);
    if (interactive)
        ctx.User().ShowCombat(r);
    ctx.Command(Cmd::Attack, {r.attackerId, r.attackerAfter, r.defenderId, r.defenderAfter});
    return r;
}

bool ToggleAttackMode(PlaySession& ctx) {
    // A second toggle turns attack mode off and returns false, just as when no own unit is
    // selected.
    if (ctx.play.attackSource) {
        ctx.play.attackSource = 0;
        return false;
    }
    Unit* u = ctx.Selected();
    if (!u || u->owner != ctx.Player())
        return false;
    ctx.play.attackSource = u->id;
    // Attack mode and goto mode exclude each other.
    ctx.play.gotoSource = 0;
    ctx.Status(str::kAttackModeOn);
    return true;
}

bool AttackCell(PlaySession& ctx, int x, int y) {
    Unit* attacker = ctx.FindUnit(ctx.play.attackSource);
    if (!attacker || attacker->owner != ctx.Player())
        return false;
    // A unit carried by a Hercule must land before it can attack.
    if (attacker->carrier) {
        const Unit* carrier = ctx.FindUnit(attacker->carrier);
        if (carrier && carrier->type == kTypeHercule) {
            ctx.Message(str::kLandFirst);
            return false;
        }
    }
    // The reach is the unit's range but at least 1, so range-0 types such as Flag still reach
    // adjacent cells, while a Striker (range 4) reaches 4 cells.
    if (CellDistance(ctx.doc, attacker->x, attacker->y, x, y) >
        std::max<int>(1, UnitTypeOf(attacker->type).range))
        return false;
    GameObject* foreign = nullptr;
    bool own = false;
    // The last foreign object found on the cell becomes the target; own objects matter only when
    // there is no foreign one.
    for (auto& o : ctx.doc.objects) {
        if (o.x != x || o.y != y)
            continue;
        if (o.owner != ctx.Player())
            foreign = &o;
        else
            own = true;
    }
    if (!foreign) {
        if (own) {
            ctx.Message(str::kOwnTroops);
            return false;
        }
        // An empty cell is blown up instead, if BlowUp allows it.
        return BlowUp(ctx, *attacker, x, y);
    }
    // The type and start cell are kept so a follow-up attacker can be found after this one may be
    // gone.
    const int fromX = attacker->x, fromY = attacker->y, type = attacker->type;
    std::uint16_t attackerId = attacker->id;
    const std::uint16_t targetId = foreign->id;
    for (;;) {
        const bool taken = Attack(ctx, *attacker, *foreign);
        // The attacker's record is sent again only if it still exists.
        if (Unit* a = ctx.FindUnit(attackerId))
            SendUnit(ctx, *a);
        if (taken)
            return true;
        // The cell holds: the next unit of the same type on the attacker's cell may go on.
        if (!ctx.Interactive())
            return false;
        Unit* next = nullptr;
        // The follow-up is the first own unit of the same type on the same cell, other than the
        // previous attacker, with more than 10 moves.
        for (auto& o : ctx.doc.objects) {
            if (o.Kind() == ObjectKind::Unit && o.owner == ctx.Player() && o.type == type && o.x == fromX &&
                o.y == fromY && o.id != attackerId && static_cast<Unit&>(o).moves > 10) {
                next = static_cast<Unit*>(&o);
                break;
            }
        }
        foreign = ctx.Find(targetId);
        // If the target is gone, the last foreign object still on the cell becomes the new target.
        if (!foreign) {
            // The target died but others of its owner hold the cell: attack whoever stands there now.
            for (auto& o : ctx.doc.objects)
                if (o.x == x && o.y == y && o.owner != ctx.Player())
                    foreign = &o;
        }
        if (!next || !foreign)
            return false;
        // The player is asked, with the follow-up's type name and strength; a no ends the loop.
        if (!ctx.Ask(str::kAskContinueAttack, {ctx.UnitName(type), Num(next->strength)}))
            return false;
        attacker = next;
        attackerId = next->id;
        // attackSource follows the new attacker, so attack mode stays on it after the loop ends.
        ctx.play.attackSource = attackerId;
    }
}

} // namespace corvane
