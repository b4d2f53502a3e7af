// Conquest as checks and changes of the game: killing a player, invading a city, capturing a mine and
// taking over an ally's city or mine.
#include "game/testing/rules_game.h"

#include "game/rules/conquest.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

// Infantry of player 0 at (5, 5) unless a case moves it; player 1 an enemy, player 2 an ally.
struct ConquestGame : RulesGame {
    // Each case builds a fresh game from this constructor, so these relations hold in every one:
    // player 1 is at war with player 0, and player 2 is allied with it.
    ConquestGame() {
        Relate(0, 1, Relation::War);
        Relate(0, 2, Relation::Allied);
    }
};

TEST(Conquest, WhoMayTakeAStructure) {
    enum What { Base, OpenCity, FortCity, EnemyMine };
    struct Case {
        const char* what;
        What target;
        int owner;
        int infantryType; // 0: none; 22 is a tank
        int infantryX;
        int turn;
        bool automated;
        bool allowed;
        int refusal;
    };
    // Each row puts player 0's unit, if infantryType is nonzero, at (infantryX, 5) and the target
    // at (6, 5). So infantryX 5 is next door and 4 is two cells away. refusal is the expected
    // string id, with 0 for a silent refusal.
    const Case cases[] = {
        {"a base next to a soldier", Base, 1, 11, 5, 10, false, true, 0},
        {"a base, too early for a person", Base, 1, 11, 5, 3, false, false, str::kTooEarlyToKill},
        {"a base, early, by a computer", Base, 1, 11, 5, 3, true, true, 0},
        {"a base without infantry", Base, 1, 22, 5, 10, false, false, 0},
        {"a base out of reach", Base, 1, 11, 4, 10, false, false, 0},
        {"an ally's base", Base, 2, 11, 5, 10, false, false, 0},
        {"the player's own base", Base, 0, 11, 5, 10, false, false, 0},
        {"an open city", OpenCity, 1, 12, 5, 10, false, true, 0},
        {"a fortified city", FortCity, 1, 12, 5, 10, false, false, 0},
        {"an open city without infantry", OpenCity, 1, 0, 5, 10, false, false, 0},
        {"an ally's city", OpenCity, 2, 12, 5, 10, false, false, 0},
        {"a mine", EnemyMine, 1, 17, 5, 10, false, true, 0},
        {"a mine out of reach", EnemyMine, 1, 17, 4, 10, false, false, 0},
        {"an ally's mine", EnemyMine, 2, 17, 5, 10, false, false, 0},
    };
    for (const auto& c : cases) {
        ConquestGame g;
        // The turn is stored in a byte, so each row's turn must fit 0..255. At turn 3 a person's
        // kill is refused with kTooEarlyToKill, while an automated player gets through.
        g.doc.turnNumber = static_cast<std::uint8_t>(c.turn);
        // The automated bit is ORed onto the existing status, and it alone lets "a base, early, by
        // a computer" pass at turn 3.
        if (c.automated)
            g.P(0).SetStatus(g.P(0).Status() | kStatusAutomated);
        // Type 0 adds no unit at all, and type 22 adds a unit that does not count as infantry.
        // Both rows must be refused.
        if (c.infantryType)
            g.AddUnit(0, c.infantryType, c.infantryX, 5);
        Verdict v;
        switch (c.target) {
        case Base:
            v = CheckKillPlayer(g.doc, 0, g.AddUnit(c.owner, kTypeBase, 6, 5));
            break;
        case OpenCity:
            v = CheckInvadeCity(g.doc, 0, g.AddCity(c.owner, 6, 5));
            break;
        case FortCity:
            v = CheckInvadeCity(g.doc, 0, g.AddCity(c.owner, 6, 5, kCityFort));
            break;
        case EnemyMine:
            // AddMine takes the owner, mine type 7 and then the cell (6, 5).
            v = CheckCaptureMine(g.doc, 0, g.AddMine(c.owner, 7, 6, 5));
            break;
        }
        // The description tags each expectation, because all the rows share one loop and a failure
        // must name its row.
        EXPECT_EQ(v.allowed, c.allowed) << c.what;
        EXPECT_EQ(v.stringId, c.refusal) << c.what;
    }
}

TEST(Conquest, KillingAPlayerHandsOverEverything) {
    ConquestGame g;
    g.P(1).SetMoney(500);
    Unit& base = g.AddUnit(1, kTypeBase, 6, 5);
    City& city = g.AddCity(1, 20, 20);
    Unit& allied = g.AddUnit(2, 11, 7, 7);
    // The victim starts with $500 and ApplyKillPlayer returns 475, which goes to the killer. The
    // victim keeps $25 and player 0 rises from 1000 to 1475. The victim's base and city change
    // owner, but the ally's unit does not.
    EXPECT_EQ(ApplyKillPlayer(g.doc, 0, 1), 475);
    EXPECT_TRUE(g.P(1).IsDead());
    EXPECT_EQ(g.P(1).Money(), 25);
    EXPECT_EQ(g.P(0).Money(), 1475);
    EXPECT_EQ(base.owner, 0);
    EXPECT_EQ(city.owner, 0);
    EXPECT_EQ(allied.owner, 2);

    ConquestGame poor; // a poor victim still yields $25
    poor.P(1).SetMoney(30);
    // With only $30 the victim still hands over 25, so the payout is not simply money minus 25.
    EXPECT_EQ(ApplyKillPlayer(poor.doc, 0, 1), 25);
}

TEST(Conquest, CapturingAMine) {
    ConquestGame g;
    Mine& m = g.AddMine(1, 7, 6, 5);
    // The change is applied directly, without CheckCaptureMine, and it only has to move ownership
    // to player 0.
    ApplyCaptureMine(g.doc, 0, m);
    EXPECT_EQ(m.owner, 0);
}

TEST(Conquest, TakingOverFromAnAlly) {
    ConquestGame g;
    // Player 0's tank stands next to the ally's city at (6, 5), and diagonally next to the mine at
    // (4, 4).
    g.AddUnit(0, 22, 5, 5);
    City& city = g.AddCity(2, 6, 5, kCityUniversity | kCityBank);
    Unit& inCity = g.AddUnit(2, 11, 6, 5);
    Unit& outside = g.AddUnit(2, 11, 5, 6);
    Mine& mine = g.AddMine(2, 7, 4, 4);
    City& far = g.AddCity(2, 9, 9);
    Unit& enemy = g.AddUnit(1, 11, 4, 5);

    // An allied unit standing outside any city is refused with kOwnTroops. A city farther away is
    // refused silently, with Notice::None.
    EXPECT_EQ(CheckTakeOverFromAlly(g.doc, 0, outside).stringId, str::kOwnTroops);
    EXPECT_FALSE(CheckTakeOverFromAlly(g.doc, 0, outside));
    EXPECT_FALSE(CheckTakeOverFromAlly(g.doc, 0, far)); // only next door
    EXPECT_EQ(CheckTakeOverFromAlly(g.doc, 0, far).notice, Notice::None);
    EXPECT_FALSE(CheckTakeOverFromAlly(g.doc, 0, enemy)); // not an ally
    EXPECT_TRUE(CheckTakeOverFromAlly(g.doc, 0, mine));
    EXPECT_TRUE(CheckTakeOverFromAlly(g.doc, 0, inCity)); // the unit stands in his city

    // Through the unit standing in it, the city passes; the game may keep its university back.
    g.doc.gameOptions = 0x20;
    // ApplyTakeOverFromAlly returns the structure that changed hands. Given the unit inside, it
    // returns the city, and the unit itself stays with player 2. With option bit 0x20 set, the
    // university flag is cleared and the bank is kept.
    EXPECT_EQ(&ApplyTakeOverFromAlly(g.doc, 0, inCity), &city);
    EXPECT_EQ(city.owner, 0);
    EXPECT_EQ(city.cityFlags, kCityBank);
    EXPECT_EQ(inCity.owner, 2);
    EXPECT_EQ(&ApplyTakeOverFromAlly(g.doc, 0, mine), &mine);
    EXPECT_EQ(mine.owner, 0);

    ConquestGame keeps; // by default the university goes along
    keeps.AddUnit(0, 22, 5, 5);
    City& c = keeps.AddCity(2, 6, 5, kCityUniversity);
    ApplyTakeOverFromAlly(keeps.doc, 0, c);
    // With gameOptions left at its default, the university flag survives the takeover.
    EXPECT_EQ(c.cityFlags, kCityUniversity);
}

} // namespace
} // namespace corvane
