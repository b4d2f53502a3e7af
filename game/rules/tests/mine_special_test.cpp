// A mine's production, a truck meeting its mine, city sites, resource sources and wrecks.
#include "game/testing/rules_game.h"

#include "game/rules/mine_rules.h"
#include "game/rules/movement.h"
#include "game/rules/special_cells.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

TEST(Trucks, EnteringAMineWithOutputOpensTheMineWindow) {
    RulesGame g;
    // A type 2 mine with amount 2 lies east of player 0's type 14 truck. Stepping onto it must
    // show dialog 3 with the mine's id.
    Mine& m = g.AddMine(0, 2, 6, 5, 2);
    Unit& truck = g.AddUnit(0, 14, 5, 5);
    // MoveStep runs through g.ctx, which is how the test game records what the user saw and the
    // messages that were sent.
    MoveStep(g.ctx, truck, 6, 5);
    EXPECT_TRUE(g.user.Saw("dialog 3 " + std::to_string(m.id)));
}

// These rows repeat the other ProductionPerTurn test exactly, so a change to the production rule
// must update both.
TEST(Mines, ProductionPerTurn) {
    struct Case {
        int type;
        std::uint8_t flags;
        int amount, income, amountAfter;
    };
    for (const Case c :
         {Case{2, 0, 1, 0, 2}, Case{2, kMineFactory, 1, 0, 3}, Case{0, kMineTruckAssigned, 12, 100, 3},
          Case{8, kMineTruckAssigned | kMineFactory, 2, 60, 0}}) {
        Mine m;
        m.type = static_cast<std::uint8_t>(c.type);
        m.mineFlags = c.flags;
        m.amount = static_cast<std::uint8_t>(c.amount);
        EXPECT_EQ(RunMineProduction(m), c.income);
        EXPECT_EQ(m.amount, c.amountAfter);
    }
}

TEST(SpecialCells, InfantryFoundsACityOthersGetATip) {
    struct Case {
        TileCode site;
        int unitType;
        int cityType; // -1: no city
    };
    // Each site tile, entered by the paired unit type, founds a city of the listed type. Type 22
    // on site 91 founds none and only gets message 61299.
    for (const Case c :
         {Case{91, 11, 1}, Case{82, 12, 4}, Case{109, 17, 6}, Case{112, 20, 5}, Case{91, 22, -1}}) {
        RulesGame g;
        g.doc.SetTile(6, 5, c.site);
        // The new city takes its tax from the player's default tax, so 35 must reappear in taxRate
        // and in the ESTABLISHCITY message.
        g.P(0).SetDefaultTax(35);
        Unit& u = g.AddUnit(0, c.unitType, 5, 5);
        MoveStep(g.ctx, u, 6, 5);
        const GameObject* city = nullptr;
        // The loop keeps the last city it meets, which is the founded one when the step founds
        // exactly one.
        for (const auto& o : g.doc.objects)
            if (o.Kind() == ObjectKind::City)
                city = &o;
        if (c.cityType < 0) {
            EXPECT_EQ(city, nullptr);
            EXPECT_TRUE(g.user.Saw("message 61299"));
            continue;
        }
        ASSERT_NE(city, nullptr);
        const auto& cc = static_cast<const City&>(*city);
        EXPECT_EQ(cc.type, c.cityType);
        EXPECT_EQ(cc.taxRate, 35);
        EXPECT_EQ(cc.food, 4);
        EXPECT_EQ(cc.strength, 8);
        EXPECT_EQ(cc.Name(), "Ostwehr");
        // The population falls somewhere in 100..129, depending on the test game's random source.
        EXPECT_GE(cc.population, 100);
        EXPECT_LE(cc.population, 129);
        // The message lists the id, cell, population, tax and name, separated by commas.
        EXPECT_TRUE(g.Sent("ESTABLISHCITY " + std::to_string(cc.id) + ",6,5," +
                           std::to_string(cc.population) + ",35,Ostwehr"));
        EXPECT_TRUE(g.user.Saw("sound ETABLIR.WAV"));
        EXPECT_TRUE(g.user.Saw("message 61315"));
    }
}

TEST(SpecialCells, BulldozerOpensAMine) {
    struct Case {
        TileCode tile;
        int mineType;
    };
    // Bulldozer type 13 stepping onto each tile opens a mine of the paired type with amount 1. The
    // mine comes first in the object list and is announced with ESTABLISHMINE.
    for (const Case c : {Case{92, 2}, Case{93, 0}, Case{111, 7}, Case{132, 8}}) {
        RulesGame g;
        g.doc.SetTile(6, 5, c.tile);
        Unit& dozer = g.AddUnit(0, 13, 5, 5);
        MoveStep(g.ctx, dozer, 6, 5);
        const GameObject* mine = g.doc.objects.First();
        ASSERT_EQ(mine->Kind(), ObjectKind::Mine);
        EXPECT_EQ(mine->type, c.mineType);
        EXPECT_EQ(static_cast<const Mine*>(mine)->amount, 1);
        EXPECT_TRUE(g.Sent("ESTABLISHMINE " + std::to_string(mine->id) + ",6,5"));
        EXPECT_TRUE(g.user.Saw("message 61358"));
    }
    RulesGame g;
    // With tips off, a soldier on a mine tile opens no mine and shows no message, so the soldier
    // stays the only object.
    g.ctx.options.tips = false;
    g.doc.SetTile(6, 5, 92);
    Unit& soldier = g.AddUnit(0, 11, 5, 5);
    MoveStep(g.ctx, soldier, 6, 5);
    EXPECT_EQ(g.doc.objects.Size(), 1u);
    EXPECT_FALSE(g.user.SawPrefix("message")); // tips are off
}

TEST(SpecialCells, TreasureDraws) {
    struct Case {
        int draw;
        std::uint8_t options;
        int money;
        int navyTech;
        const char* message;
    };
    // Each row scripts the draw and the options. Draw 0 raises navy tech from 31 to 32; draws 1
    // and 5 give $25, draw 6 gives $50 and draw 14 gives $100. With option bit 0x80, draw 7 gives
    // nothing and no message.
    for (const Case c : {Case{0, 0, 0, 32, "message 61343"}, Case{1, 0, 25, 31, "message 61342"},
                         Case{5, 0, 25, 31, "message 61342"}, Case{6, 0, 50, 31, "message 61342"},
                         Case{14, 0, 100, 31, "message 61342"}, Case{7, 0x80, 0, 31, ""}}) {
        RulesGame g;
        g.doc.gameOptions = c.options;
        g.random = test::ScriptedRandom{c.draw};
        // After the treasure is taken, the wreck's cell must read tile 60, the same value passed
        // to MakeFlatMap.
        test::MakeFlatMap(g.doc, 24, 24, 60);
        g.doc.SetTile(6, 5, 129);
        Unit& shark = g.AddUnit(0, 33, 5, 5);
        MoveStep(g.ctx, shark, 6, 5);
        EXPECT_TRUE(g.Sent("TREASURE 6,5," + std::to_string(c.draw)));
        EXPECT_EQ(g.doc.TileAt(6, 5), 60);
        EXPECT_EQ(g.P(0).Money(), 1000 + c.money) << c.draw;
        EXPECT_EQ(g.P(0).NavyTech(), c.navyTech);
        if (*c.message) {
            EXPECT_TRUE(g.user.Saw(c.message));
        } else {
            EXPECT_FALSE(g.user.SawPrefix("message"));
        }
    }
    // Blueprints beyond the navy limit become a small treasure.
    RulesGame g;
    // With lastNavyUnit at 31, matching the starting navy tech, draw 0 cannot give a blueprint and
    // pays $25 instead.
    g.doc.lastNavyUnit = 31;
    EXPECT_EQ(ApplyTreasure(g.doc, 0, 3, 3, 0).money, 25);
}

} // namespace
} // namespace corvane
