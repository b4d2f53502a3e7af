// Conquest as the local player makes it: the check, the change of the game, and the messages, sounds,
// reports and commands or records that tell everyone.
#pragma once

#include "game/play/play_session.h"
#include "game/rules/conquest.h"

namespace corvane {

// Runs when infantry attacks an unfortified structure; each returns true (the cell is taken) or false.
bool KillPlayer(PlaySession& ctx, Unit& base);
bool InvadeCity(PlaySession& ctx, City& city);
bool CaptureMine(PlaySession& ctx, Mine& mine);
// An adjacent ally's city or mine passes to the player; his units and base refuse.
bool TakeOverFromAlly(PlaySession& ctx, GameObject& target);

} // namespace corvane
