// Peace offers, answers and acknowledgements, and the declarations of war and rebellion, as checks and
// changes of the game.
#pragma once

#include "game/model/game_options.h"
#include "game/rules/rule_support.h"

namespace corvane {

inline constexpr std::uint8_t kGameOptionNoPeace = game_options::kNoPeace;

// An offer needs a living opponent with a base toward whom the player is neutral or at war, an amount
// of $0 to $100, and a game that allows treaties.
Verdict CheckOfferPeace(const CCorvane95Doc& doc, int player, int target, int amount);
void ApplyOfferPeace(CCorvane95Doc& doc, int player, int target, int amount);
// Answers to the offer that player t holds toward the player.
Verdict CheckAnswerPeace(const CCorvane95Doc& doc, int player, int target);
void ApplyAcceptPeace(CCorvane95Doc& doc, int player, int target);
void ApplyRejectPeace(CCorvane95Doc& doc, int player, int target);
// Whether player t changed a relation that the player has yet to take note of.
Verdict CheckAcknowledge(const CCorvane95Doc& doc, int player, int target);
// Takes note of a relation that player t changed; false (and nothing changed) when there is nothing to
// note.
bool ApplyAcknowledge(CCorvane95Doc& doc, int player, int target);
// A declaration toward another player of the game: war declared (5) or rebellion (7).
Verdict CheckDeclareWar(const CCorvane95Doc& doc, int player, int target, Relation relation);
// The player's relation toward t becomes the declaration, with the amount (0 to 255) it names.
void ApplyDeclareWar(CCorvane95Doc& doc, int player, int target, Relation relation, int amount);

} // namespace corvane
