// The snapshot of a server game: its settings, the seats' memories and the game stream, in one versioned
// byte block that continues the game exactly where it was.
#pragma once

#include "server/game/server_game_state.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvane {

std::vector<std::uint8_t> WriteSnapshot(ServerGameState& state);
// Fills a fresh state (its document's name lists already loaded). Throws FormatError on damage: a
// snapshot is read whole or not at all.
void ReadSnapshot(ServerGameState& state, std::span<const std::uint8_t> bytes);
// Whether every object stands on the battlefield and belongs to a player slot; the rules count on it.
void CheckObjectsInside(const CCorvane95Doc& doc); // throws FormatError

} // namespace corvane
