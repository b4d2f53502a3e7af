// The turn cycle of a local game: the end of a turn with the hot-seat rotation (one day of game time
// per round, players wiped out on the way), the turn start with its economy and city report, the tips,
// and the end-of-game check with the victory.
#pragma once

#include "game/model/game_options.h"
#include "game/play/play_session.h"
#include "game/rules/turn_economy.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

inline constexpr std::uint32_t kSecondsPerRound = 86400;
// GameOptions bits the turn cycle reads.
inline constexpr std::uint8_t kGameOptionNoVictory = game_options::kNoVictory;
inline constexpr std::uint8_t kGameOptionAlliance = game_options::kAlliance;
inline constexpr std::uint8_t kGameOptionServerGame = game_options::kServerGame;

// One row of the city report window ("Name der Stadt", "Bevölkerung", "Steuersatz", "Nahrung",
// "Einkommen"). Texts are UTF-8, as shown.
struct CityReportRow {
    std::uint16_t cityId = 0;
    std::array<std::string, 5> cells;
    int inhabitants = 0; // population × 10
    int taxRate = 0;
    int food = 0;      // the new stock, negative while starving
    int foodDelta = 0; // new stock minus old
    int income = 0;
    bool ghostTown = false; // the city is removed (not in the preview)
    bool starving = false;
};

struct CityReport {
    bool preview = false; // "Erwartetes Einkommen" (command 32776): nothing was changed
    int turns = 0;        // k: turns since the player's last turn start
    std::string title;    // the preview's title, empty for the turn's report
    std::string caption;  // "Gestern", "%d Züge" or "heute"
    std::vector<CityReportRow> rows;
    int cityIncome = 0; // what the cities earned
    int citySum = 0;    // after the floor of a living player (5, or 25 without a base)
    int mineSum = 0;
    int total = 0; // the dollars paid: turns × (mine sum + city sum); the preview reckons at least one turn
    int starvingCities = 0;
};

// What a turn routine did, for the window that shows it (and for cvtool and the tests).
struct TurnOutcome {
    int previousPlayer = kNoPlayer;
    int player = kNoPlayer;           // whose turn it is now
    int roundsPassed = 0;             // days added to the game time
    bool handOver = false;            // "Kommandant %1, Sie sind jetzt an der Reihe!" was shown
    std::vector<int> wipedOut;        // players found without any object during the rotation
    bool lastOneLeft = false;         // the rotation came back to the same player: "%1, Sie haben GEWONNEN!!"
    bool deadAtStart = false;         // the current player is dead ("Dead.pic" again)
    std::optional<CityReport> report; // the turn economy, when it ran
    bool victory = false;             // "Fin.pic"
    bool closeGame = false;           // a server game without its connection: the window closes
    bool fetchMail = false;           // the mail fetch follows (hot-seat files)
    int routesWalked = 0;             // units that walked on under a standing goto order
};

// The end of the current player's turn and the start of the next one in a game without a connection
// (command 32773). A single player's round passes once his base stands. Messages, sounds and pictures
// go through the document's user port; war-report lines through the context's report port.
TurnOutcome EndLocalTurn(PlaySession& ctx);

// The turn start of the current player (every branch of the end of turn ends here).
void RunTurnStart(PlaySession& ctx, TurnOutcome& outcome);

// The turn economy of the current player over `turns` turns: cities, mines, moves, research, money.
CityReport RunTurnEconomy(PlaySession& ctx, int turns);
// The same report as the next economy would give it, changing nothing (command 32776). The ghost-town
// and starvation messages are shown.
CityReport PreviewIncome(PlaySession& ctx);

// After every turn start, and after a player was killed. True when the victory was shown now.
bool EndOfGameCheck(PlaySession& ctx);
// The slot + 1 of the player whose victory was shown in a local game (kept in the game's setting
// byte E, so a saved game remembers it), 0 for none.
inline int FinishedWinner(const CCorvane95Doc& doc) {
    return doc.settings.byteE;
}

} // namespace corvane
