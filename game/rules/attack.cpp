// Attacks as checks and changes of the game, for the client, the server and computer players alike.
#include "game/rules/attack.h"

#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/rules/occupancy.h"

#include <algorithm>

namespace corvane {
namespace {

// Counts the player's city objects, starting from 1 so that TreatyBreakPrice never divides by
// zero. A player with 4 cities gives 5.
int CitiesOf(const CCorvane95Doc& doc, int player) {
    int n = 1; // both counts start at 1
    for (const auto& o : doc.objects)
        if (o.owner == player && IsCityType(o.type))
            ++n;
    return n;
}

// True when any object of type kLastStructure or below, whatever its owner, stands on the cell.
bool HasStructureAt(const CCorvane95Doc& doc, int x, int y) {
    for (const auto& o : doc.objects)
        if (o.x == x && o.y == y && o.type <= kLastStructure)
            return true;
    return false;
}

// The attack range of the unit's type, raised to at least 1 so that a type with range 0 can still
// hit an adjacent cell.
int Reach(const Unit& u) {
    return std::max<int>(1, UnitTypeOf(u.type).range);
}

// Adds to both running totals of the player. The sums are cut to 16 bits when they are stored.
void CountLosses(PlayerRecord& p, int lost, int destroyed) {
    p.SetUnitsLost(static_cast<std::uint16_t>(p.UnitsLost() + lost));
    p.SetUnitsDestroyed(static_cast<std::uint16_t>(p.UnitsDestroyed() + destroyed));
}

} // namespace

int TreatyBreakPrice(const CCorvane95Doc& doc, int player, int target) {
    const int mine = CitiesOf(doc, player);
    const int theirs = CitiesOf(doc, target);
    // d is the amount the player's record holds towards the target. Every price is 0, d, 2*d or
    // 3*d.
    const int d = doc.PlayerAt(player).AmountTo(target);
    // The target is the smaller side here. With mine 6 and theirs 2, 6/2 = 3 gives 3*d. With mine
    // 4 and theirs 3, 4/3 = 1 gives 2*d.
    if (theirs < mine)
        return mine / theirs < 3 ? 2 * d : 3 * d;
    // Here theirs >= mine. With mine 2 and theirs 8, 8/2 = 4 gives 0, which
    // DeclarationBeforeAttack turns into a rebellion. Theirs 5 gives 5/2 = 2, so 2*d; theirs 6
    // gives 3, so only d.
    if (theirs / mine >= 4)
        return 0;
    return theirs / mine < 3 ? 2 * d : d;
}

Declaration DeclarationBeforeAttack(const CCorvane95Doc& doc, int player, int target) {
    const auto& me = doc.PlayerAt(player);
    const auto& them = doc.PlayerAt(target);
    const Relation r = me.RelationTo(target);
    if (r == Relation::PeaceTreaty)
        return TreatyBreakPrice(doc, player, target) > 0 ? Declaration::BreakTreaty : Declaration::Rebellion;
    // War is declared on a neutral player, or on anyone whose own relation to the player is a
    // peace offer. Any other relation needs no declaration.
    if (r == Relation::Neutral || them.RelationTo(player) == Relation::PeaceOffer)
        return Declaration::War;
    return Declaration::None;
}

Verdict CheckBreakTreaty(const CCorvane95Doc& doc, int player, int target) {
    return CheckMoney(doc.PlayerAt(player), TreatyBreakPrice(doc, player, target));
}

// The price is passed in rather than recomputed, so the price checked before the relation changed
// is the one paid. Rebellion and None change nothing here.
void ApplyDeclarationAftermath(CCorvane95Doc& doc, int player, int target, Declaration declaration,
                               int price) {
    if (declaration == Declaration::BreakTreaty)
        PayPrice(doc.PlayerAt(player), price);
    else if (declaration == Declaration::War)
        doc.PlayerAt(target).SetRelationTo(player, Relation::War);
}

Verdict CheckAttack(const CCorvane95Doc& doc, int player, const Unit& attacker, const GameObject& target) {
    const int t = target.owner;
    // Refused silently: a unit the player does not own, a target he owns himself, or a target
    // owner outside the player slots.
    if (attacker.owner != player || t == player || t >= kPlayerSlots)
        return Verdict::Silent();
    const auto& me = doc.PlayerAt(player);
    // An ally is never fought (his city or mine next door is taken over instead).
    if (me.RelationTo(t) == Relation::Allied)
        return Verdict::Silent();
    if (attacker.type == kTypeFlag || attacker.type == kTypePorcupine)
        return Verdict::Message(str::kCannotAttack);
    // A computer player is trusted with ships and long-range weapons.
    const bool automated = me.IsAutomated();
    const TerrainClass targetClass = doc.TerrainClassAt(target.x, target.y);
    // Wreck cells count as water for ships, along with ocean and shore.
    if (IsNavy(attacker.type) && !automated && targetClass != TerrainClass::Ocean &&
        targetClass != TerrainClass::Shore && targetClass != TerrainClass::Wreck)
        return Verdict::Message(str::kNavyNeedsWater);
    const int distance = CellDistance(doc, attacker.x, attacker.y, target.x, target.y);
    // A target out of range is refused silently, without a message.
    if (distance > Reach(attacker))
        return Verdict::Silent();
    const bool exposedPorcupine = target.type == kTypePorcupine && !HasStructureAt(doc, target.x, target.y);
    // At distance 1 or less, a type with range 2 or more is refused, unless the target is a
    // Porcupine on a cell without a structure. An automated player is exempt.
    if (distance <= 1 && !exposedPorcupine && UnitTypeOf(attacker.type).range >= 2 && !automated)
        return Verdict::Message(str::kLongRangeWeapon);
    // No defender on the target's cell means there is nothing to attack.
    const GameObject* defender = ChooseDefender(doc, t, target.x, target.y);
    if (!defender)
        return Verdict::Silent();
    const bool fortifiedCity =
        defender->Kind() == ObjectKind::City && (static_cast<const City&>(*defender).cityFlags & kCityFort);
    // A structure without a fort can only be taken by infantry. Fortified cities are fought as
    // usual.
    if (defender->type <= kLastStructure && !fortifiedCity && !IsInfantry(attacker.type))
        return Verdict::Message(str::kUseInfantry);
    return Verdict::Ok();
}

// Meant to follow a CheckAttack that returned Ok, since that check makes sure a defender stands on
// the cell. The order of the tests below decides the kind.
AttackPlan PlanAttack(const CCorvane95Doc& doc, int player, const Unit& attacker, const GameObject& target) {
    const int t = target.owner;
    GameObject* defender = ChooseDefender(doc, t, target.x, target.y);
    // An unfortified structure is taken, not fought. A city is invaded, a mine captured, and any
    // other structure means killing its player.
    if (defender->type <= kLastStructure) {
        const bool fortifiedCity = defender->Kind() == ObjectKind::City &&
                                   (static_cast<const City&>(*defender).cityFlags & kCityFort);
        if (!fortifiedCity) {
            if (defender->Kind() == ObjectKind::City)
                return {AttackKind::Invade, defender};
            if (defender->Kind() == ObjectKind::Mine)
                return {AttackKind::CaptureMine, defender};
            return {AttackKind::KillPlayer, defender};
        }
    }
    // Conquest is tested before the Nuclear, so a Nuclear facing an unfortified structure still
    // plans the conquest. For a strike the object is the target itself, not the defender.
    if (CheckNuclearStrike(doc, player, attacker, target.x, target.y))
        return {AttackKind::Nuclear, doc.objects.FindById(target.id)};
    const bool adjacent = CellDistance(doc, attacker.x, attacker.y, target.x, target.y) <= 1;
    // A Commando next to the cell spies only when a city or base of the target's owner is there.
    // Otherwise it fights like any other unit.
    if (attacker.type == kTypeCommando && adjacent) {
        if (GameObject* place = SpyTarget(doc, t, target.x, target.y))
            return {AttackKind::Spy, place};
    }
    // The trap needs an adjacent attack on a Porcupine that the attacking player cannot see.
    if (defender->type == kTypePorcupine && adjacent && !IsVisibleTo(doc, *defender, player))
        return {AttackKind::HiddenPorcupine, defender};
    return {AttackKind::Fight, defender};
}

void SpendAttacker(Unit& attacker, const CombatReport& report) {
    // Moves are set to 10, the value a new flag also gets. CheckUndoMove refuses any unit with 10
    // or fewer moves, so a unit that attacked cannot step back.
    attacker.moves = 10;
    if (report.attackerAfter == 0)
        attacker.strength = 0;
}

CombatEffects ApplyAttack(CCorvane95Doc& doc, int player, const CombatReport& report) {
    if (GameObject* a = doc.objects.FindById(report.attackerId); a && a->Kind() == ObjectKind::Unit)
        SpendAttacker(static_cast<Unit&>(*a), report);
    // Each side's loss is its strength before the fight minus after. It counts as lost for its own
    // player and as destroyed for the other.
    const int attackerLost = report.attackerBefore - report.attackerAfter;
    const int defenderLost = report.defenderBefore - report.defenderAfter;
    CountLosses(doc.PlayerAt(player), attackerLost, defenderLost);
    // The defender's owner is counted only when the defender is still found and belongs to a
    // player slot.
    if (const GameObject* d = doc.objects.FindById(report.defenderId); d && d->owner < kPlayerSlots)
        CountLosses(doc.players[d->owner], defenderLost, attackerLost);
    // The report's final strengths go to ApplyCombat, and its effects are returned unchanged.
    return ApplyCombat(doc, report.attackerId, report.defenderId, report.attackerAfter, report.defenderAfter);
}

void ApplyHiddenPorcupine(CCorvane95Doc& doc, std::uint16_t attackerId, std::uint16_t porcupineId) {
    GameObject* attacker = doc.objects.FindById(attackerId);
    if (!attacker)
        return;
    // Strength 0 is set before removal, so the attacker's last record shows it fallen.
    attacker->strength = 0;
    for (Unit* p : PassengersOf(doc, attackerId, true))
        doc.RemoveObject(p);
    if (GameObject* porcupine = doc.objects.FindById(porcupineId))
        doc.RemoveObject(porcupine);
    doc.RemoveObject(attacker);
}

Verdict CheckNuclearStrike(const CCorvane95Doc& doc, int player, const Unit& nuclear, int x, int y) {
    // Silent unless the unit is the player's own Nuclear and the game's last air unit type reaches
    // kTypeNuclear.
    if (nuclear.owner != player || nuclear.type != kTypeNuclear || doc.lastAirUnit < kTypeNuclear)
        return Verdict::Silent();
    if (CellDistance(doc, nuclear.x, nuclear.y, x, y) > Reach(nuclear))
        return Verdict::Silent();
    return Verdict::Ok();
}

std::vector<NukedObject> ApplyNuclearStrike(CCorvane95Doc& doc, std::uint16_t nuclearId, int x, int y) {
    std::vector<NukedObject> destroyed;
    GameObject* nuclear = doc.objects.FindById(nuclearId);
    const int attacker = nuclear ? nuclear->owner : -1;
    // Targets are collected first and removed afterwards, so RemoveObject never changes
    // doc.objects while the loop walks it.
    std::vector<GameObject*> doomed;
    for (auto& o : doc.objects) {
        if (o.id == nuclearId)
            continue;
        // The blast is a diamond on wrapping axes. A cell 3 east and 1 south is hit; 3 east and 2
        // south is not.
        if (AxisDistance(o.x, x, doc.width, doc.wrapEastWest) +
                AxisDistance(o.y, y, doc.height, doc.wrapNorthSouth) <=
            4)
            doomed.push_back(&o);
    }
    for (GameObject* o : doomed) {
        // The record is taken before removal, since the fields and a city's name are read from the
        // object.
        destroyed.push_back({o->id, o->owner, o->type, o->Kind(),
                             o->Kind() == ObjectKind::City ? static_cast<City*>(o)->Name() : std::string()});
        // Each destroyed object is one loss for its owner and one kill for the Nuclear's owner.
        // Owners outside the player slots, and a missing Nuclear, are not counted.
        if (o->owner < kPlayerSlots) {
            auto& p = doc.players[o->owner];
            p.SetUnitsLost(static_cast<std::uint16_t>(p.UnitsLost() + 1));
        }
        if (attacker >= 0 && attacker < kPlayerSlots) {
            auto& p = doc.PlayerAt(attacker);
            p.SetUnitsDestroyed(static_cast<std::uint16_t>(p.UnitsDestroyed() + 1));
        }
        doc.RemoveObject(o);
    }
    // The Nuclear was skipped in the blast and is removed last.
    if (nuclear)
        doc.RemoveObject(nuclear); // spent
    return destroyed;
}

// Returns the first match in object order: a city of player t, or a unit of type kTypeBase, on the
// cell.
GameObject* SpyTarget(const CCorvane95Doc& doc, int t, int x, int y) {
    for (auto& o : doc.objects)
        if (o.owner == t && o.x == x && o.y == y &&
            (o.Kind() == ObjectKind::City || (o.type == kTypeBase && o.Kind() == ObjectKind::Unit)))
            return &o;
    return nullptr;
}

} // namespace corvane
