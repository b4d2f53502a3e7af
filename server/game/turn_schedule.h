// When a game's next turn is due, and the text "NEXTTURN" answers with the time until then. Pure
// functions of the settings and the times given; all times are seconds since 1970, UTC.
#pragma once

#include "server/game/new_game_options.h"

#include <cstdint>
#include <string>

namespace corvane {

// A classic game turns every `hours`; a quick game at the latest `hours` after the turn began (earlier
// when everybody has ended, which the caller sees). "No turns at weekends" moves a time on a Saturday or
// Sunday to the Monday 00:00 after it, "weekends only" a weekday's to the Saturday 00:00 after it.
std::int64_t NextTurnDue(const NewGameOptions& options, std::int64_t turnStarted);

// "3 Stunden und 12 Minuten", "1 Stunde", "45 Minuten" (UTF-8): whole minutes, rounded up, so time that
// is left never reads as none; nothing left reads "0 Minuten".
std::string TimeUntilText(std::int64_t seconds);

} // namespace corvane
