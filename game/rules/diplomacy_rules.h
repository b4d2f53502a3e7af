// Peace offers, answers and acknowledgements, and the declarations of war and rebellion.
#pragma once

#include "game/play/play_session.h"

namespace corvane {

inline constexpr std::uint8_t kGameOptionNoPeace = 0x40;

// An offer needs a living opponent with a base toward whom the player is neutral or at war, an amount
// of $0 to $100, and a game that allows treaties.
Verdict CheckOfferPeace(const CCorvane95Doc& doc, int player, int target, int amount);
bool OfferPeace(PlaySession& ctx, int target, int amount);
// Answers to the offer that player t holds toward the player.
Verdict CheckAnswerPeace(const CCorvane95Doc& doc, int player, int target);
bool AcceptPeace(PlaySession& ctx, int target);
bool RejectPeace(PlaySession& ctx, int target);
// Takes note of a relation that player t changed; false (and nothing sent) when there is nothing to note.
bool ApplyAcknowledge(CCorvane95Doc& doc, int player, int target);
bool Acknowledge(PlaySession& ctx, int target);
// The turn's diplomacy step: every acknowledgement that is due.
void DiplomacyStep(PlaySession& ctx);
// The player's relation toward t becomes war declared (5) or rebellion (7); "DECLAREWAR" goes out.
void DeclareWar(PlaySession& ctx, int target, Relation relation, int amount);

} // namespace corvane
