// The changes the game tells the person's windows: each command raises what it changed, online or not,
// and the document tells of the objects it puts in and takes out once the session listens to it.
#include "game/testing/rules_game.h"

#include "game/play/base_commands.h"
#include "game/play/city_commands.h"
#include "game/play/diplomacy_commands.h"
#include "game/play/movement_commands.h"
#include "game/play/record_sending.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane {
namespace {

using test::RulesGame;
using What = GameChange::What;

// A game without connection whose document tells the session of its objects, as the client's does.
struct ListenedGame : RulesGame {
    ListenedGame() {
        link.SetState(ConnectionState::Closed);
        doc.changeListener = &ctx;
    }
    const GameObject* CityAt(int x, int y) const {
        for (const GameObject& o : doc.objects)
            if (o.Kind() == ObjectKind::City && o.x == x && o.y == y)
                return &o;
        return nullptr;
    }
};

std::string Describe(const std::vector<GameChange>& changes) {
    std::string out;
    for (const GameChange& c : changes)
        out += "{" + std::to_string(static_cast<int>(c.what)) + " " + std::to_string(c.player) + " " +
               std::to_string(c.objectId) + "} ";
    return out;
}

// Whether `wanted` came in this order among the changes heard (others may come between).
bool HeardInOrder(const std::vector<GameChange>& heard, const std::vector<GameChange>& wanted) {
    std::size_t next = 0;
    for (const GameChange& c : heard)
        if (next < wanted.size() && c == wanted[next])
            ++next;
    return next == wanted.size();
}

TEST(GameChange, EachCommandRaisesWhatItChanged) {
    struct Case {
        const char* what;
        // Acts on the game and gives the changes that must have been heard, in order.
        std::function<std::vector<GameChange>(ListenedGame&)> act;
    };
    const Case cases[] = {
        {"buying a bank: the money, then the city",
         [](ListenedGame& g) -> std::vector<GameChange> {
             City& city = g.AddCity(0, 5, 5);
             g.user.changes.clear();
             EXPECT_TRUE(BuyBank(g.ctx, city));
             return {{What::Money}, {What::Object, 0, city.id}};
         }},
        {"founding a city: it enters the game",
         [](ListenedGame& g) -> std::vector<GameChange> {
             g.doc.SetTile(6, 5, 91);
             Unit& u = g.AddUnit(0, 11, 5, 5);
             g.user.changes.clear();
             MoveStep(g.ctx, u, 6, 5);
             const GameObject* city = g.CityAt(6, 5);
             EXPECT_NE(city, nullptr);
             return {{What::Object, 0, city ? city->id : std::uint16_t{0}}};
         }},
        {"selling a unit: the unit leaves, and the money",
         [](ListenedGame& g) -> std::vector<GameChange> {
             Unit& u = g.AddUnit(0, 11, 5, 5);
             const std::uint16_t id = u.id;
             g.user.changes.clear();
             EXPECT_TRUE(SellUnit(g.ctx, u));
             return {{What::ObjectGone, 0, id}, {What::Money}};
         }},
        {"a unit told to stay: its record, sent or not",
         [](ListenedGame& g) -> std::vector<GameChange> {
             Unit& u = g.AddUnit(0, 11, 5, 5);
             g.user.changes.clear();
             Stay(g.ctx, u);
             return {{What::Object, 0, u.id}};
         }},
        {"declaring war: the relation to that player",
         [](ListenedGame& g) -> std::vector<GameChange> {
             DeclareWar(g.ctx, 2, Relation::WarDeclared, 0);
             return {{What::Relation, 2}};
         }},
        {"the local player's status: the turn",
         [](ListenedGame& g) -> std::vector<GameChange> {
             g.ctx.SendStatus();
             return {{What::Turn, 0}};
         }},
    };
    for (const Case& c : cases) {
        ListenedGame g;
        const std::vector<GameChange> wanted = c.act(g);
        EXPECT_TRUE(HeardInOrder(g.user.changes, wanted))
            << c.what << "\nheard: " << Describe(g.user.changes) << "\nwanted: " << Describe(wanted);
    }
}

// The document tells only the listener its owner set; a session that was not made its listener still
// raises what its own commands change.
TEST(GameChange, TheDocumentTellsOnlyTheListenerItWasGiven) {
    RulesGame g;
    City& quiet = g.AddCity(0, 5, 5);
    EXPECT_TRUE(g.user.changes.empty());
    g.doc.changeListener = &g.ctx;
    City& heard = g.AddCity(0, 7, 5);
    const std::uint16_t heardId = heard.id;
    g.doc.RemoveObject(&heard);
    EXPECT_EQ(g.user.changes,
              (std::vector<GameChange>{{What::Object, 0, heardId}, {What::ObjectGone, 0, heardId}}))
        << Describe(g.user.changes);
    g.doc.changeListener = nullptr;
    g.user.changes.clear();
    SendCity(g.ctx, quiet);
    EXPECT_EQ(g.user.changes, (std::vector<GameChange>{{What::Object, 0, quiet.id}}));
}

// A dialog's port in front of the window's sees the changes first and passes them on; an automated
// player's changes reach the windows too, as they show the game whoever moves in it.
TEST(GameChange, ChangesReachTheCurrentPortForEveryPlayer) {
    ListenedGame g;
    test::ScriptedUser front;
    UserPort* previous = g.ctx.ReplaceUser(&front);
    g.ctx.MoneyChanged();
    g.ctx.ReplaceUser(previous);
    EXPECT_EQ(front.changes, (std::vector<GameChange>{{What::Money}}));
    EXPECT_TRUE(g.user.changes.empty());

    g.P(0).SetStatus(static_cast<std::uint16_t>(g.P(0).Status() | kStatusAutomated));
    g.ctx.Earn(10);
    EXPECT_EQ(g.user.changes, (std::vector<GameChange>{{What::Money}}));
    EXPECT_TRUE(g.user.log.empty()); // nothing else reached the port
}

} // namespace
} // namespace corvane
