// Attacks and attack mode.
#include "game/rules/attack.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/diplomacy_commands.h"
#include "game/play/record_sending.h"
#include "game/play/road_commands.h"
#include "game/play/rule_sounds.h"
#include "game/rules/combat.h"
#include "game/rules/conquest.h"
#include "game/rules/occupancy.h"
#include "protocol/object_records.h"

namespace corvane {
namespace {

int CitiesOf(const CCorvane95Doc& doc, int player) {
    int n = 1; // both counts start at 1
    for (const auto& o : doc.objects)
        if (o.owner == player && IsCityType(o.type))
            ++n;
    return n;
}

bool HasStructureAt(const CCorvane95Doc& doc, int x, int y) {
    for (const auto& o : doc.objects)
        if (o.x == x && o.y == y && o.type <= 9)
            return true;
    return false;
}

// Attacking a player at peace breaks the treaty (or starts a rebellion against a far bigger empire);
// attacking a neutral player, or one who offered peace, declares war. False when the player backs off.
bool DeclareIfNeeded(PlaySession& ctx, int t) {
    auto& me = ctx.Me();
    const auto& them = ctx.doc.players[static_cast<std::size_t>(t)];
    const Relation r = me.RelationTo(t);
    const std::string myName = me.Name();
    if (r == Relation::PeaceTreaty) {
        const int price = TreatyBreakPrice(ctx.doc, ctx.Player(), t);
        if (price > 0) {
            if (!ctx.Ask(str::kAskBreakTreaty, {Num(price)}))
                return false;
            if (!ctx.CanAfford(price)) {
                ctx.Message(str::kNotEnoughMoney);
                return false;
            }
            DeclareWar(ctx, t, Relation::WarDeclared, price);
            ctx.Pay(price);
            ctx.Report(t, report::BreaksTreaty(myName));
        } else {
            if (!ctx.Ask(str::kAskRebellion))
                return false;
            DeclareWar(ctx, t, Relation::Rebel, 0);
            ctx.Report(t, report::InitiatedRebellion(myName));
        }
    } else if (r == Relation::Neutral || them.RelationTo(ctx.Player()) == Relation::PeaceOffer) {
        if (!ctx.Ask(str::kAskDeclareWar))
            return false;
        DeclareWar(ctx, t, Relation::WarDeclared, 0);
        ctx.doc.players[static_cast<std::size_t>(t)].SetRelationTo(ctx.Player(), Relation::War);
        ctx.Report(t, report::InitiatedWar(myName));
    }
    return true;
}

void Nuke(PlaySession& ctx, Unit& nuclear, GameObject& target) {
    const int targetOwner = target.owner;
    const std::string ownerName = ctx.doc.players[static_cast<std::size_t>(targetOwner)].Name();
    const std::string targetName = target.Kind() == ObjectKind::City ? static_cast<const City&>(target).Name()
                                                                     : ctx.doc.UnitName(target.type);
    const std::uint16_t nuclearId = nuclear.id, targetId = target.id;
    const int x = target.x, y = target.y;
    ctx.Command(Cmd::Attack, {nuclearId, 0, targetId, 0});
    const auto destroyed = ApplyNuclearStrike(ctx.doc, nuclearId, x, y);
    for (const auto& d : destroyed) {
        if (d.owner == ctx.Player())
            continue;
        if (d.kind == ObjectKind::City)
            ctx.Report(d.owner, report::CityNuked(d.name));
        else if (d.kind == ObjectKind::Unit)
            ctx.Report(d.owner, report::UnitNuked(d.type));
    }
    ctx.ReportAll(report::NuclearDetected());
    for (const auto& d : destroyed)
        if (d.id == targetId)
            ctx.ReportAll(report::OnTarget(ownerName, targetName));
    ctx.Sound(sound::kExplosion);
    ctx.SendStatus();
}

void Spy(PlaySession& ctx, const GameObject& place) {
    const bool city = place.Kind() == ObjectKind::City;
    ctx.Dialog({city ? DialogKind::CityView : DialogKind::BaseView, place.id});
    ctx.Sound(sound::kFinish);
    ctx.Report(place.owner,
               city ? report::CitySpied(static_cast<const City&>(place).Name()) : report::BaseSpied());
}

// The city or base of player t on a cell, for a Commando to look into.
GameObject* SpyTarget(const CCorvane95Doc& doc, int t, int x, int y) {
    for (auto& o : doc.objects)
        if (o.owner == t && o.x == x && o.y == y &&
            (o.Kind() == ObjectKind::City || (o.type == kTypeBase && o.Kind() == ObjectKind::Unit)))
            return &o;
    return nullptr;
}

bool Fight(PlaySession& ctx, Unit& attacker, GameObject& defender) {
    const int t = defender.owner;
    const bool defenderIsUnit = defender.type > 9;
    const bool defenderIsCity = defender.Kind() == ObjectKind::City;
    const int defenderType = defender.type;
    const std::string cityName = defenderIsCity ? static_cast<const City&>(defender).Name() : std::string();
    const CombatReport r = ResolveCombat(ctx, attacker, defender, ctx.Interactive());
    if (r.defenderAfter == r.defenderBefore) {
        ctx.Sound(sound::kMocking);
        ctx.Message(str::kNeedMoreFirepower);
    }
    attacker.moves = 10;
    if (r.attackerAfter == 0) {
        attacker.strength = 0;
        SendUnit(ctx, attacker);
    }
    const int attackerLost = r.attackerBefore - r.attackerAfter;
    const int defenderLost = r.defenderBefore - r.defenderAfter;
    auto& me = ctx.Me();
    auto& them = ctx.doc.players[static_cast<std::size_t>(t)];
    me.SetUnitsLost(static_cast<std::uint16_t>(me.UnitsLost() + attackerLost));
    me.SetUnitsDestroyed(static_cast<std::uint16_t>(me.UnitsDestroyed() + defenderLost));
    them.SetUnitsLost(static_cast<std::uint16_t>(them.UnitsLost() + defenderLost));
    them.SetUnitsDestroyed(static_cast<std::uint16_t>(them.UnitsDestroyed() + attackerLost));
    ctx.SendStatus();

    const CombatEffects fx =
        ApplyCombat(ctx.doc, r.attackerId, r.defenderId, r.attackerAfter, r.defenderAfter);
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
    return fx.cellTaken && !fx.attackerDestroyed;
}

} // namespace

int TreatyBreakPrice(const CCorvane95Doc& doc, int player, int target) {
    const int mine = CitiesOf(doc, player);
    const int theirs = CitiesOf(doc, target);
    const int d = doc.players[static_cast<std::size_t>(player)].AmountTo(target);
    if (theirs < mine)
        return mine / theirs < 3 ? 2 * d : 3 * d;
    if (theirs / mine >= 4)
        return 0;
    return theirs / mine < 3 ? 2 * d : d;
}

std::vector<NukedObject> ApplyNuclearStrike(CCorvane95Doc& doc, std::uint16_t nuclearId, int x, int y) {
    std::vector<NukedObject> destroyed;
    GameObject* nuclear = doc.objects.FindById(nuclearId);
    const int attacker = nuclear ? nuclear->owner : -1;
    std::vector<GameObject*> doomed;
    for (auto& o : doc.objects) {
        if (o.id == nuclearId)
            continue;
        if (AxisDistance(o.x, x, doc.width, doc.wrapEastWest) +
                AxisDistance(o.y, y, doc.height, doc.wrapNorthSouth) <=
            4)
            doomed.push_back(&o);
    }
    for (GameObject* o : doomed) {
        destroyed.push_back({o->id, o->owner, o->type, o->Kind(),
                             o->Kind() == ObjectKind::City ? static_cast<City*>(o)->Name() : std::string()});
        if (o->owner < kPlayerSlots) {
            auto& p = doc.players[o->owner];
            p.SetUnitsLost(static_cast<std::uint16_t>(p.UnitsLost() + 1));
        }
        if (attacker >= 0 && attacker < kPlayerSlots) {
            auto& p = doc.players[static_cast<std::size_t>(attacker)];
            p.SetUnitsDestroyed(static_cast<std::uint16_t>(p.UnitsDestroyed() + 1));
        }
        doc.RemoveObject(o);
    }
    if (nuclear)
        doc.RemoveObject(nuclear); // spent
    return destroyed;
}

bool Attack(PlaySession& ctx, Unit& attacker, GameObject& target) {
    const int player = ctx.Player();
    const int t = target.owner;
    if (attacker.owner != player || t == player || t >= kPlayerSlots)
        return false;
    const bool adjacent = CellDistance(ctx.doc, attacker.x, attacker.y, target.x, target.y) <= 1;
    // An ally is never fought; an adjacent ally's city or mine is taken over.
    if (ctx.Me().RelationTo(t) == Relation::Allied)
        return adjacent && TakeOverFromAlly(ctx, target);
    // Declarations first: they stand even when the attack itself is refused below.
    if (!DeclareIfNeeded(ctx, t))
        return false;
    // Units that cannot attack, and ships that need water under the target.
    if (attacker.type == kTypeFlag || attacker.type == 16) {
        ctx.Message(str::kCannotAttack);
        return false;
    }
    const TerrainClass targetClass = ctx.doc.TerrainClassAt(target.x, target.y);
    if (IsNavy(attacker.type) && ctx.Interactive() && targetClass != TerrainClass::Ocean &&
        targetClass != TerrainClass::Shore && targetClass != TerrainClass::Wreck) {
        ctx.Message(str::kNavyNeedsWater);
        return false;
    }
    // A weapon reaches no further than its range.
    const int range = UnitTypeOf(attacker.type).range;
    if (CellDistance(ctx.doc, attacker.x, attacker.y, target.x, target.y) > std::max(1, range))
        return false;
    // Long-range weapons do not fight at close quarters.
    const bool exposedPorcupine = target.type == 16 && !HasStructureAt(ctx.doc, target.x, target.y);
    if (!(!adjacent || exposedPorcupine || range < 2 || !ctx.Interactive())) {
        ctx.Message(str::kLongRangeWeapon);
        return false;
    }
    // The defender; infantry takes an unfortified structure without a fight.
    GameObject* defender = ChooseDefender(ctx.doc, t, target.x, target.y);
    if (!defender)
        return false;
    if (defender->type <= 9) {
        const bool fortifiedCity =
            defender->Kind() == ObjectKind::City && (static_cast<City&>(*defender).cityFlags & kCityFort);
        if (!fortifiedCity) {
            if (!IsInfantry(attacker.type)) {
                ctx.Message(str::kUseInfantry);
                return false;
            }
            if (defender->Kind() == ObjectKind::City)
                return InvadeCity(ctx, static_cast<City&>(*defender));
            if (defender->Kind() == ObjectKind::Mine)
                return CaptureMine(ctx, static_cast<Mine&>(*defender));
            return KillPlayer(ctx, static_cast<Unit&>(*defender));
        }
    }
    // The Nuclear, in games that allow it.
    if (attacker.type == 43 && ctx.doc.lastAirUnit > 42) {
        Nuke(ctx, attacker, target);
        return false;
    }
    // A Commando next to an enemy city or base spies instead of fighting.
    if (attacker.type == 20 && adjacent) {
        if (GameObject* place = SpyTarget(ctx.doc, t, target.x, target.y)) {
            Spy(ctx, *place);
            return false;
        }
    }
    // A Porcupine the attacker could not see takes it along.
    if (defender->type == 16 && adjacent && !IsVisibleTo(ctx.doc, *defender, player)) {
        ctx.Command(Cmd::Attack, {attacker.id, 0, defender->id, 0});
        attacker.strength = 0;
        SendUnit(ctx, attacker);
        for (Unit* p : PassengersOf(ctx.doc, attacker.id, true))
            ctx.doc.RemoveObject(p);
        ctx.doc.RemoveObject(defender);
        ctx.doc.RemoveObject(&attacker);
        ctx.Sound(sound::kExplosion);
        ctx.Message(str::kHiddenPorcupine);
        return false;
    }
    // The fight.
    return Fight(ctx, attacker, *defender);
}

bool ToggleAttackMode(PlaySession& ctx) {
    if (ctx.play.attackSource) {
        ctx.play.attackSource = 0;
        return false;
    }
    Unit* u = ctx.Selected();
    if (!u || u->owner != ctx.Player())
        return false;
    ctx.play.attackSource = u->id;
    ctx.play.gotoSource = 0;
    ctx.Status(str::kAttackModeOn);
    return true;
}

bool AttackCell(PlaySession& ctx, int x, int y) {
    Unit* attacker = ctx.FindUnit(ctx.play.attackSource);
    if (!attacker || attacker->owner != ctx.Player())
        return false;
    if (attacker->carrier) {
        const Unit* carrier = ctx.FindUnit(attacker->carrier);
        if (carrier && carrier->type == 38) {
            ctx.Message(str::kLandFirst);
            return false;
        }
    }
    if (CellDistance(ctx.doc, attacker->x, attacker->y, x, y) >
        std::max<int>(1, UnitTypeOf(attacker->type).range))
        return false;
    GameObject* foreign = nullptr;
    bool own = false;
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
        return BlowUp(ctx, *attacker, x, y);
    }
    const int fromX = attacker->x, fromY = attacker->y, type = attacker->type;
    std::uint16_t attackerId = attacker->id;
    const std::uint16_t targetId = foreign->id;
    for (;;) {
        const bool taken = Attack(ctx, *attacker, *foreign);
        if (Unit* a = ctx.FindUnit(attackerId))
            SendUnit(ctx, *a);
        if (taken)
            return true;
        // The cell holds: the next unit of the same type on the attacker's cell may go on.
        if (!ctx.Interactive())
            return false;
        Unit* next = nullptr;
        for (auto& o : ctx.doc.objects) {
            if (o.Kind() == ObjectKind::Unit && o.owner == ctx.Player() && o.type == type && o.x == fromX &&
                o.y == fromY && o.id != attackerId && static_cast<Unit&>(o).moves > 10) {
                next = static_cast<Unit*>(&o);
                break;
            }
        }
        foreign = ctx.Find(targetId);
        if (!foreign) {
            // The target died but others of its owner hold the cell: attack whoever stands there now.
            for (auto& o : ctx.doc.objects)
                if (o.x == x && o.y == y && o.owner != ctx.Player())
                    foreign = &o;
        }
        if (!next || !foreign)
            return false;
        if (!ctx.Ask(str::kAskContinueAttack, {ctx.UnitName(type), Num(next->strength)}))
            return false;
        attacker = next;
        attackerId = next->id;
        ctx.play.attackSource = attackerId;
    }
}

} // namespace corvane
