// The checks the server runs on what a seat's client sent, before anything of it is applied: text
// commands (referee_lines.cpp, conquest_lines.cpp), object records (record_checks.cpp), the kill and the
// win. Each refuses with a short English reason for the log and leaves the game as it was.
#pragma once

#include "game/rules/attack.h"
#include "game/rules/rule_support.h"
#include "protocol/command_catalogue.h"
#include "server/game/apply_result.h"
#include "server/game/server_game_state.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::referee {

inline ApplyResult Accepted() {
    return {true, {}};
}
inline ApplyResult Refused(std::string why) {
    return {false, std::move(why)};
}
// A check of the rules said no; the reason names its string id when it has one.
ApplyResult RefusedBy(std::string_view what, const Verdict& verdict);

// Whether the seat may send anything at all: a player of the game, alive, the game not over.
std::optional<ApplyResult> SeatRefusal(const ServerGameState& state, int slot);
bool OnMap(const CCorvane95Map& map, std::int64_t x, std::int64_t y);
bool InRange(std::int64_t v, std::int64_t lowest, std::int64_t highest);
// The seat's own unit of a type standing on a cell (any cell when x is negative); null when none.
Unit* OwnUnitOfType(const CCorvane95Doc& doc, int slot, int type, int x = -1, int y = -1);
// Whether some infantry of the seat could make this attack on the target and the rules would have it
// become the given kind (taking the city, the mine or the base).
bool InfantryPlans(const CCorvane95Doc& doc, int slot, const GameObject& target, AttackKind kind);
// The seat took the target's cell: a unit of its (the attacker, or any own neighbour) may move in free.
void GrantAdvance(ServerGameState& state, int slot, std::uint16_t unitId, int x, int y);

ApplyResult TakeLine(ServerGameState& state, int slot, std::string_view line);
ApplyResult TakeRecord(ServerGameState& state, int slot, std::span<const std::uint8_t> record);

// The commands of fights and conquest (conquest_lines.cpp).
ApplyResult Attack(ServerGameState& state, int slot, const CommandValues& c);
ApplyResult Invade(ServerGameState& state, int slot, const CommandValues& c);
ApplyResult DeclareWar(ServerGameState& state, int slot, const CommandValues& c);
std::vector<std::string> Kill(ServerGameState& state, int slot, std::string_view victimName,
                              ApplyResult& result);
ApplyResult Win(ServerGameState& state, int slot);
// Whether the end-of-game rule applies at all: more than one player, an alliance game with all its
// places taken, any other game with its minimum of players.
bool EndOfGameRuleApplies(const CCorvane95Doc& doc);

} // namespace corvane::referee
