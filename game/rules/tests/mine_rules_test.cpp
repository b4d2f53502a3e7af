// Mines and trucks as pure checks and changes of the game: the mine factory with the money rule, the
// truck at its mine, and selling ore in an own city.
#include "game/testing/rules_game.h"

#include "game/rules/mine_rules.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

TEST(MineFactoryRule, OwnMineOnceAndTheMoney) {
    RulesGame g;
    // AddMine takes the owner, mine type, cell and, optionally, the amount. The gold mine here is
    // type 8.
    Mine& gold = g.AddMine(0, 8, 5, 5);
    Mine& theirs = g.AddMine(1, 2, 7, 7);
    // A factory may only be bought for the player's own mine.
    EXPECT_FALSE(CheckBuyMineFactory(g.doc, 0, &theirs));
    // One dollar short of kMoneyReserve plus the price is refused with lacksMoney and
    // kNotEnoughMoney. With exactly that sum the purchase goes through and leaves the player
    // holding kMoneyReserve.
    g.P(0).SetMoney(kMoneyReserve + MineFactoryPrice(8) - 1);
    const Verdict poor = CheckBuyMineFactory(g.doc, 0, &gold);
    EXPECT_TRUE(poor.lacksMoney);
    EXPECT_EQ(poor.stringId, str::kNotEnoughMoney);
    g.P(0).SetMoney(kMoneyReserve + MineFactoryPrice(8));
    ASSERT_TRUE(CheckBuyMineFactory(g.doc, 0, &gold));
    ApplyBuyMineFactory(g.doc, 0, gold);
    EXPECT_EQ(g.P(0).Money(), kMoneyReserve);
    EXPECT_EQ(gold.mineFlags, kMineFactory);
    // A second purchase is refused because the factory exists, not for lack of money, so
    // lacksMoney stays false.
    const Verdict again = CheckBuyMineFactory(g.doc, 0, &gold);
    EXPECT_FALSE(again);
    EXPECT_FALSE(again.lacksMoney);
}

TEST(TruckRules, WhatEachCommandNeedsAtTheMine) {
    struct Case {
        const char* what;
        int mineType, amount;
        std::uint8_t mineFlags, cargo;
        bool load, unload, assign;
    };
    // Each row sets the mine's type, amount and flags and the truck's level, then says which of
    // load, unload and assign must be allowed.
    const Case cases[] = {
        {"empty truck, gold mine with output", 8, 4, 0, 0x00, true, false, true},
        {"empty truck, mine without output", 8, 0, 0, 0x00, false, false, true},
        {"gold truck, gold mine", 8, 4, 0, 0x43, true, true, false},
        {"full gold truck", 8, 4, 0, 0x4A, false, true, false},
        {"gold truck, iron mine", 2, 4, 0, 0x43, false, false, false},
        {"empty truck, a truck assigned already", 2, 4, kMineTruckAssigned, 0x00, true, false, false},
    };
    for (const Case& c : cases) {
        RulesGame g;
        Mine& m = g.AddMine(0, c.mineType, 5, 5, c.amount);
        m.mineFlags = c.mineFlags;
        Unit& truck = g.AddUnit(0, kTypeTruck, 5, 5);
        truck.level = c.cargo;
        EXPECT_EQ(bool(CheckLoadTruck(g.doc, 0, &m, &truck)), c.load) << c.what;
        EXPECT_EQ(bool(CheckUnloadTruck(g.doc, 0, &m, &truck)), c.unload) << c.what;
        EXPECT_EQ(bool(CheckAssignTruck(g.doc, 0, &m, &truck)), c.assign) << c.what;
        // None of them for another player, or away from the mine.
        EXPECT_FALSE(CheckAssignTruck(g.doc, 1, &m, &truck)) << c.what;
        EXPECT_FALSE(CheckLoadTruck(g.doc, 1, &m, &truck)) << c.what;
        // With the truck moved one cell off the mine, unloading must be refused even in rows that
        // allowed it.
        truck.x = 6;
        EXPECT_FALSE(CheckUnloadTruck(g.doc, 0, &m, &truck)) << c.what;
    }
}

TEST(TruckRules, LoadUnloadAndAssignChangeMineAndTruck) {
    RulesGame g;
    Mine& m = g.AddMine(0, 8, 5, 5, 14);
    Unit& truck = g.AddUnit(0, kTypeTruck, 5, 5);
    truck.level = 0x43;
    // Loading takes 7 from a mine holding 14, so the mine drops to 7 and level goes from 0x43 to
    // 0x4A. Unloading then returns the load, taking the mine from 7 to 17 and resetting level to
    // 0.
    ApplyLoadTruck(m, truck);
    EXPECT_EQ(truck.level, 0x4A);
    EXPECT_EQ(m.amount, 7);
    ApplyUnloadTruck(m, truck);
    EXPECT_EQ(truck.level, 0);
    EXPECT_EQ(m.amount, 17);
    const auto id = truck.id;
    // Assigning sets kMineTruckAssigned and removes the truck from the object list. That is why
    // the id is saved before the call and truck is not used afterwards.
    ApplyAssignTruck(g.doc, m, truck);
    EXPECT_EQ(m.mineFlags, kMineTruckAssigned);
    EXPECT_EQ(g.doc.objects.FindById(id), nullptr);
}

TEST(SellOreRule, ALoadedOwnTruckInAnOwnCity) {
    RulesGame g;
    g.AddCity(0, 5, 5);
    g.AddCity(1, 9, 9);
    Unit& truck = g.AddUnit(0, kTypeTruck, 5, 5);
    truck.level = 0x25; // five wood
    Unit& theirs = g.AddUnit(1, kTypeTruck, 5, 5);
    theirs.level = 0x25;
    Unit& soldier = g.AddUnit(0, 11, 5, 5);
    soldier.level = 0x25;
    // Selling needs player 0's own truck inside player 0's own city. Another player's truck is
    // refused, and so is a soldier with the same level.
    EXPECT_FALSE(CheckSellOre(g.doc, 0, &theirs));
    EXPECT_FALSE(CheckSellOre(g.doc, 0, &soldier));
    truck.x = 9;
    truck.y = 9;
    EXPECT_FALSE(CheckSellOre(g.doc, 0, &truck)); // another player's city
    truck.x = 5;
    truck.y = 5;
    ASSERT_TRUE(CheckSellOre(g.doc, 0, &truck));
    // Five wood sell for 50, raising player 0 from 1000 to 1050 and emptying the truck.
    EXPECT_EQ(OrePrice(truck), 50);
    EXPECT_EQ(ApplySellOre(g.doc, 0, truck), 50);
    EXPECT_EQ(truck.level, 0);
    EXPECT_EQ(g.P(0).Money(), 1050);
    EXPECT_FALSE(CheckSellOre(g.doc, 0, &truck)); // nothing left to sell
}

TEST(Mines, ProductionPerTurn) {
    struct Case {
        int type;
        std::uint8_t flags;
        int amount, income, amountAfter;
    };
    // An unassigned type 2 mine grows from 1 to 2 with no income, or to 3 with a factory. An
    // assigned type 0 mine at 12 pays 100 and drops to 3. An assigned type 8 mine with a factory
    // at 2 pays 60 and drops to 0.
    for (const Case c :
         {Case{2, 0, 1, 0, 2}, Case{2, kMineFactory, 1, 0, 3}, Case{0, kMineTruckAssigned, 12, 100, 3},
          Case{8, kMineTruckAssigned | kMineFactory, 2, 60, 0}}) {
        // A bare Mine is enough here, since RunMineProduction takes only the mine and no game.
        Mine m;
        m.type = static_cast<std::uint8_t>(c.type);
        m.mineFlags = c.flags;
        m.amount = static_cast<std::uint8_t>(c.amount);
        EXPECT_EQ(RunMineProduction(m), c.income);
        EXPECT_EQ(m.amount, c.amountAfter);
    }
}

} // namespace
} // namespace corvane
