// Attacking, as checks and changes of the game: the declarations an attack needs first, who may attack
// what, what an attack becomes (conquest, the Nuclear, spying, a hidden Porcupine or a fight) and the
// change a drawn fight, a hidden Porcupine or a Nuclear makes.
#pragma once

#include "game/rules/combat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// The price of breaking a peace treaty by the cities both sides hold; 0 means a rebellion instead.
int TreatyBreakPrice(const CCorvane95Doc& doc, int player, int target);

// What attacking player t's objects declares first: breaking a treaty (for its price), a rebellion
// against a far bigger empire, war on a neutral player or on one who offered peace; or nothing.
enum class Declaration : std::uint8_t { None, BreakTreaty, Rebellion, War };
Declaration DeclarationBeforeAttack(const CCorvane95Doc& doc, int player, int target);
// Breaking the treaty costs TreatyBreakPrice, under the money rule.
Verdict CheckBreakTreaty(const CCorvane95Doc& doc, int player, int target);
// What a declaration changes besides the declarer's own relation (ApplyDeclareWar): breaking a treaty
// pays its price (taken before the relation changed); war on a neutral player, or on one who offered
// peace, is war on his side at once.
void ApplyDeclarationAftermath(CCorvane95Doc& doc, int player, int target, Declaration declaration,
                               int price);

// Once declared: the player's own unit against an object of another player who is no ally, a unit
// that can attack, a ship over water, within its range, a long-range weapon not at close quarters
// (the last two waived for an automated player), someone to defend the cell, and infantry for a
// structure without a fort.
Verdict CheckAttack(const CCorvane95Doc& doc, int player, const Unit& attacker, const GameObject& target);

// What an allowed attack becomes, and on whom: infantry takes an unfortified structure, the Nuclear
// strikes the target's cell, a Commando next door spies on a city or base there, a Porcupine the
// attacker could not see takes it along; otherwise the defender fights.
enum class AttackKind : std::uint8_t {
    Invade,
    CaptureMine,
    KillPlayer,
    Nuclear,
    Spy,
    HiddenPorcupine,
    Fight
};
struct AttackPlan {
    AttackKind kind;
    GameObject* object; // the defender; the target for the Nuclear; the city or base spied on
};
AttackPlan PlanAttack(const CCorvane95Doc& doc, int player, const Unit& attacker, const GameObject& target);

// The attacker's part of a drawn fight: its moves are spent, and a fallen attacker's strength is 0
// (what its last record says before it is removed).
void SpendAttacker(Unit& attacker, const CombatReport& report);
// A drawn fight applied: the attacker spent, both players' losses counted, then ApplyCombat.
CombatEffects ApplyAttack(CCorvane95Doc& doc, int player, const CombatReport& report);

// A hidden Porcupine and the attacker that ran into it die together, with the attacker's passengers.
void ApplyHiddenPorcupine(CCorvane95Doc& doc, std::uint16_t attackerId, std::uint16_t porcupineId);

// The player's own Nuclear, in a game that allows it, within its range of the cell.
Verdict CheckNuclearStrike(const CCorvane95Doc& doc, int player, const Unit& nuclear, int x, int y);
// Objects a Nuclear strike destroys: every other object within |dx| + |dy| <= 4 of the target cell.
struct NukedObject {
    std::uint16_t id;
    int owner;
    int type;
    ObjectKind kind;
    std::string name; // a city's name
};
std::vector<NukedObject> ApplyNuclearStrike(CCorvane95Doc& doc, std::uint16_t nuclearId, int x, int y);

// The city or base of player t on a cell, for a Commando to look into.
GameObject* SpyTarget(const CCorvane95Doc& doc, int t, int x, int y);

} // namespace corvane
