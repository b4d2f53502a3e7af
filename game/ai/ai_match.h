// A game of computer players alone, from the new game to its end: the rotation of a local game with a
// computer player at every seat. The rules end a game only when one player is left; a match also stops
// at a turn limit and then names the winner by score (Score below). Tournaments, tests and the benchmark
// run matches.
#pragma once

#include "base/clock.h"
#include "base/random_source.h"
#include "game/ai/computer_player.h"
#include "game/model/corvane95_doc.h"
#include "game/play/play_session.h"
#include "game/play/user_port.h"
#include "game/play/war_report.h"

#include <string>
#include <vector>

namespace corvane {

// The turn numbers a game can count to (the turn counter is a byte).
inline constexpr int kMaxMatchTurns = 250;

struct MatchSetup {
    std::string mapPath;         // a map file; a bare name is looked for in dataDirectory first
    std::string dataDirectory;   // the name files (and the maps)
    std::vector<AiLevel> levels; // one seat each, in turn order (2 to 10)
    std::uint32_t seed = 1;      // the game's random draws and every computer player's choices
    int maxTurns = 150;          // rounds before the score decides (at most kMaxMatchTurns)
};

struct SeatResult {
    AiLevel level{};
    int score = 0;
    int turns = 0;          // turns the seat played
    double turnSeconds = 0; // time its computer player took over all of them
    int actions = 0;
    int refusals = 0;
    bool dead = false;
};

struct MatchResult {
    int winner = -1;      // the seat that won
    bool byScore = false; // the turn limit ended the game
    int rounds = 0;       // the turn number at the end
    std::vector<SeatResult> seats;
};

// Everything a player owns, weighed: 50 a city, 1 per 100 inhabitants, 30 a mine, a tenth of the units'
// and of the money's dollars. 0 for a dead player.
int Score(const CCorvane95Doc& doc, int player);

// Counts what reaches the person's side; a game of computer players must reach nobody.
class CountingUserPort final : public UserPort {
public:
    void ShowMessage(int, const std::vector<std::string>&) override { ++reached; }
    void ShowText(const std::string&) override { ++reached; }
    bool Ask(int, const std::vector<std::string>&) override {
        ++reached;
        return false;
    }
    void ShowStatus(int, const std::vector<std::string>&) override { ++reached; }
    void ShowStatusText(const std::string&) override { ++reached; }
    void PlaySound(const std::string&) override { ++reached; }
    void OpenDialog(const DialogRequest&) override { ++reached; }
    void ShowCombat(const CombatReport&) override { ++reached; }
    int reached = 0;
};

class AiMatch {
public:
    // Creates the game on the map and starts the first turn; every seat is marked automated.
    explicit AiMatch(const MatchSetup& setup);
    AiMatch(const AiMatch&) = delete;
    AiMatch& operator=(const AiMatch&) = delete;

    // Plays the current seat's turn and hands over; false once the game is over.
    bool PlayTurn();
    bool Over() const;
    MatchResult Run();
    MatchResult Result() const;

    CCorvane95Doc doc;
    CountingUserPort user;

private:
    MatchSetup setup_;
    SeededRandom random_;
    FixedClock clock_;
    OfflineLink offline_;
    SilentReportPort reports_;
    PlaySession ctx_;
    std::vector<ComputerPlayer> players_;
    std::vector<SeatResult> seats_;
};

} // namespace corvane
