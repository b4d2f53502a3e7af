// Fights.
#include "game/rules/combat.h"

#include "game/model/unit_types.h"

#include <algorithm>

namespace corvane {
namespace {

// A defence minus hit below 1 destroys the object. Otherwise the difference is divided by 6 for
// structures, or by twice the type's defence for units (at least 1), plus one, capped at the old
// strength. Example: defence 40, hit 22, type defence 3 gives 18 / 6 + 1 = 4.
int NewStrength(int defenceValue, int hit, const GameObject& o) {
    const int before = o.strength;
    const int difference = defenceValue - hit;
    if (difference < 1)
        return 0;
    const int divisor = o.type <= kLastStructure ? 6 : std::max(1, 2 * UnitTypeOf(o.type).defence);
    return std::min(before, difference / divisor + 1);
}

void RaiseLevel(Unit& u, int by) {
    // Level is capped at 8.
    u.level = U8(std::min(8, u.level + by));
}

// Carried units other than Patriots leave the defence to the cell.
bool MayDefend(const GameObject& o) {
    return !(o.Kind() == ObjectKind::Unit && static_cast<const Unit&>(o).carrier != 0 &&
             o.type != kTypePatriot);
}

// A unit before a structure, then the higher defence, then the higher ground attack.
bool BetterDefender(const GameObject& a, const GameObject& b) {
    // Equal rank on all three criteria returns false, so ChooseDefender keeps the earlier object
    // in the list.
    const bool unitA = a.type > kLastStructure, unitB = b.type > kLastStructure;
    if (unitA != unitB)
        return unitA;
    if (DefenceStrength(a) != DefenceStrength(b))
        return DefenceStrength(a) > DefenceStrength(b);
    return AttackStrength(a) > AttackStrength(b);
}

} // namespace

// A structure counts for itself, so an unfortified city defending its own cell gets 25. A
// fortified city returns 50 at once.
int PositionBonus(const CCorvane95Doc& doc, const GameObject& o) {
    int bonus = 0;
    for (const auto& s : doc.objects) {
        if (s.x != o.x || s.y != o.y || s.owner != o.owner || s.type > kLastStructure)
            continue;
        if (s.Kind() == ObjectKind::City && (static_cast<const City&>(s).cityFlags & kCityFort))
            return 50;
        bonus = 25;
    }
    return bonus;
}

// Counts every object of the attacker's owner within one cell of the defender, the attacker itself
// included. Example: attacker plus two neighbours gives 30.
int SupportBonus(const CCorvane95Doc& doc, const GameObject& attacker, const GameObject& defender) {
    int support = 0;
    for (const auto& o : doc.objects)
        if (o.owner == attacker.owner && CellDistance(doc, o.x, o.y, defender.x, defender.y) <= 1)
            support += 10;
    return std::min(support, 200);
}

// Null when the owner has nothing on the cell that may defend.
GameObject* ChooseDefender(const CCorvane95Doc& doc, int owner, int x, int y) {
    GameObject* best = nullptr;
    for (auto& o : doc.objects) {
        if (o.owner != owner || o.x != x || o.y != y || !MayDefend(o))
            continue;
        if (!best || BetterDefender(o, *best))
            best = &o;
    }
    return best;
}

// The comparison is strict, so objects tied with the best all pass this test.
bool IsChosenDefender(const CCorvane95Doc& doc, const GameObject& candidate) {
    if (!MayDefend(candidate))
        return false;
    for (const auto& o : doc.objects)
        if (o.owner == candidate.owner && o.x == candidate.x && o.y == candidate.y && MayDefend(o) &&
            BetterDefender(o, candidate))
            return false;
    return true;
}

CombatReport ComputeCombat(const CCorvane95Doc& doc, const GameObject& a, const GameObject& d,
                           RandomSource& random) {
    CombatReport r;
    r.attackerId = a.id;
    r.defenderId = d.id;
    r.attackerType = a.type;
    r.defenderType = d.type;
    r.attackerLevel = a.Kind() == ObjectKind::Unit ? static_cast<const Unit&>(a).level : 0;
    r.defenderLevel = d.Kind() == ObjectKind::Unit ? static_cast<const Unit&>(d).level : 0;
    r.attackerBonus = PositionBonus(doc, a);
    r.defenderBonus = PositionBonus(doc, d);
    r.support = SupportBonus(doc, a, d);

    // Against an air force target the attacker uses its air attack; an air force attacker faces
    // the defender's air attack.
    const int attackRating = IsAirForce(d.type) ? AirAttackStrength(a) : AttackStrength(a);
    int counter = IsAirForce(a.type) ? AirAttackStrength(d) : AttackStrength(d);
    r.attackerDefence = (r.attackerBonus + 100) * DefenceStrength(a) / 100;
    const int e0 = attackRating * (r.support + 100);
    // Example: attack 20, support 30 gives e0 = 2600, so hit = 26 + draw - 13. A zero hit draws
    // nothing.
    int hit = e0 / 100;
    if (hit > 0)
        hit = hit + random.Below(hit) - e0 / 200;
    if (counter > 0)
        counter = counter + random.Below(counter) - counter / 2;
    r.defenderDefence = (r.defenderBonus + 100) * DefenceStrength(d) / 100;
    // Counter is zeroed after its draw, so distance does not change how many numbers are drawn.
    // Only a Patriot answers from afar or with range above 1.
    if (d.type != kTypePatriot && (CellDistance(doc, a.x, a.y, d.x, d.y) > 1 || UnitTypeOf(d.type).range > 1))
        counter = 0;
    r.attack = hit;
    r.counter = counter;
    r.attackerBefore = a.strength;
    r.defenderBefore = d.strength;
    // Both results are computed from the strengths before the fight; nothing in the game changes
    // here.
    r.defenderAfter = NewStrength(r.defenderDefence, hit, d);
    r.attackerAfter = NewStrength(r.attackerDefence, counter, a);
    return r;
}

CombatEffects ApplyCombat(CCorvane95Doc& doc, std::uint16_t attackerId, std::uint16_t defenderId,
                          int attackerAfter, int defenderAfter) {
    CombatEffects fx;
    GameObject* a = doc.objects.FindById(attackerId);
    GameObject* d = doc.objects.FindById(defenderId);
    // Either id missing yields empty effects. Owner and cell are saved because the defender may be
    // removed.
    if (!a || !d)
        return fx;
    const int defenderOwner = d->owner;
    const int dx = d->x, dy = d->y;
    // The clamp means a result above the current strength costs nothing, and a negative result
    // costs all.
    const int attackerLost = a->strength - std::clamp(attackerAfter, 0, static_cast<int>(a->strength));
    const int defenderLost = d->strength - std::clamp(defenderAfter, 0, static_cast<int>(d->strength));
    a->strength = U8(a->strength - attackerLost);
    d->strength = U8(d->strength - defenderLost);

    // Experience; a truck's level byte is its cargo.
    if (a->Kind() == ObjectKind::Unit && a->type != kTypeTruck)
        RaiseLevel(static_cast<Unit&>(*a), (defenderLost > 0 ? 1 : 0) + (d->strength == 0 ? 1 : 0));
    // Bases, being units of structure type, are skipped here. Every other defending unit gains 1,
    // except trucks and porcupines, which are set to 0.
    if (d->Kind() == ObjectKind::Unit && d->type > kLastStructure) {
        auto& du = static_cast<Unit&>(*d);
        if (du.type == kTypeTruck || du.type == kTypePorcupine)
            du.level = 0;
        else
            RaiseLevel(du, 1);
    }

    // Passengers suffer with their transport.
    auto cut = [&](GameObject& transport, bool defending) {
        if (transport.Kind() != ObjectKind::Unit || !IsTransport(transport.type))
            return;
        // Passengers stronger than the transport are cut to its strength. A fresh list is then
        // taken so that removing passengers at 0 does not disturb the first pass.
        for (Unit* p : PassengersOf(doc, transport.id)) {
            if (p->strength <= transport.strength)
                continue;
            p->strength = transport.strength;
            fx.passengersHit.push_back({transport.type, p->type, p->owner, defending});
        }
        for (Unit* p : PassengersOf(doc, transport.id))
            if (p->strength == 0)
                doc.RemoveObject(p);
    };
    if (attackerLost > 0)
        cut(*a, false);
    if (defenderLost > 0)
        cut(*d, true);

    if (a->strength == 0) {
        fx.attackerDestroyed = true;
        doc.RemoveObject(a);
    }
    // Structures are never removed here. A city reduced to 0 loses its fort and returns to
    // strength 8, while other structures keep their new strength.
    if (d->type <= kLastStructure) {
        if (d->Kind() == ObjectKind::City) {
            auto& city = static_cast<City&>(*d);
            fx.fortLeft = city.strength;
            if (city.strength == 0) {
                // The fort is gone; the city itself stands, open to infantry.
                city.cityFlags &= static_cast<std::uint8_t>(~kCityFort);
                doc.ObjectChanged(city);
                city.strength = 8;
                fx.fortBroken = true;
            }
        }
    } else if (d->strength == 0) {
        fx.defenderDestroyed = true;
        doc.RemoveObject(d);
        // Uses the saved owner and cell, since d is gone. The cell counts as taken only if nothing
        // else of that owner stands there.
        fx.cellTaken = true;
        for (const auto& o : doc.objects)
            if (o.owner == defenderOwner && o.x == dx && o.y == dy)
                fx.cellTaken = false;
    }
    return fx;
}

} // namespace corvane
