// Moving one step in play: refusals and their sounds, records sent, own structures, transports, enemy
// zones, units that cannot walk, the Porcupine star announced, and the next unit.
#include "game/testing/rules_game.h"

#include "game/play/movement_commands.h"
#include "game/play/next_unit.h"
#include "game/rules/occupancy.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

TEST(Movement, GrassStepWithOneMoveLeftEndsAtTen) {
    RulesGame g;
    Unit& u = g.AddUnit(0, 11, 5, 5);
    u.moves = 11;
    // The unit does move and one record goes out, although MoveStep returns false. After the step,
    // a move count of 10 counts as none left, so the next step is refused with the status text.
    EXPECT_FALSE(MoveStep(g.ctx, u, 6, 6));
    EXPECT_EQ(u.x, 6);
    EXPECT_EQ(u.moves, 10);
    EXPECT_EQ(g.RecordsSent(), 1);
    EXPECT_FALSE(MoveStep(g.ctx, u, 7, 6));
    EXPECT_EQ(u.x, 6);
    EXPECT_TRUE(g.user.Saw("statustext Diese Einheit hat keine Züge mehr übrig!"));
}

TEST(Movement, RefusedStepsLeaveEverythingAsItWas) {
    RulesGame g;
    // Three refusals follow: tile 28 on the target cell, an own non-transport unit at 4,5, and a
    // cell two columns away. None of them moves either unit, spends a move or sends a record.
    g.doc.SetTile(6, 5, 28);
    Unit& u = g.AddUnit(0, 11, 5, 5);
    Unit& other = g.AddUnit(0, 11, 4, 5);
    EXPECT_FALSE(MoveStep(g.ctx, u, 6, 5));
    EXPECT_TRUE(g.user.Saw("status 61422"));
    EXPECT_TRUE(g.user.Saw("sound Pinpon.Wav"));
    EXPECT_FALSE(MoveStep(g.ctx, u, 4, 5));
    EXPECT_TRUE(g.user.Saw("status 61421"));
    EXPECT_FALSE(MoveStep(g.ctx, u, 7, 5)); // not a neighbour
    EXPECT_EQ(u.x, 5);
    EXPECT_EQ(u.moves, 14);
    EXPECT_EQ(other.x, 4);
    EXPECT_EQ(g.RecordsSent(), 0);
}

// The enemy's zone covers the cells next to 10,10. Both 9,9 and 10,9 touch it, so the second step
// goes from zone to zone. The unit gets 40 moves so that later steps never run short.
TEST(Movement, EnemyZoneToEnemyZoneIsRefused) {
    RulesGame g;
    g.AddUnit(1, 11, 10, 10);
    Unit& u = g.AddUnit(0, 11, 9, 8); // two rows above the enemy: outside its zone
    u.moves = 40;
    EXPECT_TRUE(MoveStep(g.ctx, u, 9, 9));   // into the zone: allowed
    EXPECT_FALSE(MoveStep(g.ctx, u, 10, 9)); // zone to zone
    EXPECT_TRUE(g.user.Saw("status 61423"));
    EXPECT_TRUE(MoveStep(g.ctx, u, 8, 8)); // out again
    // An ally makes no zone.
    g.Relate(0, 1, Relation::Allied);
    EXPECT_TRUE(MoveStep(g.ctx, u, 9, 9));
    EXPECT_TRUE(MoveStep(g.ctx, u, 10, 9));
    EXPECT_EQ(u.x, 10);
}

TEST(Transports, BoardingCapacityAndCarriage) {
    struct Case {
        int transport, capacity;
    };
    // Each transport type is filled to its capacity with carried units, so one more soldier is
    // refused and stays where it was, uncarried.
    for (const Case c : {Case{15, 3}, Case{31, 8}, Case{38, 5}}) {
        RulesGame g;
        Unit& t = g.AddUnit(0, c.transport, 6, 5);
        for (int i = 0; i < c.capacity; ++i)
            g.AddUnit(0, 11, 6, 5).carrier = t.id;
        Unit& u = g.AddUnit(0, 11, 5, 5);
        EXPECT_FALSE(MoveStep(g.ctx, u, 6, 5));
        EXPECT_TRUE(g.user.Saw("message 61298"));
        EXPECT_EQ(u.carrier, 0);
        EXPECT_EQ(u.x, 5);
    }
    RulesGame g;
    Unit& t = g.AddUnit(0, 15, 6, 5);
    Unit& u = g.AddUnit(0, 11, 5, 5);
    // Boarding an empty type 15 transport costs one move, 14 to 13, and selects the transport.
    EXPECT_TRUE(MoveStep(g.ctx, u, 6, 5));
    EXPECT_EQ(u.carrier, t.id);
    EXPECT_EQ(u.moves, 13);
    EXPECT_EQ(g.ctx.play.selected, t.id); // bSelectAfterLoad
    EXPECT_TRUE(g.user.Saw("sound Tchich.Wav"));
    // The transport takes it along; stepping off unloads it.
    EXPECT_TRUE(MoveStep(g.ctx, t, 7, 5));
    EXPECT_EQ(u.x, 7);
    EXPECT_TRUE(MoveStep(g.ctx, u, 8, 5));
    EXPECT_EQ(u.carrier, 0);
    EXPECT_EQ(t.x, 7);
    // A transport does not board another one.
    Unit& t2 = g.AddUnit(0, 15, 6, 5);
    EXPECT_FALSE(MoveStep(g.ctx, t2, 7, 5));
    EXPECT_TRUE(g.user.Saw("message 61370"));
}

TEST(Transports, OwnStructuresTakeAnyNumberOfUnits) {
    RulesGame g;
    City& c = g.AddCity(0, 6, 5);
    for (int i = 0; i < 3; ++i)
        g.AddUnit(0, 11, 6, 5);
    Unit& u = g.AddUnit(0, 22, 5, 5);
    EXPECT_TRUE(MoveStep(g.ctx, u, 6, 5));
    EXPECT_EQ(u.x, c.x);
    EXPECT_EQ(u.moves, 16); // one move into an own structure
}

TEST(Stationary, PlacedOnlyFromATransportOntoAnOwnStructure) {
    RulesGame g;
    Unit& cargo = g.AddUnit(0, 15, 5, 5);
    Unit& patriot = g.AddUnit(0, 24, 5, 5);
    patriot.carrier = cargo.id;
    // The first step is refused with no own structure under the transport, and the unit stays
    // carried. Once a city stands there, the step still returns false, but the unit is set down on
    // the transport's own cell, not the target. It leaves the carrier with 10 moves, which means
    // none.
    EXPECT_FALSE(MoveStep(g.ctx, patriot, 6, 5));
    EXPECT_EQ(patriot.carrier, cargo.id);
    g.AddCity(0, 5, 5);
    EXPECT_FALSE(MoveStep(g.ctx, patriot, 6, 5));
    EXPECT_EQ(patriot.carrier, 0);
    EXPECT_EQ(patriot.moves, 10);
    EXPECT_EQ(patriot.x, 5);
}

TEST(Stationary, FourPorcupinesAndOneOnTheBaseHideIt) {
    RulesGame g;
    // The type 3 unit at 10,10 is object 1, the base checked at the end. Two of the four corner
    // type 16 units belong to player 1, yet the star is still announced. The fifth comes off a
    // transport onto the base cell.
    g.AddUnit(0, 3, 10, 10);
    for (auto [x, y] : {std::pair{8, 8}, {12, 8}, {8, 12}, {12, 12}})
        g.AddUnit(x == 8 ? 1 : 0, 16, x, y);
    Unit& cargo = g.AddUnit(0, 15, 10, 10);
    Unit& last = g.AddUnit(0, 16, 10, 10);
    last.carrier = cargo.id;
    MoveStep(g.ctx, last, 11, 10);
    EXPECT_TRUE(g.P(0).Status() & kStatusBaseHidden);
    EXPECT_TRUE(g.user.Saw("sound FIN.WAV"));
    EXPECT_TRUE(g.user.Saw("message 61322"));
    EXPECT_TRUE(g.Sent("UPDSTAT Adler,17,50,0,0"));
    ASSERT_EQ(g.reports.mails.size(), 1u);
    EXPECT_TRUE(g.reports.mails[0].starts_with("*Your Radar Crew|*ALL*|NEWS UPDATE!|"));
    EXPECT_FALSE(IsVisibleTo(g.doc, *g.doc.objects.FindById(1), 1)); // the base, to player 1
}

// Three candidates are skipped: the unit with unitFlags 1, the one at 10 moves and the type 16
// unit. Player 1's unit is skipped too. Only b and a remain, so the third pick wraps back to b,
// which also becomes the selection and moves the cursor to column 6. With no units at all,
// NextUnit returns null with a status and a sound.
TEST(NextUnit, RoundTheListSkippingHeldAndSpentUnits) {
    RulesGame g;
    Unit& a = g.AddUnit(0, 11, 1, 1);
    Unit& held = g.AddUnit(0, 11, 2, 2);
    held.unitFlags = 1;
    Unit& spent = g.AddUnit(0, 11, 3, 3);
    spent.moves = 10;
    g.AddUnit(0, 16, 4, 4);
    g.AddUnit(1, 11, 5, 5);
    Unit& b = g.AddUnit(0, 22, 6, 6);
    // The list is newest first: b, ..., a.
    std::vector<int> picked;
    for (int i = 0; i < 3; ++i)
        picked.push_back(NextUnit(g.ctx)->id);
    EXPECT_EQ(picked, (std::vector<int>{b.id, a.id, b.id}));
    EXPECT_EQ(g.ctx.play.selected, b.id);
    EXPECT_EQ(g.ctx.play.cursorX, 6);

    RulesGame none;
    EXPECT_EQ(NextUnit(none.ctx), nullptr);
    EXPECT_TRUE(none.user.Saw("status 62232"));
    EXPECT_TRUE(none.user.Saw("sound Pinpon.Wav"));
}

} // namespace
} // namespace corvane
