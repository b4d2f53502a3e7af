// A computer player: plays one whole turn of its seat through the play session, with the actions a
// person's keys and clicks would make. It marks its player as automated (status bit 0x80), so the rules
// ask it nothing and tell it nothing. All its own choices come from a generator seeded by its seed, the
// player and the turn, so a game of computer players plays the same way again from the same seeds.
#pragma once

#include "game/ai/ai_level.h"
#include "game/play/play_session.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

struct AiTurnReport {
    int actions = 0;  // action lines played
    int refusals = 0; // of them, refused by a rule (a sound player makes none)
};

class ComputerPlayer {
public:
    ComputerPlayer(AiLevel level, std::uint32_t seed) : level_(level), seed_(seed) {}

    AiLevel Level() const { return level_; }
    // Plays the session's local player's turn, which has started (its turn start ran). With a log, the
    // action lines played are appended to it.
    AiTurnReport PlayTurn(PlaySession& ctx, std::vector<std::string>* log = nullptr) const;

private:
    AiLevel level_;
    std::uint32_t seed_;
};

// The generator of one turn's choices: the same seed, player and turn give the same numbers.
std::uint32_t TurnSeed(std::uint32_t seed, int player, int turn);

} // namespace corvane
