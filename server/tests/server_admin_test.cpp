// The operator's commands against the data directory of a running server: they see its accounts and
// games, create a game, start a turn now, ban, post news and back up, and the server notices each.
#include "online_test_support.h"
#include "run_command.h"

namespace corvane::server {
namespace {

CommandRun Admin(const std::string& data, const std::string& arguments, const std::string& input = {}) {
    return RunCommand("printf '%s' '" + input + "' | " + std::string(SERVER) + " admin --data " + data +
                      " --game-dir " + CORVANE_GAME_DIR + " " + arguments);
}

TEST(ServerAdmin, WorksBesideTheRunningServer) {
    const std::string data = TestDataDir();
    auto server = StartServer({}, false, data);
    ScriptedClient anna(server->Port());
    ASSERT_EQ(anna.LogIn("Anna", "geheim"), "OK");
    ASSERT_EQ(anna.Request(NewQuickGame("Abend")), "OK");

    EXPECT_NE(Admin(data, "accounts").output.find("Anna"), std::string::npos);
    const CommandRun created = Admin(data, "create-game Nacht Doxora classic 24 2 4");
    EXPECT_EQ(created.code, 0) << created.output;
    const CommandRun games = Admin(data, "games");
    EXPECT_NE(games.output.find("Nacht"), std::string::npos) << games.output;
    EXPECT_NE(games.output.find("waiting for players"), std::string::npos) << games.output;
    EXPECT_EQ(anna.Request("JOINLST"), "1"); // the operator's game is open to her
    anna.ReadUntilEnd();

    // A turn started by the operator reaches the server's copy of the game.
    const CommandRun turn = Admin(data, "next-turn Abend");
    EXPECT_EQ(turn.code, 0) << turn.output;
    ASSERT_EQ(anna.Request("GETGAME Abend"), "OK");
    CCorvane95Doc doc;
    anna.ReadGame(doc);
    EXPECT_EQ(doc.turnNumber, 1);
    anna.Send("SAVEGAME");

    EXPECT_EQ(Admin(data, "news Wartung", "Heute um 22 Uhr.").code, 0);
    ScriptedClient reader(server->Port());
    reader.Sync();
    EXPECT_EQ(reader.Request("GETNEWS 0"), "OK");
    EXPECT_EQ(reader.ReadLine(), "Corvanet News: Corvanet");
    reader.ReadLine();
    EXPECT_EQ(reader.ReadLine(), "Wartung");
    EXPECT_EQ(reader.ReadUntilEnd(), std::vector<std::string>{"Heute um 22 Uhr."});
    EXPECT_EQ(reader.ReadLine(), "NONE");

    EXPECT_EQ(Admin(data, "ban Anna Schummeln").code, 0);
    ScriptedClient banned(server->Port());
    EXPECT_TRUE(banned.LogIn("Anna", "geheim").starts_with("Ihr Zugang zu diesem Server ist gesperrt."));
    EXPECT_EQ(Admin(data, "unban Anna").code, 0);
    ScriptedClient again(server->Port());
    EXPECT_EQ(again.LogIn("Anna", "geheim").substr(0, 2), "RE"); // "RESUME": her first connection is open

    EXPECT_EQ(Admin(data, "backup " + data + "/copy.db").code, 0);
    EXPECT_TRUE(std::filesystem::exists(data + "/copy.db"));
    EXPECT_EQ(Admin(data, "backup " + data + "/copy.db").code, 1) << "never over an existing file";
    EXPECT_EQ(Admin(data, "next-turn Niemand").code, 1);
    EXPECT_EQ(Admin(data, "ban").code, 2);
}

} // namespace
} // namespace corvane::server
