// Taking what an enemy holds: killing a player by taking his base, invading a city (with the
// technology its university holds), capturing a mine, and taking over an ally's city or mine.
#pragma once

#include "game/play/play_session.h"

namespace corvane {

// The victim is dead with $25 left; everything he owned passes to the killer. Returns the loot.
int ApplyKillPlayer(CCorvane95Doc& doc, int killer, int victim);

struct Invasion {
    int money = 0;       // the city's income, paid to the invader
    int stolenType = -1; // the unit type taken from the city's university, -1 for none
};
Invasion ApplyInvadeCity(CCorvane95Doc& doc, int player, City& city);

// Runs when infantry attacks an unfortified structure; each returns true (the cell is taken) or false.
bool KillPlayer(PlaySession& ctx, Unit& base);
bool InvadeCity(PlaySession& ctx, City& city);
bool CaptureMine(PlaySession& ctx, Mine& mine);
// An adjacent ally's city or mine passes to the player; his units and base refuse.
bool TakeOverFromAlly(PlaySession& ctx, GameObject& target);

} // namespace corvane
