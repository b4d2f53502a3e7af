// A real corvanet-server on a loopback port, talked to as the client talks: accounts, login, the
// version check, the integrity exchange, the account sheet, throttling and the second login.
#include "online_test_support.h"

namespace corvane::server {
namespace {

TEST(ServerAccounts, RegistersLogsInAndRefusesAWrongPassword) {
    auto server = StartServer();
    {
        ScriptedClient anna(server->Port());
        // Sync runs the integrity exchange before Hello; an alias with no account answers NOT
        // FOUND until REG creates it.
        anna.Sync();
        ASSERT_EQ(anna.Hello(), "OK");
        EXPECT_EQ(anna.Request("LOGIN Anna,geheim,11,22,1024"), "NOT FOUND");
        EXPECT_EQ(anna.Request("REG Anna/geheim/Anna Berg/Berlin/anna@example.org/11/22/Freunde"), "OK");
        // The account sheet never gets the password back, only a placeholder it keeps as it is.
        anna.Send("UPDREG GETINFO");
        // GETINFO answers five lines: alias, placeholder, city, e-mail, name, in another order
        // than REG's fields.
        const std::vector<std::string> info = {anna.ReadLine(), anna.ReadLine(), anna.ReadLine(),
                                               anna.ReadLine(), anna.ReadLine()};
        EXPECT_EQ(info,
                  (std::vector<std::string>{"Anna", "********", "Berlin", "anna@example.org", "Anna Berg"}));
        // "?" fields and the placeholder leave their values as they are, so only the city changes
        // and the old password still logs in below.
        EXPECT_EQ(anna.Request("UPDREG Anna/********/?/Hamburg/?"), "OK");
        EXPECT_NE(anna.Request("UPDREG Bert/neu/?/?/?"), "OK"); // only one's own account
    }
    ScriptedClient wrong(server->Port());
    // The lower-case alias finds Anna's account: the wrong password gets ERRPWD and the right one
    // logs in.
    EXPECT_EQ(wrong.LogIn("anna", "falsch").substr(0, 7), "ERRPWD:");
    ScriptedClient right(server->Port());
    EXPECT_EQ(right.LogIn("anna", "geheim"), "OK");
    right.Send("UPDREG GETINFO");
    // Skips alias and placeholder to reach the city.
    right.ReadLine();
    right.ReadLine();
    EXPECT_EQ(right.ReadLine(), "Hamburg");
    const std::string log = server->Log();
    EXPECT_EQ(log.find("geheim"), std::string::npos) << "a password reached the log";
    EXPECT_NE(log.find("login-failed"), std::string::npos);
}

TEST(ServerAccounts, AnOldClientIsToldTheCurrentVersionAndCannotLogIn) {
    auto server = StartServer({"--client-version", "Corvane Version 1.82i"});
    ScriptedClient old(server->Port());
    old.Sync();
    // A differing client version is answered with the server's; a login that would give NOT FOUND
    // for a new alias gets another reply.
    EXPECT_EQ(old.Hello("Corvane Version 1.81i"), "Corvane Version 1.82i");
    EXPECT_NE(old.Request("LOGIN Anna,geheim,1,2,1024"), "NOT FOUND");
}

TEST(ServerAccounts, AWrongIntegrityAnswerEndsTheConnection) {
    auto server = StartServer();
    ScriptedClient c(server->Port());
    c.Send("SENDSYNC");
    // A bare SENDSYNC is answered with a SYNC challenge; an answer that does not match it closes
    // the connection.
    ASSERT_TRUE(c.ReadLine().starts_with("SYNC "));
    c.Send("SENDSYNC 00000000000000000000000000000000");
    EXPECT_TRUE(c.ClosedByServer());
    // A client with another key fails the same way.
    ScriptedClient other(server->Port());
    IntegrityKey key = ParseIntegrityKey(kDefaultIntegrityKeyHex);
    key[0] ^= 1;
    other.Sync(key);
    EXPECT_TRUE(other.ClosedByServer());
}

TEST(ServerAccounts, ThrottlesGuessingAndTheSecondLoginClosesTheFirst) {
    // With a limit of 3, Anna's third wrong guess locks her alias: even the right password is then
    // refused with the German "Zu viele" message.
    auto server = StartServer({"--login-failures", "3"});
    ScriptedClient first(server->Port());
    ASSERT_EQ(first.LogIn("Anna", "geheim"), "OK");
    for (int i = 0; i < 3; ++i) {
        ScriptedClient guess(server->Port());
        EXPECT_EQ(guess.LogIn("Anna", "falsch" + std::to_string(i)).substr(0, 7), "ERRPWD:");
    }
    ScriptedClient locked(server->Port());
    EXPECT_TRUE(locked.LogIn("Anna", "geheim").starts_with("Zu viele"));

    // A fresh server, clear of that lock: Bert's second login answers RESUME, closes his first
    // connection, and the new one serves requests.
    auto other = StartServer();
    ScriptedClient a(other->Port());
    ASSERT_EQ(a.LogIn("Bert", "geheim"), "OK");
    ScriptedClient b(other->Port());
    EXPECT_EQ(b.LogIn("Bert", "geheim"), "RESUME");
    EXPECT_TRUE(a.ClosedByServer());
    EXPECT_EQ(b.Request("GETRANK"), "Corvanet Spiele - Bert");
}

} // namespace
} // namespace corvane::server
