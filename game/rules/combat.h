// A fight between an attacker and a defender: position bonuses, support, the random attack and
// counter-attack, the new strengths and experience, and what the fight does to transports' passengers.
// The computation and the state change are apart, so the server applies "ATTACK" with the same code.
#pragma once

#include "base/random_source.h"
#include "game/rules/combat_report.h"
#include "game/rules/rule_support.h"

#include <cstdint>
#include <vector>

namespace corvane {

// 50 on its owner's fortified city, 25 on any other own structure, else 0.
int PositionBonus(const CCorvane95Doc& doc, const GameObject& o);
// 10 for every object of the attacker's owner within one cell of the defender, at most 200.
int SupportBonus(const CCorvane95Doc& doc, const GameObject& attacker, const GameObject& defender);
// The defender of a cell among the owner's objects there: carried units other than Patriots are left
// out; a unit before a structure, then the higher defence, then the higher ground attack.
GameObject* ChooseDefender(const CCorvane95Doc& doc, int owner, int x, int y);
// Whether ChooseDefender may pick this object for its cell: it may defend, and nothing of its owner there
// defends better (among equals the list's order decides, and lists are ordered differently at each end).
bool IsChosenDefender(const CCorvane95Doc& doc, const GameObject& candidate);

// The fight's numbers, drawing the attack's and then the counter-attack's random part.
CombatReport ComputeCombat(const CCorvane95Doc& doc, const GameObject& attacker, const GameObject& defender,
                           RandomSource& random);

// What applying a fight changed, for the reports and messages of the caller.
struct CombatEffects {
    bool attackerDestroyed = false;
    bool defenderDestroyed = false;
    bool fortBroken = false;
    int fortLeft = 0; // a city defender's strength after the fight
    struct Passenger {
        int transportType, passengerType, owner;
        bool defending;
    };
    std::vector<Passenger> passengersHit; // passengers cut to their transport's strength
    bool cellTaken = false;               // nothing of the defender's owner is left on the cell
};

// New strengths and levels, passengers cut, the destroyed removed, a fort at 0 broken. The objects are
// given by id because the fight may remove them.
CombatEffects ApplyCombat(CCorvane95Doc& doc, std::uint16_t attackerId, std::uint16_t defenderId,
                          int attackerAfter, int defenderAfter);

} // namespace corvane
