// Fights: the arithmetic with a fixed random source, bonuses, defenders, and what a fight leaves.
#include "game/testing/rules_game.h"

#include "game/rules/combat.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

// ScriptedRandom hands out r1 and then r2, so every result is fixed. Artillery at distance 3 gets
// no support and no answer except from a Patriot. The fortified-city case ignores the defender
// type and shows the city's bonus of 50.
TEST(Combat, Arithmetic) {
    struct Case {
        const char* what;
        int attackerType, defenderType, distance;
        bool fortifiedCity;
        int r1, r2;
        int attack, counter, attackerDefence, defenderDefence, support, defenderBonus;
        int attackerAfter, defenderAfter;
    };
    const Case cases[] = {
        {"tiger on soldier", 22, 11, 1, false, 0, 3, 35, 7, 80, 32, 10, 0, 8, 0},
        {"soldier on grizzli", 11, 23, 1, false, 2, 10, 6, 38, 32, 112, 10, 0, 0, 8},
        {"a tiger does not answer next door", 11, 22, 1, false, 2, 10, 6, 0, 32, 80, 10, 0, 8, 8},
        {"artillery from afar: no answer", 25, 22, 3, false, 0, 5, 44, 0, 48, 80, 0, 0, 8, 4},
        {"a patriot always answers", 25, 24, 3, false, 0, 4, 44, 28, 48, 160, 0, 0, 4, 6},
        {"fortified city", 22, -1, 1, true, 10, 0, 45, 12, 80, 72, 10, 50, 7, 5},
        {"falcon on apache: air against air", 41, 39, 1, false, 0, 0, 62, 20, 128, 96, 10, 0, 7, 3},
    };
    for (const auto& c : cases) {
        RulesGame g;
        Unit& a = g.AddUnit(0, c.attackerType, 5, 5);
        GameObject* d;
        if (c.fortifiedCity)
            d = &g.AddCity(1, 5 + c.distance, 5, kCityFort);
        else
            d = &g.AddUnit(1, c.defenderType, 5 + c.distance, 5);
        test::ScriptedRandom random{c.r1, c.r2};
        const CombatReport r = ComputeCombat(g.doc, a, *d, random);
        EXPECT_EQ(r.attack, c.attack) << c.what;
        EXPECT_EQ(r.counter, c.counter) << c.what;
        EXPECT_EQ(r.attackerDefence, c.attackerDefence) << c.what;
        EXPECT_EQ(r.defenderDefence, c.defenderDefence) << c.what;
        EXPECT_EQ(r.support, c.support) << c.what;
        EXPECT_EQ(r.defenderBonus, c.defenderBonus) << c.what;
        EXPECT_EQ(r.attackerAfter, c.attackerAfter) << c.what;
        EXPECT_EQ(r.defenderAfter, c.defenderAfter) << c.what;
    }
}

// The second city stands on the same cell, and the fortified one raises the bonus from 25 to 50.
// Thirty neighbours would give more than 200 support, so the cap shows.
TEST(Combat, BonusesAndSupport) {
    RulesGame g;
    Unit& a = g.AddUnit(0, 22, 5, 5);
    g.AddCity(0, 5, 5); // an own unfortified city: 25
    EXPECT_EQ(PositionBonus(g.doc, a), 25);
    g.AddCity(0, 5, 5, kCityFort);
    EXPECT_EQ(PositionBonus(g.doc, a), 50);
    Unit& d = g.AddUnit(1, 11, 6, 6);
    for (int i = 0; i < 30; ++i)
        g.AddUnit(0, 11, 7, 7);
    EXPECT_EQ(SupportBonus(g.doc, a, d), 200); // capped
    RulesGame wrap(20, 20, 0, true, false);
    Unit& wa = wrap.AddUnit(0, 22, 0, 5);
    Unit& wd = wrap.AddUnit(1, 11, 19, 5);
    // On a 20-wide wrapping map, x 0 and x 19 are one cell apart (20 - 19), so the support is that
    // of neighbours.
    EXPECT_EQ(SupportBonus(wrap.doc, wa, wd), 10); // across the joined edge
}

// Each added unit tests one rule of the choice in turn: a unit over a structure, higher defence,
// higher attack when defence ties, carried units left out, and a carried Patriot counted.
TEST(Combat, DefenderChoice) {
    RulesGame g;
    City& city = g.AddCity(1, 5, 5, kCityFort);
    EXPECT_EQ(ChooseDefender(g.doc, 1, 5, 5), &city);
    Unit& soldier = g.AddUnit(1, 11, 5, 5);
    EXPECT_EQ(ChooseDefender(g.doc, 1, 5, 5), &soldier); // a unit before a structure
    Unit& tiger = g.AddUnit(1, 22, 5, 5);
    EXPECT_EQ(ChooseDefender(g.doc, 1, 5, 5), &tiger); // higher defence
    Unit& elf = g.AddUnit(1, 19, 5, 5);
    elf.strength = 8;
    EXPECT_EQ(ChooseDefender(g.doc, 1, 5, 5), &tiger); // same defence 80, higher attack wins
    Unit& cargo = g.AddUnit(1, 15, 5, 5);
    Unit& scorpion = g.AddUnit(1, 27, 5, 5);
    scorpion.carrier = cargo.id;
    EXPECT_EQ(ChooseDefender(g.doc, 1, 5, 5), &tiger); // carried units do not defend
    Unit& patriot = g.AddUnit(1, 24, 5, 5);
    patriot.carrier = cargo.id;
    EXPECT_EQ(ChooseDefender(g.doc, 1, 5, 5), &patriot); // except Patriots
}

// The numbers are the strengths after the fight. A passenger is cut down to the transport's new
// strength 3: p1 drops from 8, while p2 already at 2 is untouched and is not reported. Without
// losses the attacker gains no level.
TEST(Combat, ApplyLevelsPassengersAndRemoval) {
    RulesGame g;
    Unit& a = g.AddUnit(0, 22, 5, 5);
    Unit& t = g.AddUnit(1, 15, 6, 5);
    Unit& p1 = g.AddUnit(1, 11, 6, 5);
    Unit& p2 = g.AddUnit(1, 11, 6, 5, 2);
    p1.carrier = t.id;
    p2.carrier = t.id;
    auto fx = ApplyCombat(g.doc, a.id, t.id, 8, 3);
    EXPECT_EQ(a.level, 1);
    EXPECT_EQ(t.level, 1);
    EXPECT_EQ(t.strength, 3);
    EXPECT_EQ(p1.strength, 3);
    EXPECT_EQ(p2.strength, 2);
    ASSERT_EQ(fx.passengersHit.size(), 1u);
    EXPECT_TRUE(fx.passengersHit[0].defending);
    EXPECT_FALSE(fx.cellTaken);

    const auto tid = t.id, p1id = p1.id;
    fx = ApplyCombat(g.doc, a.id, t.id, 8, 0);
    EXPECT_EQ(a.level, 3); // one for the losses, one for the kill
    EXPECT_TRUE(fx.defenderDestroyed);
    EXPECT_TRUE(fx.cellTaken);
    EXPECT_EQ(g.doc.objects.FindById(tid), nullptr);
    EXPECT_EQ(g.doc.objects.FindById(p1id), nullptr); // its passengers went down with it

    Unit& truck = g.AddUnit(1, 14, 7, 7);
    truck.level = 0x45;
    ApplyCombat(g.doc, a.id, truck.id, 8, 8);
    EXPECT_EQ(truck.level, 0); // the cargo is lost
    EXPECT_EQ(a.level, 3);     // nothing lost, nothing learnt
}

// A fortified city brought to 0 is not taken. It loses only its fort flag, keeps the bank, and is
// back at strength 8.
TEST(Combat, FortBrokenAtZero) {
    RulesGame g;
    Unit& a = g.AddUnit(0, 22, 5, 5);
    City& c = g.AddCity(1, 6, 5, kCityFort | kCityBank);
    c.strength = 3;
    auto fx = ApplyCombat(g.doc, a.id, c.id, 8, 0);
    EXPECT_TRUE(fx.fortBroken);
    EXPECT_EQ(c.cityFlags, kCityBank);
    EXPECT_EQ(c.strength, 8);
    EXPECT_FALSE(fx.cellTaken);
}

} // namespace
} // namespace corvane
