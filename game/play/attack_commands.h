// Attacks as a person or computer player makes them: declarations asked for, the attack checked, the
// fight drawn and shown, the game changed, and the sounds, messages, reports and commands that follow;
// attack mode.
#pragma once

#include "game/play/play_session.h"
#include "game/rules/attack.h"

namespace corvane {

// The local player's unit attacks a target object; true when the attacker may move into its cell.
bool Attack(PlaySession& ctx, Unit& attacker, GameObject& target);

// The fight as the client runs it: computed with the session's random, shown to an interactive player
// and reported with "ATTACK"; the game is not yet changed.
CombatReport ResolveCombat(PlaySession& ctx, Unit& attacker, GameObject& defender, bool interactive);

// Attack mode ("Angriff"): the selected unit becomes the attack source; again leaves the mode.
bool ToggleAttackMode(PlaySession& ctx);
// Enter in attack mode on a cell: attacks what stands there (offering the next unit of the same type
// while the cell holds), or blows up a road or farm.
bool AttackCell(PlaySession& ctx, int x, int y);

} // namespace corvane
