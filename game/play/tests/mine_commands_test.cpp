// Mines and trucks as the person works them: the mine factory, loading, unloading and assigning a
// truck, and selling ore as a truck enters an own city.
#include "game/testing/rules_game.h"

#include "game/play/mine_commands.h"
#include "game/play/movement_commands.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

// The game starts each player with 1000, so each case expects 1000 minus its price: types 0 and 7
// cost 50, type 2 costs 25 and type 8 costs 75. A second purchase on the same mine is refused once
// kMineFactory is set.
TEST(Mines, FactoryPricesByType) {
    struct Case {
        int type, price;
    };
    for (const Case c : {Case{0, 50}, Case{2, 25}, Case{7, 50}, Case{8, 75}}) {
        RulesGame g;
        Mine& m = g.AddMine(0, c.type, 5, 5);
        ASSERT_TRUE(BuyMineFactory(g.ctx, m));
        EXPECT_EQ(g.P(0).Money(), 1000 - c.price);
        EXPECT_EQ(m.mineFlags, kMineFactory);
        EXPECT_TRUE(g.Sent("BUYFACT " + std::to_string(m.id)));
        EXPECT_FALSE(BuyMineFactory(g.ctx, m));
    }
}

// Money is set one short of the reserve plus the type 8 price. CheckBuyMineFactory reports
// lacksMoney in both runs, but only the automated player still buys and sends BUYFACT. The person
// instead gets the question and then the message, and the mine keeps no flags.
TEST(Mines, FactoryMoneyIsWaivedOnlyForAnAutomatedPlayer) {
    for (const bool automated : {false, true}) {
        RulesGame g;
        g.P(0).SetStatus(kStatusBaseEstablished | (automated ? kStatusAutomated : 0));
        g.P(0).SetMoney(kMoneyReserve + MineFactoryPrice(8) - 1);
        Mine& m = g.AddMine(0, 8, 5, 5);
        EXPECT_TRUE(CheckBuyMineFactory(g.doc, 0, &m).lacksMoney);
        EXPECT_EQ(BuyMineFactory(g.ctx, m), automated);
        EXPECT_EQ(g.Sent("BUYFACT " + std::to_string(m.id)), automated);
        if (!automated) {
            EXPECT_EQ(g.user.log, (std::vector<std::string>{"ask 61323", "message 61248"}));
            EXPECT_EQ(m.mineFlags, 0);
        }
    }
}

TEST(Trucks, LoadUnloadAssign) {
    RulesGame g;
    // The mine starts with 14. The truck holds 3 and fills to 0x4A, which the refusal at the end
    // of this block treats as full. So it takes 14 - (10 - 3) = 7 and leaves 7 in the mine.
    Mine& m = g.AddMine(0, 8, 5, 5, 14);
    Unit& truck = g.AddUnit(0, 14, 5, 5);
    truck.level = 0x43; // 3 gold already
    ASSERT_TRUE(LoadTruck(g.ctx, m, truck));
    EXPECT_EQ(truck.level, 0x4A);
    EXPECT_EQ(m.amount, 7);
    EXPECT_TRUE(g.Sent("LOADTRUCK " + std::to_string(truck.id)));
    EXPECT_FALSE(LoadTruck(g.ctx, m, truck)); // full

    // Unloading puts the whole load of 10 back, 7 + 10 = 17, and leaves the truck empty at level
    // 0.
    ASSERT_TRUE(UnloadTruck(g.ctx, m, truck));
    EXPECT_EQ(m.amount, 17);
    EXPECT_EQ(truck.level, 0);
    EXPECT_TRUE(g.Sent("UNLOADTRUCK " + std::to_string(truck.id)));

    Mine& iron = g.AddMine(0, 2, 5, 5, 3);
    truck.level = 0x42;
    EXPECT_FALSE(LoadTruck(g.ctx, iron, truck)); // carries gold
    truck.level = 0;
    const auto id = truck.id;
    // Assigning takes an empty truck out of the object list, so only its saved id is left to
    // check. The mine is marked kMineTruckAssigned.
    ASSERT_TRUE(AssignTruck(g.ctx, iron, truck));
    EXPECT_EQ(iron.mineFlags, kMineTruckAssigned);
    EXPECT_EQ(g.doc.objects.FindById(id), nullptr);
    EXPECT_TRUE(g.Sent("ASSIGNTRUCK " + std::to_string(id)));
    EXPECT_TRUE(g.user.Saw("ask 61368"));
}

TEST(Trucks, SellOreInAnOwnCity) {
    struct Case {
        std::uint8_t cargo;
        int price;
        const char* name;
    };
    // Each price fits the low nibble of the cargo as an amount times a rate per ore. For example,
    // 0x13 is 3 Eisen for 15, 0x25 is 5 Holz for 50, 0x31 is 1 Öl for 10, and 0x4A is 10 Gold for
    // 150. The truck is emptied and the money added on the step into the city.
    for (const Case c :
         {Case{0x13, 15, "Eisen"}, Case{0x25, 50, "Holz"}, Case{0x31, 10, "Öl"}, Case{0x4A, 150, "Gold"}}) {
        RulesGame g;
        g.AddCity(0, 6, 5);
        Unit& truck = g.AddUnit(0, 14, 5, 5);
        truck.level = c.cargo;
        MoveStep(g.ctx, truck, 6, 5);
        EXPECT_EQ(truck.level, 0);
        EXPECT_EQ(g.P(0).Money(), 1000 + c.price);
        EXPECT_TRUE(g.Sent("SELLORE " + std::to_string(truck.id)));
        EXPECT_TRUE(g.user.Saw("sound FRIC.WAV"));
        EXPECT_EQ(g.user.Args("message 61301"), (std::vector<std::string>{c.name, std::to_string(c.price)}));
    }
}

// The mine lies on the target cell and still holds output, so the step opens dialog 3 for that
// mine.
TEST(Trucks, EnteringAMineWithOutputOpensTheMineWindow) {
    RulesGame g;
    Mine& m = g.AddMine(0, 2, 6, 5, 2);
    Unit& truck = g.AddUnit(0, 14, 5, 5);
    MoveStep(g.ctx, truck, 6, 5);
    EXPECT_TRUE(g.user.Saw("dialog 3 " + std::to_string(m.id)));
}

} // namespace
} // namespace corvane
