// The turn economy on the server's copy: what a player receives is the game before his turn start, and
// after the client's turn start (run here by the client's own code) both copies are the same, the
// records the client sends about it agreeing with the server's.
#include "server_scene.h"

#include "game/model/unit_types.h"
#include "game/rules/mine_rules.h"

namespace corvane {
namespace {

using test::ClientSeat;
using test::ServerScene;

City& CityOf(test::RulesGame& g, int x, int y, int population, int tax, std::uint8_t flags = 0) {
    City& c = g.AddCity(0, x, y, flags, population);
    c.taxRate = static_cast<std::uint8_t>(tax);
    c.food = 10;
    return c;
}

TEST(TurnEconomy, TheClientsTurnStartAndTheServersCopyOfItAgree) {
    ServerScene s;
    auto& g = s.g;
    g.doc.turnNumber = 10;
    g.P(0).SetLastTurn(7); // three turns to run
    g.AddUnit(0, kTypeBase, 3, 3);
    CityOf(g, 6, 6, 2000, 50, kCityBank);
    City& starving = CityOf(g, 10, 6, 300, 20);
    starving.food = 0x85;
    CityOf(g, 14, 6, 95, 0); // too few people: a ghost town after its step
    CityOf(g, 18, 6, 400, 70, kCityFactoryBuilding);
    g.doc.SetTile(7, 7, 125); // a farm next to the first city
    City& army = CityOf(g, 6, 12, 300, 40, kCityUniversity);
    army.research = 17;
    City& navy = CityOf(g, 12, 12, 600, 40, kCityUniversity); // more than 4999 inhabitants: twice
    navy.research = 32;
    City& beyond = CityOf(g, 18, 12, 300, 40, kCityUniversity);
    beyond.research = 20;
    g.P(0).SetLandResearch(1);
    g.P(0).SetNavyResearch(2);
    Mine& sold = g.AddMine(0, kTypeIronMine, 6, 18, 12);
    sold.mineFlags = kMineTruckAssigned | kMineFactory;
    g.AddMine(0, kTypeSawmill, 10, 18, 3);
    Unit& tired = g.AddUnit(0, kTypeTiger, 20, 20);
    tired.moves = 10;
    g.AddUnit(1, kTypeBase, 20, 3);
    NewGameOptions options = test::TestOptions();
    options.lastGround = 19; // the Commando is beyond the game's limit: nothing comes
    AuthoritativeGame& game = s.Serve(options);
    const int moneyBefore = game.Doc().PlayerAt(0).Money();

    ClientSeat client(CORVANE_DATA_DIR);
    client.Open(game.StreamFor(0));
    EXPECT_EQ(client.doc.PlayerAt(0).LastTurn(), 7) << "the game as it was before the turn start";
    EXPECT_EQ(game.Doc().PlayerAt(0).LastTurn(), 10);
    const TurnOutcome outcome = client.StartTurn();
    ASSERT_TRUE(outcome.report.has_value());
    EXPECT_EQ(game.Doc().PlayerAt(0).Money(), moneyBefore + outcome.report->total);
    EXPECT_EQ(s.UnitOf(tired.id).moves, FreshMoves(kTypeTiger));

    const auto sent = client.TakeSent();
    int universities = 0;
    for (const auto& m : sent)
        universities += m.line.starts_with("UNIVERSITY ");
    EXPECT_EQ(universities, 2);
    test::ExpectAllApplied(sent, test::Deliver(game, 0, sent));
    EXPECT_EQ(test::StateBytes(game.Doc()), test::StateBytes(client.doc));

    // Fetched again in the same turn: no second economy on either side.
    const int money = game.Doc().PlayerAt(0).Money();
    ClientSeat again(CORVANE_DATA_DIR);
    again.Open(game.StreamFor(0));
    EXPECT_FALSE(again.StartTurn().report.has_value());
    const auto more = again.TakeSent();
    test::ExpectAllApplied(more, test::Deliver(game, 0, more));
    EXPECT_EQ(game.Doc().PlayerAt(0).Money(), money);
    EXPECT_EQ(test::StateBytes(game.Doc()), test::StateBytes(again.doc));
}

TEST(TurnEconomy, AUniversityReportThatDiffersFromTheDeliveryIsRefused) {
    ServerScene s;
    City& city = s.g.AddCity(0, 6, 6, kCityUniversity, 300);
    city.research = 17;
    s.g.AddUnit(0, kTypeBase, 3, 3);
    AuthoritativeGame& game = s.Serve();
    game.StreamFor(0);
    const std::string id = std::to_string(city.id);
    EXPECT_FALSE(game.ApplyLine(0, "UNIVERSITY " + id + ",18,0,900,-1,-1").applied) << "another type";
    EXPECT_FALSE(game.ApplyLine(0, "UNIVERSITY " + id + ",17,0,900,0,901").applied) << "a second unit";
    EXPECT_TRUE(game.ApplyLine(0, "UNIVERSITY " + id + ",17,0,900,-1,-1").applied);
    EXPECT_FALSE(game.ApplyLine(0, "UNIVERSITY " + id + ",17,0,900,-1,-1").applied) << "reported once";
    // The client calls the new unit 900: its commands reach the server's unit.
    const GameObject* delivered = nullptr;
    for (const auto& o : game.Doc().objects)
        if (o.type == 17)
            delivered = &o;
    ASSERT_NE(delivered, nullptr);
    const std::uint16_t deliveredId = delivered->id;
    EXPECT_TRUE(game.ApplyLine(0, "SELLUNIT 900").applied);
    EXPECT_EQ(game.Doc().objects.FindById(deliveredId), nullptr);
}

} // namespace
} // namespace corvane
