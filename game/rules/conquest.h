// Taking what an enemy holds, as checks and changes of the game: killing a player by taking his base,
// invading a city (with the technology its university holds), capturing a mine, taking over an ally's.
#pragma once

#include "game/rules/rule_support.h"

namespace corvane {

// Infantry of the player within reach of the base of another player who is no ally; a person may not
// kill before turn 4.
Verdict CheckKillPlayer(const CCorvane95Doc& doc, int player, const GameObject& base);
// The victim is dead with $25 left; everything he owned passes to the killer. Returns the loot.
int ApplyKillPlayer(CCorvane95Doc& doc, int killer, int victim);

// Infantry of the player within reach of another player's city without a fort, the player no ally.
Verdict CheckInvadeCity(const CCorvane95Doc& doc, int player, const City& city);
struct Invasion {
    int money = 0;       // the city's income, paid to the invader
    int stolenType = -1; // the unit type taken from the city's university, -1 for none
};
Invasion ApplyInvadeCity(CCorvane95Doc& doc, int player, City& city);

// Infantry of the player within reach of another player's mine, the player no ally.
Verdict CheckCaptureMine(const CCorvane95Doc& doc, int player, const Mine& mine);
void ApplyCaptureMine(CCorvane95Doc& doc, int player, Mine& mine);

// A unit of the player next to an ally's city (whatever of his stands in it) or mine; his units and
// base are not taken.
Verdict CheckTakeOverFromAlly(const CCorvane95Doc& doc, int player, const GameObject& target);
// The city on the target's cell, or else the mine, passes to the player (a city without its university
// when the game says so). Returns what was taken.
GameObject& ApplyTakeOverFromAlly(CCorvane95Doc& doc, int player, GameObject& target);

} // namespace corvane
