// Moving one step as a function of the game: costs, terrain, what a step turns out to be and why it is
// refused, the change it makes, who sees whom, and the occupancy grid.
#include "game/testing/rules_game.h"

#include "game/rules/movement.h"
#include "game/rules/occupancy.h"
#include "game/rules/special_cells.h"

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
        // Soldier type 11 pays 1 on road, bridge, farm and city site. It pays 2 on grass, shore
        // and path, and 3 on forest, desert and snow. Falcon type 41 pays 1 on all of them.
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
    // Type 11 cannot enter 28, 60, 70 or 129, but it crosses bridge 42, and type 41 enters 28 and
    // 60. Type 32 leaves 60 for shore, bridge or 129 but not for grass. Type 13 enters 60 from
    // road 36 but not from grass, so the tile left matters as well as the tile entered.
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
        // CanEnterTerrain gets both cells, first (5, 5) and then (6, 5), which is why the origin
        // tile can change the answer.
        EXPECT_EQ(CanEnterTerrain(g.doc, c.type, 5, 5, 6, 5), c.ok)
            << c.type << ": " << int(c.from) << "->" << int(c.to);
    }
}

TEST(Visibility, HiddenUnitsAndRadar) {
    RulesGame g;
    // Type 22 is seen by player 0, but types 20 and 16 are hidden by default. Radar then reveals
    // 16 but not 20, and alliance reveals 20, which its owner, player 1, also sees.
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

// From player 0's view, an own unit blocks its cell. An own city is marked kCellOwnStructure even
// with an own unit inside. A transport carrying a rider is blocked and marked kCellTransport. An
// enemy city blocks its cell and casts an enemy zone onto neighbours, including the diagonal (13,
// 11).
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
    // The enemy unit on the border at (0, 3) blocks its own cell but gives (1, 3) no zone.
    EXPECT_EQ(grid.At(0, 3), kCellBlocked);
    EXPECT_EQ(grid.At(1, 3), 0);

    // For an automated player, own units stop blocking and an unfortified enemy city blocks
    // nothing, but the border enemy still blocks.
    g.P(0).SetStatus(kStatusAutomated | kStatusBaseEstablished);
    grid.Rebuild(g.doc, 0);
    EXPECT_EQ(grid.At(5, 5), 0);
    EXPECT_EQ(grid.At(12, 12), 0); // an unfortified city blocks nothing for the computer
    EXPECT_EQ(grid.At(0, 3), kCellBlocked);
}

TEST(Steps, CheckTellsWhatAStepIsOrWhyItIsRefused) {
    struct Case {
        const char* what;
        int x, y;
        bool allowed;
        StepKind kind;
        int stringId; // of a refusal; 0 for a silent one
    };
    // Player 0's Jeep (type 12) at (5, 5) with its neighbours filled in below.
    const Case cases[] = {
        {"walk onto grass", 4, 4, true, StepKind::Walk, 0},
        {"into an own city", 6, 5, true, StepKind::IntoStructure, 0},
        {"aboard an own Cargo", 4, 5, true, StepKind::Board, 0},
        {"attack a foreign unit", 6, 6, true, StepKind::Attack, 0},
        {"an own unit in the way", 5, 6, false, StepKind::Walk, str::kUnitAlreadyThere},
        {"onto a mountain", 4, 6, false, StepKind::Walk, str::kCannotGoThere},
        {"into a full Cargo", 5, 4, false, StepKind::Walk, str::kTransportFull},
        {"not a neighbour", 7, 5, false, StepKind::Walk, 0},
        {"off the map", -1, 5, false, StepKind::Walk, 0},
    };
    // Each case rebuilds the same surroundings. The jeep is at (5, 5), with the own city at (6, 5)
    // and a Cargo at (4, 5). The enemy is at (6, 6) and an own soldier at (5, 6), tile 28 lies at
    // (4, 6) and the full Cargo is at (5, 4).
    for (const Case& c : cases) {
        RulesGame g;
        Unit& jeep = g.AddUnit(0, 12, 5, 5);
        g.AddCity(0, 6, 5);
        const Unit& cargo = g.AddUnit(0, 15, 4, 5);
        const Unit& enemy = g.AddUnit(1, 11, 6, 6);
        g.AddUnit(0, 11, 5, 6);
        g.doc.SetTile(4, 6, 28);
        const Unit& full = g.AddUnit(0, 15, 5, 4);
        // Loading the Cargo with TransportCapacity(15) riders is what turns boarding it into
        // kTransportFull.
        for (int i = 0; i < TransportCapacity(15); ++i)
            g.AddUnit(0, 11, 5, 4).carrier = full.id;
        const StepCheck check = CheckStep(g.doc, 0, jeep, c.x, c.y);
        EXPECT_EQ(static_cast<bool>(check.verdict), c.allowed) << c.what;
        EXPECT_EQ(check.verdict.stringId, c.stringId) << c.what;
        // No unit here has spent its moves, so noMovesLeft must stay false even when a step is
        // refused.
        EXPECT_FALSE(check.noMovesLeft) << c.what;
        if (!c.allowed)
            continue;
        EXPECT_EQ(check.kind, c.kind) << c.what;
        // Only boarding and attacking name a target, the Cargo's id or the enemy's, and every
        // other kind carries 0.
        const std::uint16_t target = c.kind == StepKind::Board    ? cargo.id
                                     : c.kind == StepKind::Attack ? enemy.id
                                                                  : 0;
        EXPECT_EQ(check.targetId, target) << c.what;
    }
    // Another player's unit, a spent unit, a transport boarding another, a step from zone to zone.
    RulesGame g;
    Unit& theirs = g.AddUnit(1, 11, 5, 5);
    // Player 0 may not step a unit that belongs to player 1.
    EXPECT_FALSE(CheckStep(g.doc, 0, theirs, 6, 5).verdict);
    Unit& spent = g.AddUnit(0, 11, 8, 8);
    // With moves at 10 the soldier is refused, and the refusal is flagged through noMovesLeft.
    spent.moves = 10;
    const StepCheck tired = CheckStep(g.doc, 0, spent, 9, 8);
    EXPECT_FALSE(tired.verdict);
    EXPECT_TRUE(tired.noMovesLeft);
    Unit& truck = g.AddUnit(0, 15, 12, 2);
    g.AddUnit(0, 31, 13, 2);
    // Transport type 15 may not board type 31, and the step is refused with kTransportInTransport.
    EXPECT_EQ(CheckStep(g.doc, 0, truck, 13, 2).verdict.stringId, str::kTransportInTransport);
    g.AddUnit(1, 11, 16, 16);
    Unit& scout = g.AddUnit(0, 11, 15, 14);
    // Entering the zone around the enemy at (16, 16) from outside is allowed. Stepping from zone
    // cell (15, 15) to zone cell (16, 15) is refused with kEnemyTerritory.
    EXPECT_TRUE(CheckStep(g.doc, 0, scout, 15, 15).verdict);
    scout.y = 15;
    EXPECT_EQ(CheckStep(g.doc, 0, scout, 16, 15).verdict.stringId, str::kEnemyTerritory);
}

TEST(Steps, ApplyPaysMovesAndTakesPassengersAlong) {
    RulesGame g;
    Unit& cargo = g.AddUnit(0, 15, 5, 5);
    Unit& rider = g.AddUnit(0, 11, 5, 5);
    rider.carrier = cargo.id;
    cargo.moves = 12;
    // Grass costs the Cargo 2, so its moves go from 12 to 10. The rider moves with it and keeps
    // its carrier.
    StepCheck walk = CheckStep(g.doc, 0, cargo, 6, 6); // grass: 2 moves
    ASSERT_TRUE(walk.verdict);
    const StepOutcome walked = ApplyStep(g.doc, 0, cargo, 6, 6, walk);
    EXPECT_FALSE(walked.more);
    EXPECT_EQ(cargo.moves, 10);
    // Here moved holds the Cargo first and then its rider.
    EXPECT_EQ(walked.moved, (std::vector<Unit*>{&cargo, &rider}));
    EXPECT_EQ(rider.x, 6);
    EXPECT_EQ(rider.carrier, cargo.id);

    Unit& soldier = g.AddUnit(0, 11, 7, 6);
    const StepCheck board = CheckStep(g.doc, 0, soldier, 6, 6);
    ASSERT_EQ(board.kind, StepKind::Board);
    // Boarding the Cargo at (6, 6) sets the soldier's carrier to the Cargo's id and reports more
    // as true, unlike the plain walk. Afterwards the soldier's moves read 13.
    const StepOutcome boarded = ApplyStep(g.doc, 0, soldier, 6, 6, board);
    EXPECT_TRUE(boarded.more);
    EXPECT_EQ(soldier.carrier, cargo.id);
    EXPECT_EQ(soldier.moves, 13);
}

TEST(Steps, APorcupinePutDownOnTheBaseCompletesTheStar) {
    RulesGame g;
    // Porcupines stand at the four diagonal corners two cells from the base at (10, 10). The last
    // one rides the Cargo standing on the base.
    g.AddUnit(0, kTypeBase, 10, 10);
    for (auto [x, y] : {std::pair{8, 8}, {12, 8}, {8, 12}, {12, 12}})
        g.AddUnit(0, 16, x, y);
    Unit& cargo = g.AddUnit(0, 15, 10, 10);
    Unit& last = g.AddUnit(0, 16, 10, 10);
    last.carrier = cargo.id;
    // Stepping the carried porcupine toward (11, 10) counts as a Place step rather than a walk.
    const StepCheck place = CheckStep(g.doc, 0, last, 11, 10);
    ASSERT_TRUE(place.verdict);
    ASSERT_EQ(place.kind, StepKind::Place);
    // The porcupine stays on the base cell with x at 10, its carrier is cleared and its moves are
    // set to 10. Completing the star sets baseHidden in the outcome and kStatusBaseHidden in the
    // player's status.
    const StepOutcome placed = ApplyStep(g.doc, 0, last, 11, 10, place);
    EXPECT_TRUE(placed.baseHidden);
    EXPECT_FALSE(placed.more);
    EXPECT_EQ(placed.moved, std::vector<Unit*>{&last});
    EXPECT_EQ(last.x, 10);
    EXPECT_EQ(last.carrier, 0);
    EXPECT_EQ(last.moves, 10);
    EXPECT_TRUE(g.P(0).Status() & kStatusBaseHidden);
}

TEST(SpecialCells, ChecksAndTheFounding) {
    struct Case {
        TileCode tile;
        bool city, mine, treasure;
    };
    // grass, a grass city site, iron, wood, a wreck
    for (const Case c :
         {Case{0, false, false, false}, Case{91, true, false, false}, Case{92, false, true, false},
          Case{93, false, true, false}, Case{129, false, false, true}}) {
        RulesGame g;
        g.doc.SetTile(6, 5, c.tile);
        // Grass allows nothing, site 91 allows a city, tiles 92 and 93 a mine, and 129 a treasure.
        EXPECT_EQ(static_cast<bool>(CheckEstablishCity(g.doc, 0, 6, 5)), c.city) << int(c.tile);
        EXPECT_EQ(static_cast<bool>(CheckEstablishMine(g.doc, 0, 6, 5)), c.mine) << int(c.tile);
        EXPECT_EQ(static_cast<bool>(CheckTreasure(g.doc, 0, 6, 5)), c.treasure) << int(c.tile);
    }
    RulesGame g;
    g.doc.SetTile(6, 5, 91);
    g.doc.SetTile(7, 5, 92);
    // The expected name comes from a local copy of the counter passed to Next. Founding must leave
    // the document's counter where that copy ends.
    std::uint16_t counter = g.doc.cityNameCounter;
    const std::string expectedName = g.doc.cityNames.Next(counter);
    // With 29 passed, the population comes out at 129.
    const City& city = ApplyFoundCity(g.doc, 1, 6, 5, 29);
    EXPECT_EQ(city.population, 129);
    EXPECT_EQ(city.Name(), expectedName);
    EXPECT_EQ(city.owner, 1);
    EXPECT_EQ(g.doc.cityNameCounter, counter);
    EXPECT_FALSE(CheckEstablishCity(g.doc, 0, 6, 5)); // one city to a site, whoever holds it
    // Once player 1 holds the mine, the site is refused to player 0 as well, just as with the
    // city.
    ApplyEstablishMine(g.doc, 1, 7, 5);
    EXPECT_FALSE(CheckEstablishMine(g.doc, 0, 7, 5));
}

} // namespace
} // namespace corvane
