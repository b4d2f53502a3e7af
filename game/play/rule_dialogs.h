// What the rules ask the presentation to show besides messages: the dialogs they open and the values
// the attack dialog presents. Plain data, so the rules stay free of any window code.
#pragma once

#include <cstdint>

namespace corvane {

enum class DialogKind : std::uint8_t {
    Base,     // the base window, after the base was founded (objectId: the base)
    CityView, // a city window opened for looking only (a Commando spies; objectId: the city)
    BaseView, // the base window opened for looking only (a Commando spies; objectId: the base)
    Mine,     // the mine window with a truck (objectId: the mine, otherId: the truck)
    NewUnit,  // research finished: the new unit (objectId: the unit, otherId: the city, unitType)
    Dead,     // a player was wiped out: "Dead.pic" (unitType: the player's slot)
    Victory,  // the game is won: "Fin.pic" with the music "Victory.mds" (unitType: the winner's slot)
};

struct DialogRequest {
    DialogKind kind;
    std::uint16_t objectId = 0;
    std::uint16_t otherId = 0;
    int unitType = 0;
};

// One fight as the attack dialog shows it; computed before anything changes.
struct CombatReport {
    std::uint16_t attackerId = 0;
    std::uint16_t defenderId = 0;
    int attackerType = 0;
    int defenderType = 0;
    int attackerLevel = 0;
    int defenderLevel = 0;
    int attack = 0;          // the attacker's effective attack E ("Angriff")
    int attackerDefence = 0; // the attacker's defence value ("Verteidigung")
    int counter = 0;         // the defender's counter-attack B ("Angriff"), 0 when it cannot answer
    int defenderDefence = 0; // the defender's defence value ("Verteidigung")
    int attackerBonus = 0;   // "Standort Bonus" in percent
    int defenderBonus = 0;
    int support = 0;        // "Umzingelungseffekt" in percent
    int attackerBefore = 0; // strengths before and after the fight
    int attackerAfter = 0;
    int defenderBefore = 0;
    int defenderAfter = 0;
};

} // namespace corvane
