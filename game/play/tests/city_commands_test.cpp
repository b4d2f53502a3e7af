// City purchases and research: questions, prices, flags and commands.
#include "game/testing/rules_game.h"

#include "game/play/city_commands.h"
#include "game/play/turn_start.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

// Each case runs in a fresh game whose local player 0 starts with $1000, so the money left is 1000
// minus the price. The two repair rows show that the repair price falls as the strength rises:
// strength 3 costs $18 and strength 7 costs $3.
TEST(CityPurchases, PricesFlagsAndCommands) {
    struct Case {
        const char* what;
        std::uint8_t flagsBefore;
        int strengthBefore;
        int price;
        int question;
        std::uint8_t flagsAfter;
        const char* command;
    };
    for (const Case c : {Case{"bank", 0, 8, 40, 61302, kCityBank, "BUYBANK"},
                         Case{"fort", 0, 8, 30, 61304, kCityFort, "BUYFORT"},
                         Case{"fort", kCityFort, 3, 18, 61341, kCityFort, "BUYFORT"},
                         Case{"fort", kCityFort, 7, 3, 61341, kCityFort, "BUYFORT"},
                         Case{"factory", 0, 8, 150, 61305, kCityFactoryBuilding, "BUYFACT"}}) {
        // A new game per case keeps one purchase's money, flags and sent lines from leaking into
        // the next case.
        RulesGame g;
        City& city = g.AddCity(0, 5, 5, c.flagsBefore);
        city.strength = static_cast<std::uint8_t>(c.strengthBefore);
        const std::string w = c.what;
        // The case's name picks which purchase runs, so a new kind of purchase needs both a row
        // and a branch here.
        const bool done = w == "bank"   ? BuyBank(g.ctx, city)
                          : w == "fort" ? BuyFort(g.ctx, city)
                                        : BuyFactory(g.ctx, city);
        ASSERT_TRUE(done) << w;
        EXPECT_EQ(g.P(0).Money(), 1000 - c.price) << w << " " << c.strengthBefore;
        EXPECT_EQ(city.cityFlags, c.flagsAfter);
        // Every purchase leaves the city at strength 8, whether it builds a new fort, repairs one,
        // or buys a bank in a city that was already at 8.
        EXPECT_EQ(city.strength, 8);
        // The question must have been put to the user; the purchase only counts as done after it
        // is asked.
        EXPECT_TRUE(g.user.Saw("ask " + std::to_string(c.question)));
        // The command sent is the purchase's keyword followed by a space and the city's id.
        EXPECT_TRUE(g.Sent(std::string(c.command) + " " + std::to_string(city.id)));
    }
}

// The repair question gets two arguments, the current strength and the price. At strength 2 the
// price is $22.
TEST(CityPurchases, RepairQuestionNamesStrengthAndPrice) {
    RulesGame g;
    City& city = g.AddCity(0, 5, 5, kCityFort);
    city.strength = 2;
    EXPECT_EQ(FortRepairPrice(city), 22);
    ASSERT_TRUE(BuyFort(g.ctx, city));
    EXPECT_EQ(g.user.Args("ask 61341"), (std::vector<std::string>{"2", "22"}));
    // After the repair the fort is back at full strength, so a second repair is refused.
    EXPECT_FALSE(BuyFort(g.ctx, city)); // intact now
}

// The first refusals come from checks that run before any question: a bank or factory that is
// already there, a city owned by another player, and the game option bit 0x08 for factories.
TEST(CityPurchases, RefusedWhenNotPossibleOrNotAffordable) {
    RulesGame g;
    City& banked = g.AddCity(0, 5, 5, kCityBank | kCityFactory);
    EXPECT_FALSE(BuyBank(g.ctx, banked));
    EXPECT_FALSE(BuyFactory(g.ctx, banked));
    City& theirs = g.AddCity(1, 9, 9);
    EXPECT_FALSE(BuyBank(g.ctx, theirs));
    City& open = g.AddCity(0, 15, 15);
    g.doc.gameOptions = 0x08;
    EXPECT_FALSE(BuyFactory(g.ctx, open));
    // None of the refusals above reached the user port, which shows that these checks come before
    // the question.
    EXPECT_TRUE(g.user.log.empty());
    // Asked first, then the money: $60 cannot pay a $40 bank.
    g.P(0).SetMoney(60);
    EXPECT_FALSE(BuyBank(g.ctx, open));
    // When the money is short, the question is still asked first and the shortage is reported
    // afterwards by message 61248.
    EXPECT_EQ(g.user.log, (std::vector<std::string>{"ask 61302", "message 61248"}));
    g.user.log.clear();
    // A "no" answer from the user refuses the purchase even with enough money: no flag is set and
    // no line is sent.
    g.user.answers = {false};
    g.P(0).SetMoney(1000);
    EXPECT_FALSE(BuyBank(g.ctx, open));
    EXPECT_EQ(open.cityFlags, 0);
    EXPECT_TRUE(g.link.lines.empty());
}

// Three grass tiles of type 125 lie east, south-east and south of the city at (5, 5). With three
// farms around it, the price is $40.
TEST(Farms, PriceByFarmsAroundAndTheFarmCommand) {
    RulesGame g;
    City& city = g.AddCity(0, 5, 5);
    g.doc.SetTile(6, 5, 125);
    g.doc.SetTile(6, 6, 125);
    g.doc.SetTile(5, 6, 125);
    EXPECT_EQ(FarmPrice(g.doc, city), 40);
    ASSERT_TRUE(BuyFarm(g.ctx, city));
    EXPECT_EQ(g.P(0).Money(), 960);
    // The first free grass in direction order: south-west (4, 6).
    EXPECT_TRUE(g.Sent("BUYFARM 3,4,6,125"));
    EXPECT_EQ(g.user.Args("ask 61306"), (std::vector<std::string>{"40"}));
    EXPECT_TRUE(g.user.Saw("sound Vache.Wav"));
}

// With no free grass around the city, the purchase stops with message 61307. Nothing is paid and
// nothing is sent.
TEST(Farms, NoRoomMeansNoPayment) {
    RulesGame g(24, 24, 28); // all mountains
    City& city = g.AddCity(0, 5, 5);
    EXPECT_FALSE(BuyFarm(g.ctx, city));
    EXPECT_TRUE(g.user.Saw("message 61307"));
    EXPECT_EQ(g.P(0).Money(), 1000);
    EXPECT_TRUE(g.link.lines.empty());
}

// Each case gives the category, the city's population, the unit type expected to be researched,
// the price, the player's research counter afterwards and the double flag that is sent. Population
// 500 is counted as more than 4999 inhabitants, in line with the income report showing population
// times ten.
TEST(Research, NextTypePriceCounterAndDoubleAdvance) {
    struct Case {
        Category category;
        int population;
        int type, price, counterAfter, doubleFlag;
    };
    // Army: technology 16 gives type 17 (price 2 x 40); a city above 4999 inhabitants advances twice.
    for (const Case c : {Case{Category::Army, 200, 17, 80, 1, 0}, Case{Category::Army, 500, 17, 80, 2, 1},
                         Case{Category::Navy, 200, 32, 122, 1, 0}, Case{Category::Air, 200, 37, 264, 1, 0}}) {
        RulesGame g;
        City& city = g.AddCity(0, 5, 5, 0, c.population);
        ASSERT_TRUE(BuyResearch(g.ctx, city, c.category));
        EXPECT_EQ(city.research, c.type);
        // Buying research sets only the university flag on a city that had no flags.
        EXPECT_EQ(city.cityFlags, kCityUniversity);
        EXPECT_EQ(g.P(0).Money(), 1000 - c.price);
        const int counter = c.category == Category::Army   ? g.P(0).LandResearch()
                            : c.category == Category::Navy ? g.P(0).NavyResearch()
                                                           : g.P(0).AirResearch();
        EXPECT_EQ(counter, c.counterAfter);
        // The line sent is BUYUNIV, then the city id, the category's number and 1 when the
        // research counts twice.
        EXPECT_TRUE(g.Sent("BUYUNIV " + std::to_string(city.id) + "," +
                           std::to_string(static_cast<int>(c.category)) + "," +
                           std::to_string(c.doubleFlag)));
        EXPECT_TRUE(g.user.Saw("message 61362"));
        EXPECT_EQ(g.user.Args("ask 61303"), (std::vector<std::string>{std::to_string(c.price)}));
        EXPECT_FALSE(BuyResearch(g.ctx, city, c.category)); // working already
    }
}

// When the game's last land unit is 16, no army type exists beyond it. The refusal shows message
// 61373 and takes no money.
TEST(Research, NothingBeyondTheGamesLimit) {
    RulesGame g;
    g.doc.lastLandUnit = 16;
    City& city = g.AddCity(0, 5, 5);
    EXPECT_FALSE(BuyResearch(g.ctx, city, Category::Army));
    EXPECT_TRUE(g.user.Saw("message 61373"));
    EXPECT_EQ(g.P(0).Money(), 1000);
}

// With population 600 the research counts twice, so completing it delivers two units and raises
// the land technology two steps, to 18.
TEST(Research, CompletionDeliversUnitsRaisesTechnologyAndReports) {
    RulesGame g;
    City& city = g.AddCity(0, 5, 5, 0, 600);
    ASSERT_TRUE(BuyResearch(g.ctx, city, Category::Army)); // type 17, doubled
    // Clearing the sent lines makes sure the UNIVERSITY line below was sent by the completion
    // itself and not by the purchase.
    g.link.lines.clear();
    CompleteResearch(g.ctx);
    EXPECT_EQ(city.cityFlags, kCityTechnology);
    EXPECT_EQ(g.P(0).LandTech(), 18);
    EXPECT_EQ(g.P(0).LandResearch(), 0); // both discoveries left the queue
    std::vector<int> types;
    std::vector<int> ids;
    for (const auto& o : g.doc.objects)
        if (o.Kind() == ObjectKind::Unit) {
            types.push_back(o.type);
            ids.push_back(o.id);
        }
    // The unit of type 18 comes before the unit of type 17 in the object list. The UNIVERSITY line
    // names the type-17 unit's id first and the type-18 unit's id last.
    EXPECT_EQ(types, (std::vector<int>{18, 17}));
    EXPECT_TRUE(g.Sent("UNIVERSITY " + std::to_string(city.id) + ",17,0," + std::to_string(ids[1]) + ",0," +
                       std::to_string(ids[0])));
    EXPECT_TRUE(g.user.Saw("sound UNIVERSITY.WAV"));
}

// When the research type, 29, is beyond the last land unit, 25, completing it only clears the
// university flag and sends the city record again. No text command goes out.
TEST(Research, BeyondTheLimitOnlyResendsTheCity) {
    RulesGame g;
    City& city = g.AddCity(0, 5, 5, kCityUniversity);
    city.research = 29;
    g.doc.lastLandUnit = 25;
    CompleteResearch(g.ctx);
    EXPECT_EQ(city.cityFlags, 0);
    EXPECT_EQ(g.RecordsSent(), 1);
    EXPECT_TRUE(g.link.lines.empty());
}

// At air technology 42 the raise to 43 is refused until one of the player's cities is researching
// type 43.
TEST(Research, TheNuclearNeedsAUniversityWorkingOnIt) {
    RulesGame g;
    g.P(0).SetAirTech(42);
    EXPECT_FALSE(RaiseTechnology(g.doc, 0, Category::Air));
    City& city = g.AddCity(0, 5, 5);
    city.research = 43;
    EXPECT_TRUE(RaiseTechnology(g.doc, 0, Category::Air));
    EXPECT_FALSE(RaiseTechnology(g.doc, 0, Category::Air)); // 43 is the ceiling
}

// A city with the technology flag buys the unit it researched, type 25, for $91. The question
// shows "Unit" and the price.
TEST(Research, ADiscoveredUnitIsBoughtInItsCity) {
    RulesGame g;
    City& city = g.AddCity(0, 5, 5, kCityTechnology);
    city.research = 25;
    ASSERT_TRUE(BuyDiscoveredUnit(g.ctx, city));
    EXPECT_EQ(g.P(0).Money(), 1000 - 91);
    EXPECT_EQ(g.doc.objects.First()->type, 25);
    EXPECT_EQ(g.user.Args("ask 61308"), (std::vector<std::string>{"Unit", "91"}));
}

TEST(CityWindow, EditsGoOutAsTheCityRecord) {
    RulesGame g;
    City& city = g.AddCity(0, 5, 5, kCityBank);
    // The name passed in is longer than the city can hold; passing true adds the fixed-tax flag to
    // the existing bank flag.
    ASSERT_TRUE(ChangeCity(g.ctx, city, "Neu-Kieselau am See", 35, true));
    // The name is cut to its first 13 characters, including the trailing space.
    EXPECT_EQ(city.Name(), "Neu-Kieselau ");
    EXPECT_EQ(city.taxRate, 35);
    EXPECT_EQ(city.cityFlags, kCityBank | kCityFixedTax);
    // The edit goes out as a binary city record of 41 bytes. The tax rate sits at byte 33.
    ASSERT_EQ(g.link.bytes.size(), 41u);
    EXPECT_EQ(g.link.bytes[33], 35);
    // A tax rate of 101 is refused, and so is any edit to a city of another player, which keeps
    // its own name.
    EXPECT_FALSE(ChangeCity(g.ctx, city, "X", 101, false));
    City& theirs = g.AddCity(1, 9, 9);
    EXPECT_FALSE(ChangeCity(g.ctx, theirs, "Mein", 10, false));
    EXPECT_EQ(theirs.Name(), "Ostwehr");
}

// The turn start gives the unit of type 22 its moves back, from 10 to 17. The truck-assigned mine
// pays (4 + 1) * 15 = 75, which takes the money from 1000 to 1075 and empties the mine's stock of
// 4. An accepted peace becomes a treaty and is acknowledged with ACKPEACE.
TEST(TurnStart, MovesBackMinesResearchAndAcknowledgements) {
    RulesGame g;
    Unit& u = g.AddUnit(0, 22, 5, 5);
    u.moves = 10;
    Mine& m = g.AddMine(0, 8, 7, 7, 4);
    m.mineFlags = kMineTruckAssigned;
    g.P(0).SetRelationTo(1, Relation::AcceptPeace);
    const auto r = StartTurnRules(g.ctx);
    EXPECT_EQ(u.moves, 17);
    EXPECT_EQ(r.mineIncome, (4 + 1) * 15);
    EXPECT_EQ(m.amount, 0);
    EXPECT_EQ(g.P(0).Money(), 1075);
    EXPECT_EQ(g.P(0).RelationTo(1), Relation::PeaceTreaty);
    EXPECT_TRUE(g.Sent("ACKPEACE 1"));
}

} // namespace
} // namespace corvane
