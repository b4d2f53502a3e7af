// Diplomacy as the person conducts it: offering, accepting and rejecting peace, taking note of what the
// others changed, and declaring war or rebellion.
#pragma once

#include "game/play/play_session.h"
#include "game/rules/diplomacy_rules.h"

namespace corvane {

bool OfferPeace(PlaySession& ctx, int target, int amount);
// Answers to the offer that player t holds toward the local player.
bool AcceptPeace(PlaySession& ctx, int target);
bool RejectPeace(PlaySession& ctx, int target);
// Takes note of a relation that player t changed; false (and nothing sent) when there is nothing to note.
bool Acknowledge(PlaySession& ctx, int target);
// The turn's diplomacy step: every peace offer made to the player is put to him (Yes accepts, No
// rejects; an automated player accepts), then every acknowledgement that is due is made.
void DiplomacyStep(PlaySession& ctx);
// The player's relation toward t becomes war declared (5) or rebellion (7); "DECLAREWAR" goes out.
void DeclareWar(PlaySession& ctx, int target, Relation relation, int amount);

} // namespace corvane
