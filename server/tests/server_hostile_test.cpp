// Clients that misbehave: an endless line, a slow sender, nonsense, garbage records, too many
// connections. Each is cut off or answered, and the server goes on serving everybody else.
#include "online_test_support.h"

#include <chrono>
#include <thread>

namespace corvane::server {
namespace {

TEST(ServerHostile, CutsOffEndlessLinesAndSlowSendersAndKeepsServing) {
    auto server = StartServer({"--max-line", "256", "--line-timeout", "1"});
    ScriptedClient endless(server->Port());
    endless.SendBytes(std::vector<std::uint8_t>(1000, 'A'));
    EXPECT_TRUE(endless.ClosedByServer());

    ScriptedClient slow(server->Port());
    slow.SendBytes(std::vector<std::uint8_t>{'G', 'E', 'T'});
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_TRUE(slow.ClosedByServer());

    ScriptedClient fine(server->Port());
    EXPECT_EQ(fine.LogIn("Anna", "geheim"), "OK");
}

TEST(ServerHostile, AnswersNonsenseInGermanAndStaysUsable) {
    auto server = StartServer();
    ScriptedClient c(server->Port());
    EXPECT_EQ(c.Request("GAMELST"), "Bitte melden Sie sich zuerst an.");
    ASSERT_EQ(c.LogIn("Anna", "geheim"), "OK");
    EXPECT_TRUE(c.Request("FROBNICATE 1,2,3").starts_with("Unbekannte Anfrage"));
    // Game commands outside a game, a record of no known kind, and a damaged record: no answer, no harm.
    c.Send("BUYBANK 7");
    c.SendBytes(std::vector<std::uint8_t>{'U', 'P', 'D', 'U', 'N', 'I', 'T', '\r', '\n', 'Z'});
    std::vector<std::uint8_t> damaged{'U', 'P', 'D', 'U', 'N', 'I', 'T', '\r', '\n', 'U'};
    damaged.resize(26, 0xFF);
    c.SendBytes(damaged);
    EXPECT_TRUE(c.Request("GETTIME").find("UTC") != std::string::npos);
    EXPECT_NE(c.Request(NewQuickGame("Abend", "../../etc/passwd")), "OK");
    c.Send("GETMAP ../corvanet.db");
    EXPECT_TRUE(c.ReadLine().starts_with("Das Schlachtfeld"));
}

TEST(ServerHostile, RefusesConnectionsBeyondTheLimitPerAddress) {
    auto server = StartServer({"--max-connections-per-address", "2"});
    ScriptedClient a(server->Port()), b(server->Port());
    ASSERT_EQ(a.LogIn("Anna", "geheim"), "OK"); // both are registered before the third comes
    ASSERT_EQ(b.LogIn("Bert", "geheim"), "OK");
    ScriptedClient c(server->Port());
    EXPECT_TRUE(c.ReadLine().starts_with("Der Server ist voll"));
    EXPECT_TRUE(c.ClosedByServer());
}

} // namespace
} // namespace corvane::server
