// The base, buying, flags, roads, selling, staying, holding and undoing as the person does them:
// questions, refusals, sounds and what is sent.
#include "game/testing/rules_game.h"

#include "game/play/base_commands.h"
#include "game/play/movement_commands.h"
#include "game/play/road_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

using test::RulesGame;

// Exercises the base, money, buying, flag, road, selling, stay, hold and undo commands through
// RulesGame. Each test reads the recorded user log, the sent lines and player 0's record. BaseGame
// clears player 0's status, so EstablishBase founds a base instead of visiting existing ones, and
// puts the cursor at 12,12. The pure Check* functions are compared with the session commands to
// show where an automated player is let through. Refusals are read from their message or status
// ids and their sounds.
struct BaseGame : RulesGame {
    BaseGame() {
        P(0).SetStatus(0);
        ctx.play.cursorX = 12;
        ctx.play.cursorY = 12;
    }
};

TEST(Base, RefusedOnTheseTerrains) {
    // One tile of each refused class: mountain, ocean, city site, iron, wood, oil, bones, gold, wreck.
    for (int tile : {28, 60, 91, 92, 93, 111, 70, 132, 129}) {
        BaseGame g;
        g.doc.SetTile(12, 12, static_cast<TileCode>(tile));
        EXPECT_FALSE(EstablishBase(g.ctx)) << int(tile);
        EXPECT_TRUE(g.user.Saw("message 61312")) << int(tile);
        EXPECT_TRUE(g.doc.objects.Empty());
    }
}

// Objects at x 21 (9 cells) and y 3 (9 rows) are refused, while x 22 (10 cells) is allowed. With
// the east-west wrap, cursor 3 and object 22 are close across the joined edge and refused. Without
// the wrap, the 19 cells between them allow it. Message 61313 appears exactly when refused.
TEST(Base, KeepsNineCellsFromEveryObjectAcrossJoinedEdges) {
    struct Case {
        int objectX, objectY, cursorX;
        bool wrap, allowed;
    };
    for (const Case c :
         {Case{21, 12, 12, false, false}, Case{22, 12, 12, false, true}, Case{12, 3, 12, false, false},
          Case{22, 12, 3, true, false}, Case{22, 12, 3, false, true}}) {
        BaseGame g;
        g.doc.wrapEastWest = c.wrap;
        g.AddUnit(2, 11, c.objectX, c.objectY);
        g.ctx.play.cursorX = static_cast<std::uint8_t>(c.cursorX);
        EXPECT_EQ(EstablishBase(g.ctx), c.allowed) << c.objectX << "," << c.objectY << " wrap " << c.wrap;
        EXPECT_EQ(g.user.Saw("message 61313"), !c.allowed);
    }
}

TEST(Base, FoundedOnYesWithRecordStatusSoundAndWindow) {
    BaseGame g;
    // Founding asks 61314 first. It then creates a type 3 object at the cursor with moves 10, sets
    // HasBase, sends the record once, plays the sound and opens dialog 0, the Base kind.
    ASSERT_TRUE(EstablishBase(g.ctx));
    const GameObject* base = g.doc.objects.First();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->type, 3);
    EXPECT_EQ(static_cast<const Unit*>(base)->moves, 10);
    EXPECT_EQ(base->x, 12);
    EXPECT_TRUE(g.P(0).HasBase());
    EXPECT_EQ(g.RecordsSent(), 1);
    EXPECT_TRUE(g.Sent("UPDSTAT Adler,1,50,0,0"));
    EXPECT_TRUE(g.user.Saw("ask 61314"));
    EXPECT_TRUE(g.user.Saw("sound ETABLIR.WAV"));
    EXPECT_TRUE(g.user.Saw("dialog 0 " + std::to_string(base->id)));

    BaseGame no;
    // Answering no leaves no object and sends no line.
    no.user.answers = {false};
    EXPECT_FALSE(EstablishBase(no.ctx));
    EXPECT_TRUE(no.doc.objects.Empty());
    EXPECT_TRUE(no.link.lines.empty());
}

// With the base status already set, each call moves the cursor to the next own base (b, then a,
// then b again) and sends nothing.
TEST(Base, WithTheMarkTheCommandVisitsEachOwnBaseInTurn) {
    RulesGame g;
    Unit& a = g.AddUnit(0, 3, 2, 2);
    Unit& b = g.AddUnit(0, 3, 20, 20);
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        EstablishBase(g.ctx);
        shown.push_back(g.ctx.play.cursorX);
    }
    EXPECT_EQ(shown, (std::vector<int>{b.x, a.x, b.x}));
    EXPECT_TRUE(g.link.lines.empty());
}

// A base already placed while the status flag is clear is taken over. The flag is set, the cursor
// jumps to 4,4 and the record is sent, with no second base created.
TEST(Base, AServerPlacedBaseIsTakenOver) {
    BaseGame g;
    g.AddUnit(0, 3, 4, 4);
    EXPECT_TRUE(EstablishBase(g.ctx));
    EXPECT_TRUE(g.P(0).HasBase());
    EXPECT_EQ(g.ctx.play.cursorX, 4);
    EXPECT_TRUE(g.Sent("UPDSTAT Adler,1,50,0,0"));
    EXPECT_EQ(g.doc.objects.Size(), 1u);
}

// Every purchase keeps $25; the flag and the road say so in the status bar, the rest in a message box.
TEST(Money, ReserveOfTwentyFiveDollars) {
    struct Case {
        const char* what;
        int money;
        bool allowed;
        const char* refusal;
    };
    // Each pair sits on the $25 reserve: a road costs 2 (27 - 2 = 25 allowed, 26 not), a flag 6
    // (31 - 6 = 25) and a soldier 18 (43 - 18 = 25).
    for (const Case c : {Case{"road", 26, false, "status 62234"}, Case{"road", 27, true, ""},
                         Case{"flag", 30, false, "status 62234"}, Case{"flag", 31, true, ""},
                         Case{"soldier", 42, false, "message 61248"}, Case{"soldier", 43, true, ""}}) {
        RulesGame g;
        g.P(0).SetMoney(c.money);
        Unit& dozer = g.AddUnit(0, 13, 5, 5);
        g.AddUnit(0, 3, 8, 8);
        g.ctx.play.selected = dozer.id;
        g.ctx.play.cursorX = 5;
        g.ctx.play.cursorY = 5;
        bool done = false;
        const std::string w = c.what;
        if (w == "road")
            done = BuildRoad(g.ctx);
        else if (w == "flag")
            done = PostFlag(g.ctx) != nullptr;
        else
            done = BuyUnit(g.ctx, 11, 8, 8) != nullptr;
        EXPECT_EQ(done, c.allowed) << w << " " << c.money;
        if (!c.allowed) {
            EXPECT_TRUE(g.user.Saw(c.refusal)) << w;
            EXPECT_TRUE(g.Commands().empty());
            EXPECT_EQ(g.P(0).Money(), c.money);
        }
        // Only the status-bar refusals, the road's and the flag's, carry the PINPON sound.
        if (!c.allowed && w != "soldier") {
            EXPECT_TRUE(g.user.Saw("sound PINPON.WAV"));
        }
    }
}

TEST(Money, AnAutomatedPlayerSkipsTheMoneyCheckAndIsNeverAsked) {
    RulesGame g;
    // With the automated flag, a type 16 unit bought at money 0 leaves -20, and the user log stays
    // completely empty.
    g.P(0).SetStatus(kStatusBaseEstablished | kStatusAutomated);
    g.P(0).SetMoney(0);
    g.AddUnit(0, 3, 8, 8);
    Unit* u = BuyUnit(g.ctx, 16, 8, 8);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(g.P(0).Money(), -20);
    EXPECT_TRUE(g.user.log.empty());
}

// The money rule refuses, and only the session waives it for an automated player; with a flag on the
// cell as well, the flag is not posted twice.
TEST(Money, AnAutomatedSessionBuysWhereThePureCheckLacksMoney) {
    struct Case {
        const char* what;
        int price;
    };
    // For each purchase the pure check refuses with lacksMoney set, yet the session command for
    // the automated player buys anyway, and money ends at minus the price.
    for (const Case c :
         {Case{"unit", UnitCost(16)}, Case{"flag", UnitCost(kTypeFlag)}, Case{"radar", kRadarPrice}}) {
        RulesGame g;
        g.P(0).SetStatus(kStatusBaseEstablished | kStatusAutomated);
        g.P(0).SetMoney(0);
        g.AddUnit(0, kTypeBase, 8, 8);
        Unit& dozer = g.AddUnit(0, kTypeBulldozer, 5, 5);
        g.ctx.play.selected = dozer.id;
        g.ctx.play.cursorX = 5;
        g.ctx.play.cursorY = 5;
        const std::string w = c.what;
        const Verdict pure = w == "unit"   ? CheckBuyUnit(g.doc, 0, 16, 8, 8)
                             : w == "flag" ? CheckPostFlag(g.doc, 0, &dozer, 5, 5)
                                           : CheckBuyRadar(g.doc, 0);
        EXPECT_FALSE(pure) << w;
        EXPECT_TRUE(pure.lacksMoney) << w;
        const bool done = w == "unit"   ? BuyUnit(g.ctx, 16, 8, 8) != nullptr
                          : w == "flag" ? PostFlag(g.ctx) != nullptr
                                        : BuyRadar(g.ctx);
        EXPECT_TRUE(done) << w;
        EXPECT_EQ(g.P(0).Money(), -c.price) << w;
        // Neither asked nor told; sending the flag's record still shows its status text.
        EXPECT_FALSE(g.user.SawPrefix("ask")) << w;
        EXPECT_FALSE(g.user.SawPrefix("message")) << w;
        EXPECT_FALSE(g.user.SawPrefix("status 62234")) << w;
        if (w == "flag") {
            // A second flag on the same cell is refused, and money stays where it was.
            EXPECT_EQ(PostFlag(g.ctx), nullptr);
            EXPECT_EQ(g.P(0).Money(), -c.price);
        }
    }
}

TEST(BuyUnit, NewUnitsAndWhereTheyMayBeBought) {
    RulesGame g;
    Unit& base = g.AddUnit(0, 3, 8, 8);
    // A type 15 unit costs 33 (1000 - 33) and starts with 19 moves, strength 8 and level 0.
    // BUYUNIT carries the new id, the type and the cell.
    Unit* u = BuyUnit(g.ctx, 15, base.x, base.y);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->moves, 19);
    EXPECT_EQ(u->strength, 8);
    EXPECT_EQ(u->level, 0);
    EXPECT_EQ(g.P(0).Money(), 1000 - 33);
    EXPECT_TRUE(g.Sent("BUYUNIT " + std::to_string(u->id) + ",15,8,8"));
    EXPECT_EQ(BuyUnit(g.ctx, 16, 8, 8)->moves, 12); // speed 0 units start with 12

    EXPECT_EQ(BuyUnit(g.ctx, 17, 8, 8), nullptr); // beyond the land technology (16)
    EXPECT_EQ(BuyUnit(g.ctx, 11, 9, 9), nullptr); // no base there
    g.AddCity(0, 2, 2, kCityFactory);
    EXPECT_NE(BuyUnit(g.ctx, 31, 2, 2), nullptr); // a city with an arms factory
    City& lab = g.AddCity(0, 4, 4, kCityTechnology);
    lab.research = 22;
    EXPECT_NE(BuyUnit(g.ctx, 22, 4, 4), nullptr); // discovered there
    g.doc.lastNavyUnit = 30;
    EXPECT_EQ(BuyUnit(g.ctx, 31, 8, 8), nullptr); // beyond the game's navy limit
}

TEST(BuyUnit, OnlyAShipSoundsTheHornOnce) {
    struct Case {
        int type;
        bool horn;
    };
    // The horn plays once for types 30 and 31, with navy tech raised to 31, and never for 11 or
    // 16. A refused purchase plays nothing.
    for (const Case c : {Case{11, false}, Case{16, false}, Case{30, true}, Case{31, true}}) {
        RulesGame g;
        g.AddUnit(0, 3, 8, 8);
        g.P(0).SetNavyTech(31);
        ASSERT_NE(BuyUnit(g.ctx, c.type, 8, 8), nullptr) << c.type;
        EXPECT_EQ(std::count(g.user.log.begin(), g.user.log.end(), "sound ShipHorn.Wav"), c.horn ? 1 : 0)
            << c.type;
    }
    RulesGame refused;
    refused.AddUnit(0, 3, 8, 8);
    refused.doc.lastNavyUnit = 30;
    EXPECT_EQ(BuyUnit(refused.ctx, 31, 8, 8), nullptr);
    EXPECT_FALSE(refused.user.Saw("sound ShipHorn.Wav"));
}

// The flag goes to the cursor cell beside the bulldozer as type 10 with moves 10 and costs 6 (1000
// to 994). Only BUYUNIT is sent, plus the record once. A second flag at the same cursor is refused
// with 61376.
TEST(Flag, PostedAtTheCursorWithNoMovesAndReported) {
    RulesGame g;
    Unit& dozer = g.AddUnit(0, 13, 5, 5);
    g.ctx.play.selected = dozer.id;
    g.ctx.play.cursorX = 6;
    g.ctx.play.cursorY = 5;
    Unit* flag = PostFlag(g.ctx);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->type, 10);
    EXPECT_EQ(flag->moves, 10);
    EXPECT_EQ(g.P(0).Money(), 994);
    EXPECT_EQ(g.Commands(), (std::vector<std::string>{"BUYUNIT " + std::to_string(flag->id) + ",10,6,5"}));
    EXPECT_EQ(g.RecordsSent(), 1);
    EXPECT_TRUE(g.user.Saw("status 62236"));
    EXPECT_EQ(PostFlag(g.ctx), nullptr);
    EXPECT_TRUE(g.user.Saw("message 61376"));
}

TEST(Roads, BuiltWithTheBulldozerForTwoDollars) {
    RulesGame g;
    // After the road at 10,10 (cost 2, sent as BUYROAD with its new tile), the neighbour 10,9 also
    // reads as road and its tile goes out as UPDGRND.
    g.doc.SetTile(9, 9, 36);
    Unit& dozer = g.AddUnit(0, 13, 10, 10);
    g.ctx.play.selected = dozer.id;
    g.ctx.play.cursorX = 10;
    g.ctx.play.cursorY = 10;
    ASSERT_TRUE(BuildRoad(g.ctx));
    EXPECT_EQ(g.doc.TerrainClassAt(10, 10), TerrainClass::Road);
    EXPECT_EQ(g.doc.TerrainClassAt(10, 9), TerrainClass::Road);
    EXPECT_EQ(g.P(0).Money(), 998);
    EXPECT_TRUE(g.Sent("BUYROAD 10,10," + std::to_string(g.doc.TileAt(10, 10))));
    EXPECT_TRUE(g.user.Saw("status 62235"));
    EXPECT_TRUE(g.Sent("UPDGRND 10,9," + std::to_string(g.doc.TileAt(10, 9)))); // the joined neighbour

    g.doc.SetTile(12, 12, 28);
    g.ctx.play.cursorX = 12;
    g.ctx.play.cursorY = 12;
    g.link.lines.clear();
    EXPECT_FALSE(BuildRoad(g.ctx)); // mountains take no road, silently
    EXPECT_TRUE(g.link.lines.empty());
}

TEST(Sell, PriceByStrengthPassengersUnloaded) {
    struct Case {
        int type, strength, price;
    };
    // A type 11 at strength 8 sells for 9. A type 22 sells for 33 at full strength and 16 at
    // strength 4, half of 33 rounded down. A type 43 still fetches 62 at strength 1. Question
    // 61325 shows the price.
    for (const Case c : {Case{11, 8, 9}, Case{22, 8, 33}, Case{22, 4, 16}, Case{43, 1, 62}}) {
        RulesGame g;
        Unit& u = g.AddUnit(0, c.type, 5, 5, c.strength);
        EXPECT_EQ(SellPrice(u), c.price);
        const auto id = u.id;
        ASSERT_TRUE(SellUnit(g.ctx, u));
        EXPECT_EQ(g.P(0).Money(), 1000 + c.price);
        EXPECT_TRUE(g.Sent("SELLUNIT " + std::to_string(id)));
        EXPECT_TRUE(g.user.Saw("sound CRUSH.WAV"));
        EXPECT_EQ(g.user.Args("ask 61325"), (std::vector<std::string>{std::to_string(c.price)}));
    }
    // Selling the transport only sets the rider's carrier to 0. Answering no to the rider's sale
    // keeps it, leaving one object.
    RulesGame g;
    Unit& truck = g.AddUnit(0, 15, 5, 5);
    Unit& rider = g.AddUnit(0, 11, 5, 5);
    rider.carrier = truck.id;
    ASSERT_TRUE(SellUnit(g.ctx, truck));
    EXPECT_EQ(rider.carrier, 0);
    g.user.answers = {false};
    EXPECT_FALSE(SellUnit(g.ctx, rider));
    EXPECT_EQ(g.doc.objects.Size(), 1u);
}

TEST(StayHoldUndo, StateChangesAndWhatIsSent) {
    RulesGame g;
    Unit& u = g.AddUnit(0, 11, 5, 5);
    g.ctx.play.selected = u.id;
    // Stay sets moves to 10, deselects the unit and sends the record once. Hold then toggles
    // unitFlags between 1 and 0 and deselects too.
    Stay(g.ctx, u);
    EXPECT_EQ(u.moves, 10);
    EXPECT_EQ(g.ctx.play.selected, 0);
    EXPECT_EQ(g.RecordsSent(), 1);

    g.ctx.play.selected = u.id;
    Hold(g.ctx, u);
    EXPECT_EQ(u.unitFlags, 1);
    EXPECT_EQ(g.ctx.play.selected, 0);
    Hold(g.ctx, u);
    EXPECT_EQ(u.unitFlags, 0);
    EXPECT_TRUE(g.user.Saw("sound Select.Wav"));

    Unit& v = g.AddUnit(0, 15, 8, 8);
    Unit& rider = g.AddUnit(0, 11, 8, 8);
    rider.carrier = v.id;
    // Undo puts the transport and its rider back at 8,8 with moves 19. It sends UNDOMOVE with id,
    // x, y, moves and carrier, the fields of UndoStep. Since play.undo holds one step, a second
    // Undo fails.
    ASSERT_TRUE(MoveStep(g.ctx, v, 9, 8));
    EXPECT_EQ(rider.x, 9);
    ASSERT_TRUE(Undo(g.ctx));
    EXPECT_EQ(v.x, 8);
    EXPECT_EQ(v.moves, 19);
    EXPECT_EQ(rider.x, 8);
    EXPECT_TRUE(g.Sent("UNDOMOVE " + std::to_string(v.id) + ",8,8,19,0"));
    EXPECT_FALSE(Undo(g.ctx)); // one step only
}

} // namespace
} // namespace corvane
