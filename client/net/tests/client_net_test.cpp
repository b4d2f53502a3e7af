// The client's connection and exchanges against a real corvanet-server: login with an account made on
// the way, a wrong password, the line reader's line ends and retry rule, and the lobby's lists, details,
// joining, creating and the battlefield download.
#include "client/net/client_socket.h"
#include "client/net/lobby_exchanges.h"
#include "client/net/login.h"
#include "client/net/online_game.h"
#include "game/testing/server_process.h"

#include <gtest/gtest.h>

#include <asio/write.hpp>
#include <fstream>
#include <iterator>
#include <thread>

namespace corvane {
namespace {

// Parsed once and passed to every LogIn, ResumeOnlineGame, LoadGameLists and JoinGame call below.
const IntegrityKey kKey = ParseIntegrityKey(kDefaultIntegrityKeyHex);

// Each test gets its own data directory, named from the process id and the test name, so tests and
// parallel runs never share accounts or games.
std::unique_ptr<test::ServerProcess> StartServer() {
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("corvane-net-" + std::to_string(::getpid()) + "-" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                                .string();
    return std::make_unique<test::ServerProcess>(SERVER, dir, CORVANE_GAME_DIR,
                                                 std::vector<std::string>{"--password-cost", "minimal"});
}

// Every field is set, so an unknown alias can be registered on the spot.
Identity Player(const std::string& alias, const std::string& password = "geheim") {
    Identity id;
    id.alias = alias;
    id.password = password;
    id.realName = "Real/" + alias; // "/" must go out as "_"
    id.location = "";              // and an empty field as a blank
    id.email = "a@b.de";
    id.where = "Freunde";
    id.installA = 11;
    id.installB = 22;
    return id;
}

// EXPECT rather than ASSERT: a failed connect is recorded but LogIn is still attempted.
LoginOutcome Connect(CClientSocket& socket, std::uint16_t port, const Identity& id) {
    EXPECT_EQ(socket.Connect("127.0.0.1", port), 0);
    return LogIn(socket, id, 42, kKey);
}

// Anna is unknown at first, so this login registers her and comes back LoggedIn. The second
// attempt uses the wrong password.
TEST(ClientNet, LogsInMakingTheAccountAndTellsAWrongPassword) {
    auto server = StartServer();
    CClientSocket first;
    const auto made = Connect(first, server->Port(), Player("Anna"));
    EXPECT_EQ(made.result, LoginResult::LoggedIn) << made.text;
    EXPECT_EQ(first.State(), ConnectionState::LoggedIn);
    // The reply lines come in the order the loop checks: alias, masked password, location, email,
    // real name. "Real/Anna" comes back as "Real_Anna".
    first.SendLine("UPDREG GETINFO");
    for (const char* expected : {"Anna", "********", "", "a@b.de", "Real_Anna"}) // the server trims the blank
        EXPECT_EQ(first.ReadLine(), expected);

    CClientSocket wrong;
    const auto refused = Connect(wrong, server->Port(), Player("Anna", "falsch"));
    EXPECT_EQ(refused.result, LoginResult::WrongPassword);
    EXPECT_EQ(refused.text.find("ERRPWD"), std::string::npos) << "the prefix is taken off";
    // A refused login leaves the connection connected but not logged in.
    EXPECT_EQ(wrong.State(), ConnectionState::Connected);
    EXPECT_EQ(GreetingVersion(), "Corvane Version 1.81i");
}

// The peer sends CRLF, LF and a lone CR. The expected "vier" shows that the byte after a lone CR
// ("X" here) is swallowed as if it were the LF.
TEST(ClientNet, ReadsEveryLineEndAndGivesUpOnASilentEnd) {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    std::thread peer([&] {
        asio::ip::tcp::socket s = acceptor.accept();
        asio::write(s, asio::buffer(std::string("eins\r\nzwei\ndrei\rXvier\r\n")));
    }); // then the peer closes
    CClientSocket socket;
    int pauses = 0;
    // Replaces the real wait, so the retries run at once and can be counted.
    socket.pause = [&](std::chrono::milliseconds) { ++pauses; };
    ASSERT_EQ(socket.Connect("127.0.0.1", acceptor.local_endpoint().port()), 0);
    // Joining first means every byte has been written and the peer's socket has gone out of scope,
    // so the end of the stream is certain before reading starts.
    peer.join();
    for (const char* expected : {"eins", "zwei", "drei", "vier"})
        EXPECT_EQ(socket.ReadLine(), expected);
    EXPECT_THROW(socket.ReadLine(), ConnectionLost);
    EXPECT_EQ(pauses, 5) << "six attempts, five pauses";
    EXPECT_EQ(socket.State(), ConnectionState::Closed);
    // Once the state is Closed, no retries are made, so the pause count stays at five.
    EXPECT_THROW(socket.ReadLine(), ConnectionLost) << "a closed connection fails at once";
    EXPECT_EQ(pauses, 5);
}

TEST(ClientNet, AStalledReplyEndsInTheLossWhileTheWindowsKeepPainting) {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    // Declared outside the thread so the connection outlives the peer and stays open but silent,
    // unlike the previous test where the peer closes.
    asio::ip::tcp::socket held(io);
    std::thread peer([&] {
        held = acceptor.accept();
        asio::write(held, asio::buffer(std::string("hal"))); // half a reply, then nothing
    });
    CClientSocket socket;
    // Each attempt waits at most 100 ms for the rest of the line.
    socket.readTimeout = std::chrono::milliseconds(100);
    int pauses = 0, idles = 0;
    socket.pause = [&](std::chrono::milliseconds) { ++pauses; };
    socket.idle = [&] { ++idles; };
    std::string lostIn;
    ConnectionState before = ConnectionState::Closed;
    socket.lost = [&](const std::string& operation, int, ConnectionState state) {
        lostIn = operation;
        before = state;
    };
    ASSERT_EQ(socket.Connect("127.0.0.1", acceptor.local_endpoint().port()), 0);
    peer.join();
    // Set so the lost callback can be checked for the state before the drop.
    socket.SetState(ConnectionState::InGame);
    EXPECT_THROW(socket.ReadLine(), ConnectionLost);
    EXPECT_EQ(pauses, 5);
    EXPECT_GE(idles, 6) << "the waiting side was called back while it waited";
    EXPECT_EQ(lostIn, "Read");
    EXPECT_EQ(before, ConnectionState::InGame) << "told before the connection is dropped";
    EXPECT_EQ(socket.State(), ConnectionState::Closed);
}

TEST(ClientNet, TheLobbyListsDetailsJoinsCreatesAndDownloads) {
    auto server = StartServer();
    CClientSocket anna, bert;
    ASSERT_EQ(Connect(anna, server->Port(), Player("Anna")).result, LoginResult::LoggedIn);
    ASSERT_EQ(Connect(bert, server->Port(), Player("Bert")).result, LoginResult::LoggedIn);

    NewInternetGame game;
    game.name = "Abend";
    game.battlefield = "Borelia";
    // Only name and battlefield are set, so every other field is the default.
    EXPECT_EQ(NewGameRequest(game), "NEWGAME Abend,Borelia,6,2,1,None,18,0,0,0,0,0,0,0,0,0,29,35,43");
    EXPECT_EQ(CreateGame(anna, game), "");
    NewInternetGame hidden = game;
    hidden.name = "Geheim";
    hidden.password = "Tor";
    // A password adds " (Pwd!)" to the name, and that decorated name is what JoinGame must use
    // below.
    EXPECT_NE(NewGameRequest(hidden).find("Geheim (Pwd!),Borelia"), std::string::npos);
    EXPECT_EQ(CreateGame(anna, hidden), "");
    EXPECT_NE(CreateGame(anna, game), "") << "the name is taken";

    // Bert sees Anna's open game but has joined nothing yet, so myGames is empty. "Geheim" is not
    // counted in the list.
    const GameLists lists = LoadGameLists(bert, kKey, "JOINLST");
    EXPECT_NE(lists.serverTime.find("UTC"), std::string::npos);
    EXPECT_EQ(lists.title, "Corvanet Spiele - Bert");
    EXPECT_TRUE(lists.myGames.empty());
    ASSERT_EQ(lists.count, 1);
    EXPECT_EQ(lists.games.at(0).name, "Abend");
    EXPECT_EQ(lists.games.at(0).type, "Quick18");

    std::string error;
    const auto details = FetchGameDetails(bert, "Abend", error);
    ASSERT_TRUE(details) << error;
    EXPECT_EQ(details->BattlefieldName(), "Borelia");
    ASSERT_EQ(details->playerList.size(), 1u);
    EXPECT_EQ(details->playerList[0].name, "Anna");
    EXPECT_FALSE(FetchGameDetails(bert, "Nirgends", error));
    EXPECT_FALSE(error.empty());

    // A wrong password yields the server's text; the right one yields an empty string.
    EXPECT_EQ(JoinGame(bert, kKey, "Geheim (Pwd!)", "falsch").empty(), false);
    EXPECT_EQ(JoinGame(bert, kKey, "Geheim (Pwd!)", "Tor"), "");
    const GameLists mine = LoadGameLists(bert, kKey, "GAMELST");
    ASSERT_EQ(mine.myGames.size(), 1u);
    // Bert's joined game is the one entry in "GAMELST" for him.
    EXPECT_EQ(MyGameIcon(mine.myGames[0].status), 3) << mine.myGames[0].status;

    const auto maps = ListBattlefields(bert);
    EXPECT_GE(maps.size(), 6u);
    int calls = 0;
    // The progress callback runs once per full 256-byte block, for example ten calls for a
    // 2600-byte map.
    const auto bytes = DownloadBattlefield(bert, "Borelia", error, [&](int, int) { ++calls; });
    ASSERT_TRUE(bytes) << error;
    std::ifstream file(std::string(CORVANE_GAME_DIR) + "/Borelia.Map", std::ios::binary);
    EXPECT_EQ(*bytes, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {}));
    EXPECT_EQ(calls, static_cast<int>(bytes->size() / 256));
    // A path that climbs out of the map directory is refused.
    EXPECT_FALSE(DownloadBattlefield(bert, "../corvanet.db", error));
}

TEST(ClientNet, AGameLeftOpenIsHandedBackOnceAndFetchedAgain) {
    auto server = StartServer();
    {
        CClientSocket anna;
        ASSERT_EQ(Connect(anna, server->Port(), Player("Anna")).result, LoginResult::LoggedIn);
        NewInternetGame game;
        game.name = "Abend";
        game.battlefield = "Borelia";
        ASSERT_EQ(CreateGame(anna, game), "");
        const FetchedGame open = FetchOnlineGame(anna, "Abend", true);
        ASSERT_TRUE(open.doc) << open.error;
        EXPECT_EQ(open.doc->playerCount, 1);
        // The connection goes without "SAVEGAME": the server keeps the game marked open.
    }
    CClientSocket again;
    ASSERT_EQ(Connect(again, server->Port(), Player("Anna")).result, LoginResult::LoggedIn);
    // The command-line start takes the "RESUMED" as the server's answer ...
    EXPECT_EQ(FetchOnlineGame(again, "Abend", false).error, "RESUMED");
    // ... the lobby hands the open copy back with one "SAVEGAME" and asks once more.
    const FetchedGame fetched = FetchOnlineGame(again, "Abend", true);
    ASSERT_TRUE(fetched.doc) << fetched.error;
    EXPECT_EQ(FetchOnlineGame(again, "Nirgends", true).error.empty(), false);
    // A resume after a lost connection finds the game open again.
    CClientSocket resumed;
    // The connection "again" still holds the fetched game, so this login reports Resumed and the
    // resume finds the game open.
    ASSERT_EQ(Connect(resumed, server->Port(), Player("Anna")).result, LoginResult::Resumed);
    EXPECT_EQ(ResumeOnlineGame(resumed, kKey), "");
    EXPECT_EQ(resumed.State(), ConnectionState::InGame);
}

TEST(ClientNet, ReadsTheServersFile) {
    const auto path =
        std::filesystem::temp_directory_path() / ("Servers-" + std::to_string(::getpid()) + ".Txt");
    // A "#" line, a word with no port and an empty line are all left out. Both CRLF and LF line
    // ends are read.
    std::ofstream(path) << "# Corvanet Server\r\n127.0.0.1:22220\r\nkurz\r\n\r\nspiele.example.org:22220\n";
    EXPECT_EQ(ReadServersFile(path.string()),
              (std::vector<std::string>{"127.0.0.1:22220", "spiele.example.org:22220"}));
    // A missing file gives an empty list rather than an exception.
    EXPECT_TRUE(ReadServersFile("/nonexistent/Servers.Txt").empty());
    std::filesystem::remove(path);
}

} // namespace
} // namespace corvane
