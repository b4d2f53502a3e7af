// One online game as the server holds it: the authoritative copy, the seats of its players, what their
// clients send checked with the rules and applied, the game each receives, and the turns. No sockets,
// no storage, no clock: everything that changes the game is a call with its arguments (the time
// included), so a journal of the calls replayed on the last snapshot reaches the same game, byte for byte.
#pragma once

#include "game/model/corvane95_doc.h"
#include "server/game/apply_result.h"
#include "server/game/new_game_options.h"
#include "server/game/server_game_state.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class AuthoritativeGame {
public:
    // A new server game on a battlefield file; dataDir holds UnitNames.txt, CityNames.txt and the other
    // name files. Sets the game-from-server option bit, the minimum players byte, the technology limits
    // and the other option bits of the settings; no players yet. Throws RequestRefused for settings out
    // of range or a battlefield with fewer places than the game needs, the map file's FileAccessError or
    // FormatError, and MissingDataFileError.
    static std::unique_ptr<AuthoritativeGame> Create(const NewGameOptions& options,
                                                     const std::string& mapPath, const std::string& dataDir,
                                                     std::uint32_t now, std::uint32_t seed);
    // A game stream (a saved game) taken over as a server game with these settings, its players and
    // objects as they are. Throws FormatError for a damaged stream or objects off its battlefield.
    static std::unique_ptr<AuthoritativeGame> Adopt(const NewGameOptions& options,
                                                    std::span<const std::uint8_t> gameStream,
                                                    const std::string& dataDir);
    // Everything needed to continue exactly: the game stream plus the server's own state (ended turns,
    // id translations, ...), versioned. Restore throws FormatError on damage.
    std::vector<std::uint8_t> Snapshot();
    static std::unique_ptr<AuthoritativeGame> Restore(std::span<const std::uint8_t> snapshot,
                                                      const std::string& dataDir);

    // The player reset in the next slot; the slot the alias already has; -1 when the game is full or
    // over. The alias is Windows-1252, as the game stores names (1 to 19 bytes, no control characters;
    // RequestRefused otherwise).
    int Join(const std::string& alias, std::uint32_t now);
    int SlotOf(std::string_view alias) const; // -1 when not in the game
    // Two players of one team in an alliance game, allies from the start (the lead pairs them as the
    // teams fill). Nothing happens for a slot that is no player, or for a player and himself.
    void SetAllied(int a, int b);

    // The whole game as that player receives it on "GETGAME" (localPlayer = slot): the state before his
    // turn start. Then the server's copy runs the same turn start the client runs on it (the economy at
    // the first fetch of a turn), so the records the client sends agree, and the seat's id translations
    // end. It changes the game: the journal holds it like any other call. Throws std::out_of_range for a
    // slot that is no player.
    std::vector<std::uint8_t> StreamFor(int slot);
    // Every text command of the catalogue and "UPDGRND". "BUYRADAR" expects "OK" as the reply when
    // applied; "KILL" is also Kill (without its reply here).
    ApplyResult ApplyLine(int slot, std::string_view line);
    // A whole "UPDUNIT..." record as it came.
    ApplyResult ApplyRecord(int slot, std::span<const std::uint8_t> record);
    // "KILL " + name: the reply lines (UTF-8, without "[END]"), whether or not it was applied.
    std::vector<std::string> Kill(int slot, std::string_view victimName, ApplyResult& result);
    ApplyResult Win(int slot); // "IWIN"
    void EndTurn(int slot);    // "NEXTTURN"
    bool HasEndedTurn(int slot) const;
    // The quick game's condition: every living player who has not capitulated ended his turn (and the
    // game has a player).
    bool EveryLivingPlayerEnded() const;
    // The next turn: turnNumber (kept at 255 once there, the players' last turns moved down instead, so
    // the economy still counts the turns) and turnTime advance, the ended turns are cleared.
    void StartNextTurn(std::uint32_t now);
    bool Finished() const;
    int Winner() const; // -1 before the end

    const CCorvane95Doc& Doc() const { return state_.doc; }
    const NewGameOptions& Options() const { return state_.options; }

private:
    AuthoritativeGame() = default;
    ServerGameState state_;
};

} // namespace corvane
