// Computer players in a game at this computer: when a person's turn ends, every computer seat the
// rotation reaches next plays its whole turn and ends it, until a person's turn begins or the game is
// over. The client runs this behind the hand-over curtain; the rules reach the people's war reports and
// mail as they would from a person's turn.
#pragma once

#include "game/ai/ai_level.h"
#include "game/model/player_record.h"
#include "game/play/local_turn.h"
#include "game/play/play_session.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace corvane {

// A seat's level as its player record keeps it (PlayerRecord::ComputerLevel): none for a person.
std::optional<AiLevel> ComputerLevelOf(const PlayerRecord& record);
std::uint8_t StoredComputerLevel(AiLevel level);

// Plays the computer seats that follow `outcome` (the end of a person's turn, or the first hand-over of
// a new game) and returns what the person whose turn now begins is to be shown: the last turn start's
// outcome, with the players wiped out and the days passed on the way. `progress` hears of each computer
// seat as it starts (done false) and once it has played (done true): the client's progress.
TurnOutcome PlayComputerSeats(PlaySession& ctx, TurnOutcome outcome, std::uint32_t seed,
                              const std::function<void(int player, bool done)>& progress = {});

} // namespace corvane
