// The games in memory: a game put out of memory to make room comes back exactly as it was, from its
// snapshot and journal, and a change another process journaled is seen.
#include "server/games/game_host.h"
#include "server/server_log.h"
#include "server/storage/sqlite_storage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane::server {
namespace {

TEST(GameHost, AGamePutOutOfMemoryComesBackAsItWas) {
    const auto dir = std::filesystem::temp_directory_path() / ("corvanet-host-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SqliteStorage storage((dir / "corvanet.db").string());
    GameHost host(storage, CORVANE_GAME_DIR, 2, 1); // room for one game, a snapshot every other entry
    const NewGameOptions options =
        ParseNewGameRequest("Tag,Borelia,4,2,1,None,18,0,0,0,0,0,0,0,0,0,29,35,43");
    std::vector<std::int64_t> ids;
    for (const char* name : {"Tag", "Nacht"}) {
        auto game = AuthoritativeGame::Create(options, std::string(CORVANE_GAME_DIR) + "/Borelia.Map",
                                              CORVANE_GAME_DIR, 1000, 1);
        GameRow row;
        row.name = name;
        row.options = EncodeOptions(options);
        ids.push_back(storage.CreateGame(row, game->Snapshot()));
    }
    const auto joinAll = [&](std::int64_t id, std::initializer_list<const char*> aliases) {
        for (const char* alias : aliases)
            InTransaction(storage, [&] { host.Join(id, alias, 1000); });
    };
    joinAll(ids[0], {"Anna", "Bert", "Cora"});
    joinAll(ids[1], {"Dora"});
    EXPECT_EQ(host.LoadedCount(), 1u);
    EXPECT_EQ(host.Game(ids[0]).Doc().playerCount, 3);
    EXPECT_EQ(host.Game(ids[0]).SlotOf("Cora"), 2);
    EXPECT_EQ(host.Game(ids[1]).Doc().playerCount, 1);

    // Another process ends Anna's turn: this copy notices the journal moved on.
    {
        SqliteStorage other((dir / "corvanet.db").string());
        GameHost elsewhere(other, CORVANE_GAME_DIR, 2);
        InTransaction(other, [&] { elsewhere.EndTurn(ids[1], 0, 1001); });
    }
    EXPECT_TRUE(host.Game(ids[1]).HasEndedTurn(0));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace corvane::server
