// One fight's numbers, as the rules compute them and the attack dialog shows them: plain data, so the
// presentation and the server read the same values the rules drew.
#pragma once

#include <cstdint>

namespace corvane {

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
