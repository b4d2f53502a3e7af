// Turns on the server's own clock: a classic game's turn starts when it is due and not before, the next
// one is due a turn length later, and a game still waiting for players has no turns.
#include "base/clock.h"
#include "server/server_core.h"
#include "server/server_log.h"
#include "server/storage/sqlite_storage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane::server {
namespace {

TEST(ServerSchedule, AClassicGameStartsItsTurnsOnTheClock) {
    SetLogQuiet(true);
    const auto dir =
        std::filesystem::temp_directory_path() / ("corvanet-schedule-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ServerSettings settings;
    settings.dataDir = dir.string();
    settings.gameDir = CORVANE_GAME_DIR;
    SqliteStorage storage(settings.DatabasePath());
    const std::uint32_t monday = 1797206400; // Monday, 14 December 2026, 00:00 UTC
    FixedClock clock(monday);
    ServerCore core(settings, storage, clock);

    NewGameOptions options = ParseNewGameRequest("Tag,Borelia,4,2,0,None,24,0,0,0,0,0,0,0,0,0,29,35,43");
    auto game = AuthoritativeGame::Create(options, std::string(CORVANE_GAME_DIR) + "/Borelia.Map",
                                          CORVANE_GAME_DIR, monday, 1);
    GameRow row;
    row.name = "Tag";
    row.battlefield = "Borelia";
    row.options = EncodeOptions(options);
    row.maxPlayers = options.Capacity();
    row.id = storage.CreateGame(row, game->Snapshot());
    for (const char* alias : {"Anna", "Bert"}) {
        InTransaction(storage, [&] { core.games.Join(row.id, alias, monday); });
        row.players += 1;
        core.UpdateSchedule(row, options);
        if (row.players == 1) {
            EXPECT_EQ(row.nextDue, 0) << "one player: no turns yet";
        }
    }
    storage.UpdateGame(row);
    EXPECT_EQ(row.nextDue, monday + 24 * 3600);

    clock.Set(monday + 24 * 3600 - 1);
    core.StartDueTurns();
    EXPECT_EQ(storage.GameById(row.id)->turnNumber, 0);
    clock.Set(monday + 24 * 3600);
    core.StartDueTurns();
    const GameRow after = *storage.GameById(row.id);
    EXPECT_EQ(after.turnNumber, 1);
    EXPECT_EQ(after.nextDue, monday + 2 * 24 * 3600);
    EXPECT_EQ(core.games.Game(row.id).Doc().turnNumber, 1);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace corvane::server
