// The city economy of a turn.
#include "game/rules/city_economy.h"
#include "game/testing/test_support.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

std::unique_ptr<City> MakeCity(int population, int tax, int food = 20, int flags = 0) {
    auto city = std::make_unique<City>();
    City& c = *city;
    c.x = 10;
    c.y = 10;
    c.population = static_cast<std::uint16_t>(population);
    c.taxRate = static_cast<std::uint8_t>(tax);
    c.food = static_cast<std::uint8_t>(food);
    c.cityFlags = static_cast<std::uint8_t>(flags);
    return city;
}

TEST(CityIncome, Table) {
    struct Case {
        int population, tax, food, flags, income;
    };
    const std::vector<Case> cases = {
        {2000, 50, 20, 0, 47},
        {2000, 50, 20, kCityBank, 67}, // the bank adds at most 20
        {500, 50, 20, kCityBank, (8 + 18) * 50 / 100 + 10},
        {89, 50, 20, 0, -10},
        {95, 50, 20, 0, 3},
        {2000, 70, 20, kCityOverTaxed, 0},  // over-taxed earns nothing
        {2000, 60, 20, kCityOverTaxed, 56}, // ... but only above 60 %
        {2000, 50, 0x85, 0, -100},          // starving: -(p * 5 / 100)
        {99, 50, 0x85, 0, 3},               // small starving cities are not punished
    };
    for (const auto& c : cases) {
        auto city = MakeCity(c.population, c.tax, c.food, c.flags);
        EXPECT_EQ(CityIncome(*city, c.population), c.income) << c.population << " at " << c.tax << "%";
    }
}

TEST(CityEconomy, GrowthAndNextInhabitants) {
    EXPECT_EQ(GrowthRate(*MakeCity(500, 0)), 20);
    EXPECT_EQ(GrowthRate(*MakeCity(500, 50)), 1);
    EXPECT_EQ(GrowthRate(*MakeCity(500, 50, 0x80)), -10);
    EXPECT_EQ(GrowthRate(*MakeCity(99, 50, 0x80)), 1);
    EXPECT_EQ(NextInhabitants(*MakeCity(500, 0)), 6000);
    EXPECT_EQ(NextInhabitants(*MakeCity(2900, 0)), 30000);
}

TEST(CityEconomy, TurnStepWithFarms) {
    CCorvane95Map map;
    test::MakeFlatMap(map, 48, 48, 0);
    map.SetTile(11, 10, 125);
    map.SetTile(9, 11, 126);
    map.SetTile(10, 9, 130);

    auto cityPtr = MakeCity(500, 70, 20, kCityFactoryBuilding);
    City& city = *cityPtr;
    // Growth 13 - 70/4 = -4: 500 -> 480 inhabitants/10; food 20 + 5 (three farms) - 4800/1000.
    EconomyStep step = RunCityEconomy(city, map);
    EXPECT_EQ(step.food, 21);
    EXPECT_EQ(city.food, 21);
    EXPECT_EQ(step.population, 480);
    EXPECT_EQ(step.income, static_cast<int>(8 + 390 * 0.04536082474226804) * 70 / 100);
    EXPECT_TRUE(step.overTaxed);
    EXPECT_TRUE(step.factoryCompleted);
    EXPECT_EQ(city.cityFlags, kCityFactory | kCityOverTaxed);

    // The over-taxed mark of the last turn makes this one earn nothing.
    step = RunCityEconomy(city, map);
    EXPECT_EQ(step.income, 0);
    EXPECT_FALSE(step.factoryCompleted);
}

TEST(CityEconomy, StarvationAndRecovery) {
    CCorvane95Map map;
    test::MakeFlatMap(map, 48, 48, 0);
    auto cityPtr = MakeCity(1000, 0, 3);
    City& city = *cityPtr;
    EconomyStep step = RunCityEconomy(city, map);
    // 1000 grows to 12000 inhabitants, eating 12: the stock goes negative.
    EXPECT_EQ(step.food, -9);
    EXPECT_TRUE(city.Starving());
    // Population was computed with the new (starving) food state: -10 %.
    EXPECT_EQ(step.population, 900);
    EXPECT_EQ(step.income, -(900 * 5 / 100));
}

} // namespace
} // namespace corvane
