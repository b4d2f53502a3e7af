// The unit table, the price rule and the fighting strengths.
#include "game/model/unit_types.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(UnitCost, MatchesThePriceListForEveryType) {
    // The price column of the unit table, types 10 to 43.
    const int prices[] = {6,   18,  34,  25, 24, 33, 20, 40,  43,  50, 88,  57,  67,  70,  89,  91,  90,
                          104, 116, 135, 50, 60, 61, 99, 108, 124, 61, 132, 103, 150, 170, 155, 186, 1000};
    for (int type = 10; type <= 43; ++type)
        EXPECT_EQ(UnitCost(type), prices[type - 10]) << "type " << type;
    EXPECT_EQ(UnitCost(3), 5) << "a structure rates zero everywhere: 10, less 5 for no speed";
}

TEST(Strength, UnitsCitiesAndMines) {
    Unit tiger;
    // At level 2 the expected values scale the base by 110 percent and then by strength 6: attack
    // 8*110*6/100 = 52 and defence 10*110*6/100 = 66.
    tiger.type = 22; // Ang 8, Luft 0, Vert 5
    tiger.strength = 6;
    tiger.level = 2;
    EXPECT_EQ(AttackStrength(tiger), 8 * 110 * 6 / 100);
    EXPECT_EQ(AirAttackStrength(tiger), 0);
    EXPECT_EQ(DefenceStrength(tiger), 10 * 110 * 6 / 100);

    Unit truck;
    truck.type = 14;
    truck.strength = 8;
    // The truck's level is not applied: attack equals its strength 8, and defence is twice that.
    truck.level = 0x34; // cargo, not experience
    EXPECT_EQ(AttackStrength(truck), 8);
    EXPECT_EQ(DefenceStrength(truck), 16);

    City city;
    city.strength = 4;
    // A city of strength 4 attacks at 3 times its strength (12), the same in the air, and defends
    // at 6 times (24).
    EXPECT_EQ(AttackStrength(city), 12);
    EXPECT_EQ(AirAttackStrength(city), 12);
    EXPECT_EQ(DefenceStrength(city), 24);

    Mine mine;
    mine.strength = 5;
    EXPECT_EQ(AttackStrength(mine) + AirAttackStrength(mine) + DefenceStrength(mine), 0);

    Unit base;
    base.type = 3;
    base.strength = 8;
    // The structure type 3 gets no defence even at full strength.
    EXPECT_EQ(DefenceStrength(base), 0);
}

} // namespace
} // namespace corvane
