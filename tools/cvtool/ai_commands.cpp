// cvtool ai ...: a computer player's turn in a saved game, and tournaments of computer players.
#include "command_registry.h"
#include "data_dir.h"
#include "printing_user.h"

#include "game/ai/ai_match.h"
#include "game/ai/computer_player.h"
#include "game/formats/game_stream.h"
#include "game/play/hotseat_reports.h"

#include <exception>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

namespace cvtool {
namespace {

using namespace corvane;

// Splits on commas and drops empty pieces, so "a,,b," gives a and b.
std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> items;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty())
            items.push_back(item);
    return items;
}

// An unknown name becomes a usage error that lists the valid names.
AiLevel LevelOption(const std::string& name) {
    const auto level = ParseAiLevel(name);
    if (!level)
        throw UsageError("unknown level '" + name + "' (" + AiLevelNames() + ")");
    return *level;
}

// Loads the game for the seat, then has the computer play one turn offline. Reports go to the
// hot-seat files, and every question is answered yes. The game is saved afterwards.
int AiTurn(Args& args) {
    const int player = args.IntOption("player", -1, 0, kPlayerSlots - 1);
    if (player < 0)
        throw UsageError("--player N is required");
    const auto levelName = args.Option("level");
    if (!levelName)
        throw UsageError("--level L is required (" + AiLevelNames() + ")");
    const AiLevel level = LevelOption(*levelName);
    const int seed = args.IntOption("seed", 1, 0, 0x7FFFFFFF);
    const auto out = args.Option("out");
    const std::string dataDir = DataDirectory(args);
    const auto files = args.Positional(1);

    CCorvane95Doc doc;
    LoadGameForSeat(doc, files[0], dataDir, player);
    SeededRandom random(static_cast<std::uint32_t>(seed));
    SystemClock clock;
    PrintingUser user(std::cerr, true);
    OfflineLink offline;
    HotSeatReportPort reports(doc, clock, files[0]);
    doc.localPlayer = static_cast<std::uint8_t>(player);
    PlaySession ctx(doc, {user, offline, reports}, random, clock);
    std::vector<std::string> lines;
    // The same seed drives both the fights' random draws and the player's own choices.
    const AiTurnReport report = ComputerPlayer(level, static_cast<std::uint32_t>(seed)).PlayTurn(ctx, &lines);
    for (const auto& line : lines)
        std::cout << line << "\n";
    std::cout << "actions " << report.actions << ", refused " << report.refusals << "\n";
    // Without --out, the input file itself is overwritten.
    SaveGameFile(doc, out.value_or(files[0]));
    return 0;
}

int AiTournament(Args& args) {
    const int games = args.IntOption("games", 10, 1, 100000);
    const auto maps = args.Option("maps");
    const auto levelList = args.Option("levels");
    if (!maps || !levelList)
        throw UsageError("--maps A.Map,B.Map and --levels L1,L2,... are required");
    const int seed = args.IntOption("seed", 1, 0, 0x7FFFFFFF);
    const int maxTurns = args.IntOption("max-turns", 150, 1, kMaxMatchTurns);
    const bool quiet = args.Flag("quiet");
    const std::string dataDir = DataDirectory(args);
    args.Positional(0);
    const auto mapNames = SplitList(*maps);
    std::vector<AiLevel> levels;
    for (const auto& name : SplitList(*levelList))
        levels.push_back(LevelOption(name));
    if (mapNames.empty())
        throw UsageError("--maps names no map");
    if (levels.size() < 2 || levels.size() > kPlayerSlots)
        throw UsageError("--levels takes 2 to 10 levels");

    struct Tally {
        int seats = 0, wins = 0, byScore = 0, turns = 0, refusals = 0;
        double seconds = 0;
    };
    // A level named twice shares one tally. The map prints the summary in AiLevel order.
    std::map<AiLevel, Tally> tally;
    long rounds = 0;
    for (int g = 0; g < games; ++g) {
        // Every level takes every seat in turn, so nobody keeps the first move.
        std::vector<AiLevel> seats(levels.size());
        // Rotates the seat order by g. With levels A, B, C, game 0 seats A, B, C and game 1 seats
        // B, C, A.
        for (std::size_t i = 0; i < levels.size(); ++i)
            seats[i] = levels[(i + static_cast<std::size_t>(g)) % levels.size()];
        // Maps cycle the same way: game g plays map g mod the number of maps.
        const std::string& map = mapNames[static_cast<std::size_t>(g) % mapNames.size()];
        // A thread of its own per game: the route search keeps tables per thread, and a game replayed
        // alone (the same seed on a fresh thread) must go the same way as here.
        MatchResult r;
        std::exception_ptr failure;
        // The lambda captures by reference, which is sound only because join comes before r or
        // failure is read. A failure inside the thread is carried out through exception_ptr and
        // rethrown here, which ends the tournament.
        std::thread([&] {
            try {
                // Game g is seeded seed + g: with seed 1, game index 4 gets seed 5.
                AiMatch match({map, dataDir, seats, static_cast<std::uint32_t>(seed + g), maxTurns});
                r = match.Run();
            } catch (...) {
                failure = std::current_exception();
            }
        }).join();
        if (failure)
            std::rethrow_exception(failure);
        rounds += r.rounds;
        for (std::size_t i = 0; i < r.seats.size(); ++i) {
            Tally& t = tally[r.seats[i].level];
            ++t.seats;
            t.turns += r.seats[i].turns;
            t.seconds += r.seats[i].turnSeconds;
            t.refusals += r.seats[i].refusals;
        }
        // r.winner indexes r.seats. The winner's level counts a win, and r.byScore marks whether
        // that win came by score.
        const SeatResult& winner = r.seats[static_cast<std::size_t>(r.winner)];
        ++tally[winner.level].wins;
        tally[winner.level].byScore += r.byScore;
        if (!quiet) {
            std::cout << "game " << g + 1 << " " << map << ":";
            for (std::size_t i = 0; i < r.seats.size(); ++i)
                std::cout << " " << AiLevelName(r.seats[i].level) << " " << r.seats[i].score
                          << (r.seats[i].dead ? " (dead)" : "");
            std::cout << " -> " << AiLevelName(winner.level) << " wins "
                      << (r.byScore ? "by score" : "by conquest") << " after " << r.rounds << " turns\n";
        }
    }
    // The average is total rounds over games: games of 40, 50 and 60 turns average 50.0.
    std::cout << "games " << games << ", average length " << std::fixed << std::setprecision(1)
              << double(rounds) / games << " turns\n";
    // Milliseconds per turn is 1000 × seconds / turns, and 0 for a level with no turns, which
    // avoids dividing by zero. Fixed format set above still applies, now to two decimals.
    for (const auto& [level, t] : tally)
        std::cout << AiLevelName(level) << ": wins " << t.wins << " of " << games << " (" << t.byScore
                  << " by score), " << std::setprecision(2) << (t.turns ? 1000.0 * t.seconds / t.turns : 0.0)
                  << " ms per turn, refused " << t.refusals << "\n";
    return 0;
}

// Registers both subcommands under "ai", each with its usage line, help text and handler.
const Registration registration({
    {{"ai", "turn"},
     "GAME.Sav --player N --level L [--seed S] [--out OUT.Sav] [--data DIR]",
     "Lets a computer player of level L (Zufall, Leicht, Mittel or Schwer) play player N's turn in a\n"
     "saved game, as 'cvtool act' plays a person's: the player is marked automated (status bit 0x80)\n"
     "and every move goes through the same rules as a person's. Prints the action lines it played\n"
     "(refused ones marked '# refused'), then 'actions N, refused M'. Stores the game in place or in\n"
     "OUT.Sav. --seed (default 1) seeds the fights and the player's choices: the same seed plays the\n"
     "same turn. The turn is not ended ('cvtool local endturn' does that).",
     AiTurn},
    {{"ai", "tournament"},
     "--maps A.Map,B.Map --levels L1,L2,... [--games N] [--seed S] [--max-turns T] [--quiet] [--data DIR]",
     "Plays N games (default 10) of computer players alone, one seat per level named (2 to 10; the\n"
     "seats rotate from game to game, the maps too). A game ends when one player is left; the rules\n"
     "know no other end, so after T turns (default 150, at most 250) the highest score wins: 50 a city,\n"
     "1 per 100 inhabitants, 30 a mine, a tenth of the dollars in units and in the treasury. Game g\n"
     "is seeded S + g (default S 1). Prints one line per game (unless --quiet), then the average length\n"
     "in turns and, per level, its wins, how many of them by score, the time per computer turn and\n"
     "the actions the rules refused (0 for a sound player).",
     AiTournament},
});

} // namespace
} // namespace cvtool
