// A turn played online with the client's own code against a real server: what the client sends for a
// base, purchases and a step is applied, so the server's game ends as the client's did; what the rules
// refuse or the sender does not own is not applied and is logged.
#include "online_test_support.h"

#include "game/rules/base_rules.h"
#include "game/testing/client_seat.h"
#include "protocol/command_catalogue.h"

namespace corvane::server {
namespace {

// The first cell of the battlefield where a base may stand.
std::pair<int, int> BaseSite(const CCorvane95Doc& doc, int player) {
    for (int y = 0; y < doc.height; ++y)
        for (int x = 0; x < doc.width; ++x)
            if (CheckEstablishBase(doc, player, x, y).allowed)
                return {x, y};
    throw std::runtime_error("no place for a base");
}

void SendAll(ScriptedClient& c, const std::vector<test::Sent>& sent) {
    for (const auto& s : sent) {
        if (s.IsRecord())
            c.SendBytes(s.record);
        else
            c.Send(s.line);
    }
}

TEST(ServerPlay, AppliesWhatTheClientSendsAndRefusesWhatItMayNot) {
    auto server = StartServer();
    ScriptedClient anna(server->Port()), bert(server->Port());
    ASSERT_NO_FATAL_FAILURE(TwoPlayersInAbend(anna, bert));

    ASSERT_EQ(anna.Request("GETGAME Abend"), "OK");
    test::ClientSeat seat(CORVANE_DATA_DIR);
    seat.Open(anna.ReadGameBytes());
    seat.StartTurn();
    const auto [x, y] = BaseSite(seat.doc, seat.doc.localPlayer);
    for (const std::string& line :
         {"cursor " + std::to_string(x) + "," + std::to_string(y), std::string("base"), std::string("buy 14"),
          std::string("buy 13"), std::string("next")})
        seat.Act(line);
    const auto sent = seat.TakeSent();
    ASSERT_GE(sent.size(), 4u);
    SendAll(anna, sent);
    // Refused: a bank in a city that does not exist, another player's status, a record with a broken
    // checksum for Anna's own base.
    anna.Send("BUYBANK 999");
    anna.Send("UPDSTAT Bert,1,50,0,0");
    for (const auto& s : sent)
        if (s.IsRecord()) {
            auto broken = s.record;
            broken.back() ^= 0x5A;
            anna.SendBytes(broken);
            break;
        }
    anna.Request("GETTIME"); // everything before it has been dealt with
    anna.Send("SAVEGAME");

    ASSERT_EQ(anna.Request("GETGAME Abend"), "OK");
    CCorvane95Doc served;
    anna.ReadGame(served);
    const PlayerRecord& mine = served.PlayerAt(seat.doc.localPlayer);
    EXPECT_TRUE(mine.HasBase());
    EXPECT_EQ(mine.Money(), seat.doc.PlayerAt(seat.doc.localPlayer).Money());
    int units = 0;
    for (const auto& o : served.objects)
        units += o.owner == seat.doc.localPlayer;
    EXPECT_EQ(units, 3) << "the base, a truck and a bulldozer";
    EXPECT_FALSE(served.PlayerAt(1).HasBase()) << "Anna cannot speak for Bert";
    const std::string log = server->Log();
    EXPECT_NE(log.find("refused conn=1 addr=127.0.0.1 alias=Anna request=BUYBANK"), std::string::npos) << log;
    EXPECT_NE(log.find("request=UPDSTAT"), std::string::npos) << log;
    EXPECT_NE(log.find("request=UPDUNIT"), std::string::npos) << log;
}

} // namespace
} // namespace corvane::server
