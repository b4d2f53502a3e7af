// Two players play the same turn from copies with the same last id, so their new objects arrive with the
// same id: the second gets the next free one, and its client's later commands and records reach it
// under the id the client knows, until the client fetches the game and learns the server's.
#include "server_scene.h"

#include "game/model/unit_types.h"

namespace corvane {
namespace {

using test::ClientSeat;
using test::ServerScene;

const GameObject* UnitOfAt(const CCorvane95Doc& doc, int owner, int type, int x, int y) {
    for (const auto& o : doc.objects)
        if (o.owner == owner && o.type == type && o.x == x && o.y == y)
            return &o;
    return nullptr;
}

TEST(IdTranslation, TwoPlayersBuyingAtOnceEachKeepCommandingTheirOwnUnit) {
    ServerScene s;
    s.g.AddUnit(0, kTypeBase, 3, 3);
    s.g.AddUnit(1, kTypeBase, 20, 20);
    AuthoritativeGame& game = s.Serve();
    ClientSeat adler(CORVANE_DATA_DIR), baer(CORVANE_DATA_DIR);
    adler.Open(game.StreamFor(0));
    adler.StartTurn();
    baer.Open(game.StreamFor(1));
    baer.StartTurn();
    adler.TakeSent();
    baer.TakeSent();

    ASSERT_TRUE(adler.Act("buy 11 3,3"));
    ASSERT_TRUE(baer.Act("buy 12 20,20"));
    const auto bought = adler.TakeSent();
    const auto alsoBought = baer.TakeSent();
    ASSERT_EQ(bought.size(), 1u);
    ASSERT_EQ(alsoBought.size(), 1u);
    const std::string clientId = bought[0].line.substr(8, bought[0].line.find(',') - 8);
    EXPECT_EQ(alsoBought[0].line, "BUYUNIT " + clientId + ",12,20,20") << "both clients chose the same id";
    test::ExpectAllApplied(bought, test::Deliver(game, 0, bought));
    test::ExpectAllApplied(alsoBought, test::Deliver(game, 1, alsoBought));

    // Both step their new unit off the base and then take the step back.
    for (ClientSeat* client : {&adler, &baer}) {
        const int x = client == &adler ? 3 : 20;
        ASSERT_TRUE(client->Act("cursor " + std::to_string(x) + "," + std::to_string(x)));
        ASSERT_TRUE(client->Act("select"));
        ASSERT_TRUE(client->Act(client == &adler ? "step se" : "step nw"));
        ASSERT_TRUE(client->Act("undo"));
        ASSERT_TRUE(client->Act(client == &adler ? "step s" : "step n"));
    }
    for (int slot : {0, 1}) {
        ClientSeat& client = slot == 0 ? adler : baer;
        const auto sent = client.TakeSent();
        test::ExpectAllApplied(sent, test::Deliver(game, slot, sent));
    }
    const GameObject* soldier = UnitOfAt(game.Doc(), 0, kTypeSoldier, 3, 4);
    const GameObject* warrior = UnitOfAt(game.Doc(), 1, kTypeAlphaWarrior, 20, 19);
    ASSERT_NE(soldier, nullptr);
    ASSERT_NE(warrior, nullptr);
    EXPECT_EQ(std::to_string(soldier->id), clientId);
    EXPECT_NE(warrior->id, soldier->id);

    // Fetched again, Bär's client knows the warrior by the server's id and goes on with it.
    baer.Open(game.StreamFor(1));
    ASSERT_TRUE(baer.Act("select " + std::to_string(warrior->id)));
    ASSERT_TRUE(baer.Act("step n"));
    const auto sent = baer.TakeSent();
    test::ExpectAllApplied(sent, test::Deliver(game, 1, sent));
    EXPECT_EQ(warrior->y, 18);
    EXPECT_EQ(soldier->y, 4) << "Adler's soldier stays where it is";
}

} // namespace
} // namespace corvane
