// Moving one step: costs, terrain, own structures, transports, enemy zones, units that cannot walk,
// the Porcupine star and the next unit.
#include "game/testing/rules_game.h"

#include "game/play/movement_commands.h"
#include "game/play/next_unit.h"
#include "game/rules/occupancy.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

TEST(Movement, StepCostsByTerrain) {
    struct Case {
        TileCode tile;
        int soldier, falcon;
    };
    // grass, forest, desert, snow, shore, path, road, bridge, farm, city site
    for (const Case c : {Case{0, 2, 1}, Case{4, 3, 1}, Case{63, 3, 1}, Case{77, 3, 1}, Case{48, 2, 1},
                         Case{133, 2, 1}, Case{36, 1, 1}, Case{42, 1, 1}, Case{125, 1, 1}, Case{91, 1, 1}}) {
        EXPECT_EQ(StepCost(11, TerrainClassOfTile(c.tile)), c.soldier) << int(c.tile);
        EXPECT_EQ(StepCost(41, TerrainClassOfTile(c.tile)), c.falcon);
    }
}

TEST(Movement, PassableTerrain) {
    struct Case {
        int type;
        TileCode from, to;
        bool ok;
    };
    const Case cases[] = {
        {11, 0, 28, false}, {11, 0, 60, false}, {11, 0, 70, false},  {11, 0, 129, false},
        {11, 0, 42, true},  {36, 0, 60, false}, {41, 0, 28, true},   {41, 0, 60, true},
        {32, 60, 0, false}, {32, 60, 48, true}, {32, 60, 42, true},  {32, 60, 129, true},
        {13, 36, 60, true}, {13, 0, 60, false}, {11, 54, 55, false}, {11, 54, 0, true},
    };
    for (const auto& c : cases) {
        RulesGame g;
        g.doc.SetTile(5, 5, c.from);
        g.doc.SetTile(6, 5, c.to);
        EXPECT_EQ(CanEnterTerrain(g.doc, c.type, 5, 5, 6, 5), c.ok)
            << c.type << ": " << int(c.from) << "->" << int(c.to);
    }
}

TEST(Movement, GrassStepWithOneMoveLeftEndsAtTen) {
    RulesGame g;
    Unit& u = g.AddUnit(0, 11, 5, 5);
    u.moves = 11;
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

TEST(Visibility, HiddenUnitsAndRadar) {
    RulesGame g;
    Unit& commando = g.AddUnit(1, 20, 5, 5);
    Unit& porcupine = g.AddUnit(1, 16, 6, 5);
    Unit& tiger = g.AddUnit(1, 22, 7, 5);
    EXPECT_FALSE(IsVisibleTo(g.doc, commando, 0));
    EXPECT_FALSE(IsVisibleTo(g.doc, porcupine, 0));
    EXPECT_TRUE(IsVisibleTo(g.doc, tiger, 0));
    g.P(0).SetStatus(kStatusBaseEstablished | kStatusRadar);
    EXPECT_TRUE(IsVisibleTo(g.doc, porcupine, 0));
    EXPECT_FALSE(IsVisibleTo(g.doc, commando, 0));
    g.P(0).SetRelationTo(1, Relation::Allied);
    EXPECT_TRUE(IsVisibleTo(g.doc, commando, 0));
    EXPECT_TRUE(IsVisibleTo(g.doc, commando, 1));
}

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

TEST(Occupancy, GridForTheLocalPlayer) {
    RulesGame g;
    g.AddUnit(0, 11, 5, 5);
    g.AddCity(0, 7, 7);
    g.AddUnit(0, 11, 7, 7);
    Unit& t = g.AddUnit(0, 15, 9, 9);
    g.AddCity(1, 12, 12);
    g.AddUnit(1, 11, 0, 3); // on the border: no zone
    Unit& rider = g.AddUnit(0, 11, 9, 9);
    rider.carrier = t.id;
    OccupancyGrid grid;
    grid.Rebuild(g.doc, 0);
    EXPECT_EQ(grid.At(5, 5), kCellBlocked);
    EXPECT_EQ(grid.At(7, 7), kCellOwnStructure);
    EXPECT_EQ(grid.At(9, 9), kCellBlocked | kCellTransport);
    EXPECT_EQ(grid.At(12, 12), kCellBlocked | kCellEnemyZone);
    EXPECT_EQ(grid.At(13, 11), kCellEnemyZone);
    EXPECT_EQ(grid.At(0, 3), kCellBlocked);
    EXPECT_EQ(grid.At(1, 3), 0);

    g.P(0).SetStatus(kStatusAutomated | kStatusBaseEstablished);
    grid.Rebuild(g.doc, 0);
    EXPECT_EQ(grid.At(5, 5), 0);
    EXPECT_EQ(grid.At(12, 12), 0); // an unfortified city blocks nothing for the computer
    EXPECT_EQ(grid.At(0, 3), kCellBlocked);
}

} // namespace
} // namespace corvane
