// Everything the server holds of one online game: the settings, the authoritative document, and what it
// remembers of each seat between the calls (the ids it renumbered, the last step that may be taken back,
// cells won in a fight, the research it delivered). The snapshot stores all of it.
#pragma once

#include "game/model/corvane95_doc.h"
#include "server/game/new_game_options.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace corvane {

// A unit's place before its last step, which "UNDOMOVE" may restore.
struct UndoMemory {
    std::uint16_t unitId = 0;
    std::uint8_t x = 0, y = 0, moves = 0;
    std::uint16_t carrier = 0;
    bool operator==(const UndoMemory&) const = default;
};

// A cell a seat took by conquest or a fight, which its unit may then enter without paying: the attacker
// of a fight, or (unitId 0) any own unit next to the cell after an invasion, a capture or a kill.
struct Advance {
    std::uint16_t unitId = 0;
    std::uint8_t x = 0, y = 0;
    bool operator==(const Advance&) const = default;
};

// A university's research completed at the seat's turn start: a delivery the client reports with
// "UNIVERSITY", or research beyond the game's limit that only ends.
struct ResearchMemory {
    std::uint16_t cityId = 0;
    bool delivered = false;
    std::uint8_t type = 0;
    std::int8_t firstCategory = -1;
    std::uint16_t firstId = 0;
    std::int8_t secondCategory = -1;
    std::int32_t secondId = -1;
    bool operator==(const ResearchMemory&) const = default;
};

struct SeatMemory {
    bool endedTurn = false;
    // Ids of new objects the seat's client chose that the server gave other numbers (client -> server),
    // until the seat fetches the game again.
    std::map<std::uint16_t, std::uint16_t> ids;
    std::optional<UndoMemory> undo;
    std::vector<Advance> advances;
    std::vector<ResearchMemory> research;
    bool operator==(const SeatMemory&) const = default;
};

struct ServerGameState {
    NewGameOptions options;
    CCorvane95Doc doc;
    std::array<SeatMemory, kPlayerSlots> seats;
    int winner = -1;
};

// A client's object id as the server numbers it (0 for none or out of range).
std::uint16_t ServerId(const ServerGameState& state, int slot, std::int64_t clientId);
GameObject* FindFor(const ServerGameState& state, int slot, std::int64_t clientId);
// The id a new object of the seat gets: the client's when no object has it, else the next free one,
// which the seat's later commands and records are translated to. None for id 0 or when no id is left.
std::optional<std::uint16_t> TakeNewId(ServerGameState& state, int slot, std::int64_t clientId);
// lastObjectId as a client reading the game computes it (the highest id, at least 1), so the objects the
// server's copy of a turn start creates get the ids the client's gives them.
void AlignLastObjectId(CCorvane95Doc& doc);
// The list in the order a client that reads the game has it: reading stores the objects front first.
void ReverseObjectList(CCorvane95Doc& doc);

} // namespace corvane
