// The lobby and the turn cycle against a real server: a game created, listed, detailed and joined, its
// battlefield downloaded, fetched by both players, turns ended until the quick game moves on, a lost
// connection resumed, and a kill -9 in the middle of a game that loses nothing.
#include "online_test_support.h"

#include "game/formats/map_file.h"
#include "game/model/corvane95_map.h"

#include <fstream>
#include <iterator>

namespace corvane::server {
namespace {

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int TurnOf(ScriptedClient& c, const std::string& game) {
    EXPECT_EQ(c.Request("GETGAME " + game), "OK");
    CCorvane95Doc doc;
    c.ReadGame(doc);
    c.Send("SAVEGAME");
    return doc.turnNumber;
}

TEST(ServerLobby, CreatesListsDetailsAndJoinsAGame) {
    auto server = StartServer();
    ScriptedClient anna(server->Port()), bert(server->Port());
    ASSERT_EQ(anna.LogIn("Anna", "geheim"), "OK");
    ASSERT_EQ(bert.LogIn("Bert", "geheim"), "OK");

    EXPECT_EQ(anna.Request(NewQuickGame("Abend")), "OK");
    EXPECT_EQ(anna.Request(NewQuickGame("Geheim (Pwd!)", "Doxora", 2, "Tor")), "OK");
    EXPECT_NE(anna.Request(NewQuickGame("abend")), "OK"); // names are unique without regard to case
    EXPECT_NE(anna.Request(NewQuickGame("Abend 2", "Nirgendwo")), "OK");

    EXPECT_EQ(bert.Request("GAMELST"), "2");
    EXPECT_EQ(bert.ReadUntilEnd(), (std::vector<std::string>{"Abend,1/6,Borelia,0,Quick18",
                                                             "Geheim (Pwd!),1/6,Doxora,0,Quick18"}));
    EXPECT_EQ(bert.Request("JOINLST"), "1");
    EXPECT_EQ(bert.ReadUntilEnd().at(0).substr(0, 6), "Abend,");
    EXPECT_EQ(bert.Request("JOINPWDLST"), "1");
    bert.ReadUntilEnd();
    EXPECT_EQ(anna.Request("JOINLST"), "0"); // her own games are not offered to her
    anna.ReadUntilEnd();

    ASSERT_EQ(bert.Request("GAMEDET Abend"), "OK");
    std::vector<std::string> head;
    for (int i = 0; i < 8; ++i)
        head.push_back(bert.ReadLine());
    EXPECT_EQ(head[0], "Abend");
    EXPECT_EQ(head[1], "1/6");
    EXPECT_EQ(head[2].substr(0, 8), "Borelia[");
    EXPECT_EQ(head[4], "Quick18");
    EXPECT_EQ(bert.ReadUntilEnd().at(0).substr(0, 5), "Anna,");
    bert.ReadUntilEnd(); // special settings

    EXPECT_EQ(bert.Request("JOINGAME Abend,None"), "OK");
    EXPECT_NE(bert.Request("JOINGAME Abend,None"), "OK");
    EXPECT_NE(bert.Request("JOINGAME Geheim (Pwd!),falsch"), "OK");
    EXPECT_EQ(bert.Request("JOINGAME Geheim (Pwd!),Tor"), "OK");
    bert.Send("MYGAMELST");
    const auto mine = bert.ReadUntilEnd();
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].substr(0, 6), "Abend,");
    EXPECT_EQ(mine[0].back(), 'g'); // "Am Zug": two players, the turn clock runs
}

TEST(ServerLobby, ListsAndSendsTheBattlefields) {
    auto server = StartServer();
    ScriptedClient c(server->Port());
    ASSERT_EQ(c.LogIn("Anna", "geheim"), "OK");
    c.Send("MAPLST");
    const auto maps = c.ReadUntilEnd();
    EXPECT_GE(maps.size(), 6u);
    EXPECT_NE(std::find_if(maps.begin(), maps.end(), [](const auto& l) { return l.starts_with("Borelia,"); }),
              maps.end());
    ASSERT_EQ(c.Request("GETMAP Borelia"), "OK");
    const auto count = std::stoul(c.ReadLine());
    const auto bytes = c.ReadBytes(count);
    EXPECT_EQ(bytes, FileBytes(std::string(CORVANE_GAME_DIR) + "/Borelia.Map"));
    CCorvane95Map map;
    ReadMapFileBytes(map, bytes);
    EXPECT_GT(map.width, 0);
}

TEST(ServerLobby, AQuickGameMovesOnWhenBothHaveEndedTheirTurn) {
    auto server = StartServer();
    ScriptedClient anna(server->Port()), bert(server->Port());
    ASSERT_NO_FATAL_FAILURE(TwoPlayersInAbend(anna, bert));

    ASSERT_EQ(anna.Request("GETGAME Abend"), "OK");
    CCorvane95Doc doc;
    anna.ReadGame(doc);
    EXPECT_EQ(doc.playerCount, 2);
    EXPECT_EQ(doc.localPlayer, 0);
    EXPECT_EQ(doc.turnNumber, 0);
    const std::string wait = anna.Request("NEXTTURN");
    EXPECT_TRUE(wait.find("Stunden") != std::string::npos || wait.find("Minuten") != std::string::npos)
        << wait;
    anna.Send("SAVEGAME");

    ASSERT_EQ(bert.Request("GETGAME Abend"), "OK");
    CCorvane95Doc bertsView;
    bert.ReadGame(bertsView);
    EXPECT_EQ(bertsView.localPlayer, 1);
    bert.Request("NEXTTURN");
    bert.Send("SAVEGAME");
    EXPECT_EQ(TurnOf(anna, "Abend"), 1);
}

TEST(ServerLobby, ALostConnectionResumesItsGame) {
    auto server = StartServer();
    {
        ScriptedClient anna(server->Port());
        ASSERT_EQ(anna.LogIn("Anna", "geheim"), "OK");
        ASSERT_EQ(anna.Request(NewQuickGame("Abend")), "OK");
        ASSERT_EQ(anna.Request("GETGAME Abend"), "OK");
        CCorvane95Doc doc;
        anna.ReadGame(doc);
    } // the connection drops with the game open
    ScriptedClient again(server->Port());
    const std::string login = again.LogIn("Anna", "geheim");
    EXPECT_TRUE(login == "OK" || login == "RESUME") << login;
    again.Sync();
    EXPECT_EQ(again.Request("GETGAME [Resuming...]"), "RESUMED");
    again.Send("SAVEGAME");

    // From the lobby instead: the open copy is announced, closed and fetched anew.
    ScriptedClient lobby(server->Port());
    ASSERT_EQ(lobby.LogIn("Anna", "geheim").substr(0, 2),
              "RE"); // "RESUME": the last connection is still there
    ASSERT_EQ(lobby.Request("GETGAME Abend"), "OK");
}

TEST(ServerLobby, AKill9LosesNothingThatWasAnswered) {
    const std::string data = TestDataDir();
    auto server = StartServer({}, false, data);
    {
        ScriptedClient anna(server->Port()), bert(server->Port());
        ASSERT_NO_FATAL_FAILURE(TwoPlayersInAbend(anna, bert));
        ASSERT_EQ(anna.Request("GETGAME Abend"), "OK");
        CCorvane95Doc doc;
        anna.ReadGame(doc);
        anna.Request("NEXTTURN");
        server->Kill9();
    }
    server = StartServer({}, true, data);
    ScriptedClient bert(server->Port());
    ASSERT_EQ(bert.LogIn("Bert", "geheim"), "OK");
    bert.Send("MYGAMELST");
    EXPECT_EQ(bert.ReadUntilEnd().size(), 1u);
    ASSERT_EQ(bert.Request("GETGAME Abend"), "OK");
    CCorvane95Doc doc;
    bert.ReadGame(doc);
    bert.Request("NEXTTURN"); // Anna's end of turn survived: Bert's is the last one
    bert.Send("SAVEGAME");
    EXPECT_EQ(TurnOf(bert, "Abend"), 1);
}

} // namespace
} // namespace corvane::server
