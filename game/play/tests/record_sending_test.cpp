// Sending object records from a play session: what the connection state lets through, wrong kinds, and
// the resending after a resumed game.
#include "game/testing/rules_game.h"

#include "game/play/record_sending.h"
#include "protocol/object_records.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RecordingLink;
using test::RulesGame;

// Cities and units go out from state 2 on, mines only in an online game (state 3).
TEST(RecordSending, SendingFollowsTheConnectionState) {
    struct Case {
        ConnectionState state;
        bool city, mine, unit;
    };
    for (const Case c : {Case{ConnectionState::Closed, false, false, false},
                         Case{ConnectionState::Connected, false, false, false},
                         Case{ConnectionState::LoggedIn, true, false, true},
                         Case{ConnectionState::InGame, true, true, true}}) {
        RulesGame g;
        RecordingLink& link = g.link;
        link.SetState(c.state);
        City& city = g.AddCity(0, 1, 1);
        Mine& mine = g.AddMine(0, 2, 2, 2);
        Unit& unit = g.AddUnit(0, 11, 3, 3);
        SendCity(g.ctx, city);
        EXPECT_EQ(link.bytes.size(), c.city ? kCityRecordSize : 0u);
        link.bytes.clear();
        SendMine(g.ctx, mine);
        EXPECT_EQ(link.bytes.size(), c.mine ? kMineRecordSize : 0u);
        link.bytes.clear();
        SendUnit(g.ctx, unit);
        EXPECT_EQ(link.bytes.size(), c.unit ? kUnitRecordSize : 0u);
    }
}

TEST(RecordSending, WrongKindIsRefusedWithItsText) {
    RulesGame g;
    Unit& unit = g.AddUnit(0, 11, 3, 3);
    City& city = g.AddCity(0, 1, 1);
    Unit source;
    source.x = 9;
    SendCity(g.ctx, unit);
    SendMine(g.ctx, city);
    SendUnit(g.ctx, city);
    SendUnit(g.ctx, unit, &city, kMaskPosition);
    EXPECT_TRUE(g.link.bytes.empty());
    EXPECT_TRUE(g.user.Saw("text Not City!!"));
    EXPECT_TRUE(g.user.Saw("text Not Resource!!"));
    EXPECT_TRUE(g.user.Saw("text Not Unit!!"));
    EXPECT_EQ(unit.x, 3);
    SendUnit(g.ctx, unit, &source, kMaskPosition);
    EXPECT_EQ(unit.x, 9);
    EXPECT_EQ(g.RecordsSent(), 1);
    EXPECT_TRUE(g.user.Saw("status 61408"));
}

TEST(RecordSending, ResendSendsOwnObjectsOnly) {
    RulesGame g;
    g.AddCity(0, 1, 1);
    g.AddMine(0, 2, 2, 2);
    g.AddUnit(0, 11, 3, 3);
    g.AddUnit(1, 11, 5, 5);
    ResendAllObjects(g.ctx);
    EXPECT_EQ(g.link.bytes.size(), kCityRecordSize + kMineRecordSize + kUnitRecordSize);
    EXPECT_TRUE(g.user.Saw("message 61375"));
}

// A changed ground cell reaches the server only in a game, with its cell wrapped onto the map.
TEST(RecordSending, GroundUpdatesOnlyInAGame) {
    for (const auto state : {ConnectionState::Closed, ConnectionState::Connected, ConnectionState::LoggedIn,
                             ConnectionState::InGame}) {
        RulesGame g(24, 24, 0, true, true);
        g.link.SetState(state);
        g.doc.SetTile(23, 4, 30);
        g.ctx.SendGround(-1, 4);
        if (state == ConnectionState::InGame)
            EXPECT_EQ(g.link.lines, std::vector<std::string>{"UPDGRND 23,4,30"});
        else
            EXPECT_TRUE(g.link.lines.empty()) << static_cast<int>(state);
    }
}

} // namespace
} // namespace corvane
