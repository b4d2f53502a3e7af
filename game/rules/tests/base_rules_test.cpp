// The base, buying, flags, the radar, selling and taking back a step as pure checks and changes of the
// game, with the money rule and the player named.
#include "game/testing/rules_game.h"

#include "game/rules/base_rules.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

// Player 1's status is cleared so it has no base mark. After the base is established the status is
// cleared again, and the refusal that follows comes from the standing base alone, with no notice.
TEST(EstablishBaseRule, OnlyWithoutTheMarkOrABaseAndOnAFreeCell) {
    RulesGame g;
    g.P(1).SetStatus(0);
    EXPECT_TRUE(CheckEstablishBase(g.doc, 1, 12, 12));
    EXPECT_FALSE(CheckEstablishBase(g.doc, 0, 12, 12)); // player 0 has the mark already
    g.doc.SetTile(12, 12, 28);                          // a mountain
    EXPECT_EQ(CheckEstablishBase(g.doc, 1, 12, 12).stringId, str::kBadBasePlace);

    Unit& base = ApplyEstablishBase(g.doc, 1, 3, 3);
    EXPECT_EQ(base.type, kTypeBase);
    EXPECT_EQ(base.owner, 1);
    EXPECT_TRUE(g.P(1).HasBase());
    g.P(1).SetStatus(0);
    const Verdict again = CheckEstablishBase(g.doc, 1, 20, 20); // far from it, but a base stands
    EXPECT_FALSE(again);
    EXPECT_EQ(again.notice, Notice::None);
}

// Each purchase refuses for money through the one money rule (lacksMoney), keeping $25, and pays the
// price when applied.
TEST(MoneyRule, EveryPurchaseKeepsTheReserveAndSaysItLacksMoney) {
    struct Case {
        const char* what;
        int price;
    };
    for (const Case c :
         {Case{"unit", UnitCost(11)}, Case{"flag", UnitCost(kTypeFlag)}, Case{"radar", kRadarPrice}}) {
        for (const bool enough : {false, true}) {
            RulesGame g;
            // One dollar short of price plus reserve is the narrowest refusal; after paying,
            // exactly the reserve must remain.
            const int money = kMoneyReserve + c.price - (enough ? 0 : 1);
            g.P(0).SetMoney(money);
            // The base is where the unit is bought, and the bulldozer is what posts the flag.
            g.AddUnit(0, kTypeBase, 8, 8);
            Unit& dozer = g.AddUnit(0, kTypeBulldozer, 5, 5);
            const std::string w = c.what;
            const Verdict v = w == "unit"   ? CheckBuyUnit(g.doc, 0, 11, 8, 8)
                              : w == "flag" ? CheckPostFlag(g.doc, 0, &dozer, 5, 5)
                                            : CheckBuyRadar(g.doc, 0);
            EXPECT_EQ(v.allowed, enough) << w;
            EXPECT_EQ(v.lacksMoney, !enough) << w;
            if (!enough)
                continue;
            if (w == "unit")
                ApplyBuyUnit(g.doc, 0, 11, 8, 8);
            else if (w == "flag")
                ApplyPostFlag(g.doc, 0, 5, 5);
            else
                ApplyBuyRadar(g.doc, 0);
            EXPECT_EQ(g.P(0).Money(), kMoneyReserve) << w;
        }
    }
}

// At money 0 the place, the technology and the owner are refused before the money is looked at, so
// only the last refusal is marked lacksMoney. Applying does not check again: the treasury goes
// below zero by the unit's cost.
TEST(BuyUnitRule, WhereAndWhatBeforeTheMoney) {
    RulesGame g;
    g.P(0).SetMoney(0);
    g.AddUnit(0, kTypeBase, 8, 8);
    const Verdict nowhere = CheckBuyUnit(g.doc, 0, 11, 9, 9);
    EXPECT_FALSE(nowhere);
    EXPECT_FALSE(nowhere.lacksMoney);                          // no base there: no money would help
    EXPECT_FALSE(CheckBuyUnit(g.doc, 0, 17, 8, 8).lacksMoney); // beyond the land technology
    EXPECT_FALSE(CheckBuyUnit(g.doc, 1, 11, 8, 8).lacksMoney); // another player's base
    const Verdict poor = CheckBuyUnit(g.doc, 0, 11, 8, 8);
    EXPECT_TRUE(poor.lacksMoney);
    EXPECT_EQ(poor.stringId, str::kNotEnoughMoney);

    Unit& u = ApplyBuyUnit(g.doc, 0, 15, 8, 8);
    EXPECT_EQ(u.owner, 0);
    EXPECT_EQ(u.moves, 19);
    EXPECT_EQ(g.P(0).Money(), -UnitCost(15));
}

// The refusals come in this order: no unit at all, a unit that is not a bulldozer, and another
// player's bulldozer. None of these can be fixed by money.
TEST(PostFlagRule, RefusalsInTheOrderTheyAreTold) {
    RulesGame g;
    Unit& dozer = g.AddUnit(0, kTypeBulldozer, 5, 5);
    Unit& soldier = g.AddUnit(0, 11, 5, 5);
    EXPECT_FALSE(CheckPostFlag(g.doc, 0, nullptr, 6, 5));
    EXPECT_FALSE(CheckPostFlag(g.doc, 0, &soldier, 6, 5));
    EXPECT_FALSE(CheckPostFlag(g.doc, 1, &dozer, 6, 5));

    Unit& flag = ApplyPostFlag(g.doc, 0, 6, 5);
    EXPECT_EQ(flag.type, kTypeFlag);
    EXPECT_EQ(flag.moves, 10);
    const Verdict twice = CheckPostFlag(g.doc, 0, &dozer, 6, 5);
    EXPECT_EQ(twice.stringId, str::kFlagAlreadyHere);
    EXPECT_FALSE(twice.lacksMoney);

    // Too little money and a flag there: the money is told, but waiving it must not post a second flag.
    g.P(0).SetMoney(0);
    const Verdict both = CheckPostFlag(g.doc, 0, &dozer, 6, 5);
    EXPECT_EQ(both.stringId, str::kNotEnoughCash);
    EXPECT_FALSE(both.lacksMoney);
    // On the empty cell next to it, the same lack of money is a plain money refusal that may be
    // waived.
    EXPECT_TRUE(CheckPostFlag(g.doc, 0, &dozer, 7, 5).lacksMoney);
}

// The game starts player 0 with 1000. A second radar is refused for owning one, not for money.
TEST(RadarRule, OnlyOnce) {
    RulesGame g;
    ApplyBuyRadar(g.doc, 0);
    EXPECT_TRUE(g.P(0).Status() & kStatusRadar);
    EXPECT_EQ(g.P(0).Money(), 1000 - kRadarPrice);
    const Verdict again = CheckBuyRadar(g.doc, 0);
    EXPECT_FALSE(again);
    EXPECT_FALSE(again.lacksMoney);
}

// The truck is added with strength 4, the fifth argument, so the price differs from a
// full-strength one. Selling it clears its rider's carrier to 0 rather than removing the rider.
TEST(SellRule, OwnUnitsOnlyPaidByStrength) {
    RulesGame g;
    Unit& base = g.AddUnit(0, kTypeBase, 2, 2);
    Unit& theirs = g.AddUnit(1, 22, 4, 4);
    Unit& truck = g.AddUnit(0, 15, 5, 5, 4);
    Unit& rider = g.AddUnit(0, 11, 5, 5);
    rider.carrier = truck.id;
    EXPECT_FALSE(CheckSellUnit(g.doc, 0, nullptr));
    EXPECT_FALSE(CheckSellUnit(g.doc, 0, &base)); // structures are not sold
    EXPECT_FALSE(CheckSellUnit(g.doc, 0, &theirs));
    ASSERT_TRUE(CheckSellUnit(g.doc, 0, &truck));
    const int price = SellPrice(truck);
    const auto id = truck.id;
    EXPECT_EQ(ApplySellUnit(g.doc, 0, truck), price);
    EXPECT_EQ(g.P(0).Money(), 1000 + price);
    EXPECT_EQ(g.doc.objects.FindById(id), nullptr);
    EXPECT_EQ(rider.carrier, 0);
}

// Ship, truck and rider form a two-level chain of carriers. Putting the ship back must move the
// nested passengers with it and restore its moves to 20.
TEST(UndoRule, OwnUnitWithMovesPutBackWithItsPassengers) {
    RulesGame g;
    Unit& ship = g.AddUnit(0, 31, 9, 8);
    Unit& truck = g.AddUnit(0, 15, 9, 8);
    Unit& rider = g.AddUnit(0, 11, 9, 8);
    truck.carrier = ship.id;
    rider.carrier = truck.id;
    Unit& theirs = g.AddUnit(1, 11, 3, 3);
    EXPECT_FALSE(CheckUndoMove(g.doc, 0, 0));
    EXPECT_FALSE(CheckUndoMove(g.doc, 0, theirs.id));
    ASSERT_TRUE(CheckUndoMove(g.doc, 0, ship.id));
    ApplyUndoMove(g.doc, ship, 8, 8, 20, 0);
    EXPECT_EQ(ship.x, 8);
    EXPECT_EQ(ship.moves, 20);
    EXPECT_EQ(truck.x, 8);
    EXPECT_EQ(rider.x, 8);
    ship.moves = 10;
    EXPECT_FALSE(CheckUndoMove(g.doc, 0, ship.id)); // no moves left
}

} // namespace
} // namespace corvane
