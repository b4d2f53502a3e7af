// Attacks as the player makes them: declarations, who may attack what, conquest, the Nuclear, spying,
// hidden Porcupines, the aftermath of a fight, attack mode and blowing up.
#include "game/testing/rules_game.h"

#include "game/play/attack_commands.h"
#include "game/play/movement_commands.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

// Drives the attack commands through RulesGame, a test world that records what the user saw, heard
// and answered, the lines sent to the server and the report lines. Each test then checks
// relations, money, owners, removed objects, commands and reports. WarGame starts players 0 and 1
// at war, so a test can attack without the declaration question. Attack is called for targeted
// actions, MoveStep for attacks made by moving onto an occupied cell, and AttackCell after
// ToggleAttackMode for attack mode. ScriptedRandom's values fix each fight's outcome, and the
// answers list fixes the player's replies.
struct WarGame : RulesGame {
    WarGame() { Relate(0, 1, Relation::War); }
};

// The deposit of 40 held toward player 1 is doubled: the question shows 80, AmountTo becomes 80
// and money falls by 80, from 1000 to 920. DECLAREWAR is the first command sent.
TEST(Attack, BreakingATreatyCostsTheDepositAndDeclaresWar) {
    RulesGame g;
    g.Relate(0, 1, Relation::PeaceTreaty);
    g.P(0).SetAmountTo(1, 40);
    Unit& a = g.AddUnit(0, 27, 5, 5);
    Unit& d = g.AddUnit(1, 11, 6, 5);
    Attack(g.ctx, a, d);
    EXPECT_TRUE(g.user.Saw("ask 61329"));
    EXPECT_EQ(g.user.Args("ask 61329"), (std::vector<std::string>{"80"}));
    EXPECT_EQ(g.P(0).RelationTo(1), Relation::WarDeclared);
    EXPECT_EQ(g.P(0).AmountTo(1), 80);
    EXPECT_EQ(g.P(0).Money(), 920);
    EXPECT_EQ(g.Commands().front(), "DECLAREWAR 1");
    EXPECT_TRUE(g.reports.Has("B\xE4r|IDS_BREAKS_TREATY,Adler"));

    RulesGame r; // against a far bigger empire: a rebellion, for free
    r.Relate(0, 1, Relation::PeaceTreaty);
    // Four cities for player 1 against none for player 0 turn the treaty break into a rebellion.
    // The relation becomes Rebel and money stays at 1000.
    for (int i = 0; i < 4; ++i)
        r.AddCity(1, i, 20);
    Unit& ra = r.AddUnit(0, 27, 5, 5);
    Unit& rd = r.AddUnit(1, 11, 6, 5);
    Attack(r.ctx, ra, rd);
    EXPECT_TRUE(r.user.Saw("ask 61371"));
    EXPECT_EQ(r.P(0).RelationTo(1), Relation::Rebel);
    EXPECT_EQ(r.P(0).Money(), 1000);
    EXPECT_TRUE(r.reports.Has("B\xE4r|IDS_INITIATED_REBELLION,Adler"));
}

// The first Attack is answered no, so nothing is sent and the relation stays neutral. The second
// call succeeds and declares war on both sides: WarDeclared seen from the attacker, War from the
// defender.
TEST(Attack, NeutralMeansAskingForWarFirst) {
    RulesGame g;
    Unit& a = g.AddUnit(0, 27, 5, 5);
    Unit& d = g.AddUnit(1, 11, 6, 5);
    g.user.answers = {false};
    EXPECT_FALSE(Attack(g.ctx, a, d));
    EXPECT_TRUE(g.link.lines.empty());
    EXPECT_EQ(g.P(0).RelationTo(1), Relation::Neutral);
    EXPECT_TRUE(Attack(g.ctx, a, d));
    EXPECT_EQ(g.P(0).RelationTo(1), Relation::WarDeclared);
    EXPECT_EQ(g.P(1).RelationTo(0), Relation::War);
    EXPECT_EQ(g.Commands().front(), "DECLAREWAR 1");
    EXPECT_TRUE(g.reports.Has("B\xE4r|IDS_INITIATED_WAR,Adler"));
}

TEST(Attack, WhoMayAttackWhat) {
    struct Case {
        int attackerType;
        int targetType; // -1: an unfortified city
        int distance;
        TileCode targetTile;
        const char* refusal;
    };
    // Each target sits distance cells east of the attacker on tile 0. A refused attack must also
    // send no command. An empty refusal only checks that nothing happens at all.
    const Case cases[] = {
        {10, 11, 1, 0, "message 61334"},
        {16, 11, 1, 0, "message 61334"},
        {32, 11, 1, 0, "message 61387"},
        {25, 11, 1, 0, "message 61340"},
        {22, 11, 1, 0, "message 61340"},
        {27, -1, 1, 0, "message 61297"},
        {25, 11, 6, 0, ""}, // beyond its range of 5: nothing happens
    };
    for (const auto& c : cases) {
        WarGame g;
        Unit& a = g.AddUnit(0, c.attackerType, 5, 5);
        // The cast gives both branches of the conditional the common type GameObject*.
        GameObject* t = c.targetType < 0 ? static_cast<GameObject*>(&g.AddCity(1, 5 + c.distance, 5))
                                         : &g.AddUnit(1, c.targetType, 5 + c.distance, 5);
        g.doc.SetTile(5 + c.distance, 5, c.targetTile);
        EXPECT_FALSE(Attack(g.ctx, a, *t)) << c.attackerType;
        if (*c.refusal) {
            EXPECT_TRUE(g.user.Saw(c.refusal)) << c.attackerType;
        }
        EXPECT_TRUE(g.Commands().empty()) << c.attackerType;
    }
    // An exposed Porcupine may be shot at close quarters; the computer is never told "long range".
    WarGame g;
    Unit& art = g.AddUnit(0, 25, 5, 5);
    Unit& porc = g.AddUnit(1, 16, 6, 5);
    // Unlike the first case, where the range-5 attacker is refused with 61340 at distance 1, this
    // case has a type 16 target and player 0 with radar and base status. Here no 61340 appears and
    // an ATTACK goes out.
    g.P(0).SetStatus(kStatusRadar | kStatusBaseEstablished);
    Attack(g.ctx, art, porc);
    EXPECT_FALSE(g.user.Saw("message 61340"));
    EXPECT_TRUE(g.SentPrefix("ATTACK "));
}

TEST(Attack, InfantryInvadesACityAndTakesItsTechnology) {
    WarGame g;
    // The stolen technology lands at 17, both for the invader and for the city's research, below
    // the defender's 20.
    g.P(1).SetLandTech(20);
    City& city = g.AddCity(1, 6, 5, kCityTechnology | kCityBank, 2000);
    Unit& soldier = g.AddUnit(0, 11, 5, 5);
    const int income = 47 + 20; // population 2000 at 50 %, with a bank
    MoveStep(g.ctx, soldier, 6, 5);
    EXPECT_EQ(soldier.x, 6);
    EXPECT_EQ(city.owner, 0);
    EXPECT_EQ(g.P(0).Money(), 1000 + income);
    EXPECT_EQ(g.P(0).LandTech(), 17);
    EXPECT_EQ(city.research, 17);
    EXPECT_TRUE(g.Sent("INVADE " + std::to_string(city.id) + "," + std::to_string(income)));
    EXPECT_TRUE(g.reports.Has("B\xE4r|IDS_CITYINVADE,Ostwehr"));
    EXPECT_TRUE(g.reports.Has("B\xE4r|IDS_TECHSTOLEN,17"));
    EXPECT_TRUE(g.user.Saw("sound CONQUETE.WAV"));
    EXPECT_TRUE(g.user.Saw("message 61347"));
}

// Taking the base kills player 1. Its money above 25 (500 - 25 = 475) goes to the conqueror (1000
// + 475 = 1475). Every unit it had changes owner, however far away. KILL is sent and the
// end-of-game hook runs exactly once.
TEST(Attack, TakingABaseKillsThePlayer) {
    WarGame g;
    g.P(1).SetMoney(500);
    Unit& base = g.AddUnit(1, 3, 6, 5);
    Unit& far = g.AddUnit(1, 22, 20, 20);
    Unit& soldier = g.AddUnit(0, 12, 5, 5);
    int checks = 0;
    g.ctx.endOfGameCheck = [&] { ++checks; };
    MoveStep(g.ctx, soldier, 6, 5);
    EXPECT_EQ(soldier.x, 6);
    EXPECT_TRUE(g.P(1).IsDead());
    EXPECT_EQ(g.P(1).Money(), 25);
    EXPECT_EQ(g.P(0).Money(), 1475);
    EXPECT_EQ(base.owner, 0);
    EXPECT_EQ(far.owner, 0);
    EXPECT_TRUE(g.Sent("KILL B\xE4r"));
    EXPECT_TRUE(g.reports.Has("*ALL*|IDS_KILLPLAYER,B\xE4r"));
    EXPECT_EQ(g.user.Args("message 61317"), (std::vector<std::string>{"Bär", "475"}));
    EXPECT_EQ(checks, 1);

    // At turn 3 the same move is refused with 61365, and the base keeps its owner.
    WarGame early;
    early.doc.turnNumber = 3;
    Unit& b = early.AddUnit(1, 3, 6, 5);
    Unit& s = early.AddUnit(0, 12, 5, 5);
    EXPECT_FALSE(MoveStep(early.ctx, s, 6, 5));
    EXPECT_TRUE(early.user.Saw("message 61365"));
    EXPECT_EQ(b.owner, 1);
}

TEST(Attack, InfantryCapturesAMine) {
    WarGame g;
    Mine& m = g.AddMine(1, 7, 6, 5);
    Unit& soldier = g.AddUnit(0, 17, 5, 5);
    MoveStep(g.ctx, soldier, 6, 5);
    EXPECT_EQ(soldier.x, 6);
    EXPECT_EQ(m.owner, 0);
    EXPECT_TRUE(g.user.Saw("message 61316"));
    EXPECT_TRUE(g.reports.Has("B\xE4r|IDS_CAPTURED,7"));
}

TEST(Attack, FightAftermathStatisticsReportsAndMovingIn) {
    WarGame g;
    // ScriptedRandom {0, 3} makes the defender lose all 8 strength. The attacker moves into the
    // freed cell, its moves become 10 and its level 2, and each side's statistics count 8.
    g.random = test::ScriptedRandom{0, 3};
    Unit& tiger = g.AddUnit(0, 27, 5, 5); // a Scorpion: range 1, so it fights next door
    Unit& soldier = g.AddUnit(1, 11, 6, 5);
    const auto sid = soldier.id;
    EXPECT_FALSE(MoveStep(g.ctx, tiger, 6, 5)); // a fight ends the unit's moves
    EXPECT_EQ(tiger.x, 6);
    EXPECT_EQ(tiger.moves, 10);
    EXPECT_EQ(tiger.level, 2);
    EXPECT_EQ(g.doc.objects.FindById(sid), nullptr);
    EXPECT_TRUE(g.Sent("ATTACK " + std::to_string(tiger.id) + ",8," + std::to_string(sid) + ",0"));
    EXPECT_EQ(g.P(0).UnitsDestroyed(), 8);
    EXPECT_EQ(g.P(1).UnitsLost(), 8);
    EXPECT_TRUE(g.Sent("UPDSTAT Adler,1,50,0,8"));
    EXPECT_TRUE(g.reports.Has("B\xE4r|IDS_UNITDESTROYED,11"));
    ASSERT_EQ(g.user.combats.size(), 1u);

    // A defender that loses nothing mocks; an attacker that dies is reported with strength 0.
    WarGame h;
    // {2, 10} turns the result around: the attacker is removed and the defender stays at 6,5.
    h.random = test::ScriptedRandom{2, 10};
    Unit& s = h.AddUnit(0, 11, 5, 5);
    Unit& t = h.AddUnit(1, 23, 6, 5);
    const auto id = s.id;
    EXPECT_FALSE(MoveStep(h.ctx, s, 6, 5));
    EXPECT_EQ(h.doc.objects.FindById(id), nullptr);
    EXPECT_TRUE(h.user.Saw("sound PffHaha.Wav"));
    EXPECT_TRUE(h.user.Saw("message 61382"));
    EXPECT_TRUE(h.reports.Has("B\xE4r|IDS_UNITATTACKED,23,0"));
    EXPECT_EQ(t.x, 6);
    EXPECT_EQ(h.P(0).UnitsLost(), 8);
}

TEST(Attack, AFortifiedCityReportsItsFort) {
    WarGame g;
    // {10, 0} clears the fort flag, but the attacker stays at 5,5 and the report ends in 0.
    g.random = test::ScriptedRandom{10, 0};
    City& c = g.AddCity(1, 6, 5, kCityFort);
    c.strength = 2;
    Unit& tiger = g.AddUnit(0, 27, 5, 5);
    EXPECT_FALSE(MoveStep(g.ctx, tiger, 6, 5));
    EXPECT_EQ(c.cityFlags & kCityFort, 0);
    EXPECT_TRUE(g.reports.Has("B\xE4r|IDS_CITYATTACKED,Ostwehr,0"));
    EXPECT_TRUE(g.user.Saw("message 61351"));
    EXPECT_EQ(tiger.x, 5);
}

// Taking the comments' sums of axis distances from the target at 12,10, near (4) and edge (4) are
// destroyed while safe (5) survives. The player's own unit next to the target goes too. The
// attacker is counted 4 destroyed and 1 lost.
TEST(Attack, TheNuclear) {
    WarGame g;
    Unit& nuke = g.AddUnit(0, 43, 2, 10);
    City& target = g.AddCity(1, 12, 10, kCityFort);
    Unit& near = g.AddUnit(1, 22, 14, 12); // |2| + |2|
    Unit& edge = g.AddUnit(2, 11, 12, 14); // |0| + |4|
    Unit& safe = g.AddUnit(1, 22, 15, 12); // |3| + |2|
    Unit& own = g.AddUnit(0, 11, 11, 10);
    // Player 2 must be at war as well, and gets its own report for the lost unit.
    g.Relate(0, 2, Relation::War);
    const auto nid = nuke.id, tid = target.id, nearId = near.id, edgeId = edge.id, ownId = own.id;
    Attack(g.ctx, nuke, target);
    for (auto id : {nid, tid, nearId, edgeId, ownId})
        EXPECT_EQ(g.doc.objects.FindById(id), nullptr) << id;
    EXPECT_NE(g.doc.objects.FindById(safe.id), nullptr);
    EXPECT_TRUE(g.reports.Has("B\xE4r|IDS_CITYNUKED,Ostwehr"));
    EXPECT_TRUE(g.reports.Has("B\xE4r|IDS_UNITNUKED,22"));
    EXPECT_TRUE(g.reports.Has("Chen|IDS_UNITNUKED,11"));
    EXPECT_TRUE(g.reports.Has("*ALL*|IDS_NUCLEAR_DETECTED"));
    EXPECT_TRUE(g.reports.Has("*ALL*|IDS_ONTARGET,B\xE4r,Ostwehr"));
    EXPECT_TRUE(g.Sent("ATTACK " + std::to_string(nid) + ",0," + std::to_string(tid) + ",0"));
    EXPECT_EQ(g.P(0).UnitsDestroyed(), 4);
    EXPECT_EQ(g.P(0).UnitsLost(), 1);
    EXPECT_TRUE(g.user.Saw("sound EXPLOSION.WAV"));
}

TEST(Attack, CommandoSpiesAndHiddenPorcupines) {
    WarGame g;
    City& c = g.AddCity(1, 6, 5, kCityFort);
    Unit& commando = g.AddUnit(0, 20, 5, 5);
    EXPECT_FALSE(Attack(g.ctx, commando, c));
    // Dialog 1 is DialogKind::CityView, so the Commando's attack opens the city for looking
    // instead of fighting.
    EXPECT_TRUE(g.user.Saw("dialog 1 " + std::to_string(c.id)));
    EXPECT_TRUE(g.reports.Has("B\xE4r|IDS_CITYSPIED,Ostwehr"));
    EXPECT_TRUE(g.user.Saw("sound FIN.WAV"));

    // Moving onto a hidden Porcupine destroys both units and shows 61339.
    WarGame h;
    Unit& porc = h.AddUnit(1, 16, 6, 5);
    Unit& tiger = h.AddUnit(0, 22, 5, 5);
    const auto pid = porc.id, tid = tiger.id;
    EXPECT_FALSE(MoveStep(h.ctx, tiger, 6, 5));
    EXPECT_EQ(h.doc.objects.FindById(pid), nullptr);
    EXPECT_EQ(h.doc.objects.FindById(tid), nullptr);
    EXPECT_TRUE(h.user.Saw("message 61339"));
}

TEST(Attack, Allies) {
    RulesGame g;
    g.Relate(0, 1, Relation::Allied);
    City& c = g.AddCity(1, 6, 5, kCityUniversity);
    Unit& ally = g.AddUnit(1, 22, 5, 6);
    Unit& soldier = g.AddUnit(0, 11, 5, 5);
    EXPECT_FALSE(Attack(g.ctx, soldier, ally));
    EXPECT_TRUE(g.user.Saw("message 61321"));
    // With option bit 0x20, an allied city next door is taken over and loses its flags. Allied
    // units are still refused with 61321.
    g.doc.gameOptions = 0x20;
    EXPECT_TRUE(Attack(g.ctx, soldier, c));
    EXPECT_EQ(c.owner, 0);
    EXPECT_EQ(c.cityFlags, 0);
    EXPECT_TRUE(g.reports.Has("B\xE4r|IDS_CITY_OF_CAPTURED,Ostwehr"));
    EXPECT_TRUE(g.user.Saw("message 61383"));
    City& far = g.AddCity(1, 9, 9);
    EXPECT_FALSE(Attack(g.ctx, soldier, far)); // allies are only taken over next door
}

TEST(AttackMode, ContinueWithTheNextUnitAndBlowUp) {
    WarGame g;
    // Both soldiers share a cell, and each loses its fight. Answering yes to 62409 sends the
    // second soldier, and answering no after it dies ends attack mode with AttackCell returning
    // false.
    g.random = test::ScriptedRandom{2, 10, 2, 10};
    // Ids, not references: both soldiers die in the fight.
    const std::uint16_t s1 = g.AddUnit(0, 11, 5, 5).id;
    const std::uint16_t s2 = g.AddUnit(0, 11, 5, 5).id;
    g.AddUnit(1, 23, 6, 5);
    g.ctx.play.selected = s1;
    ASSERT_TRUE(ToggleAttackMode(g.ctx));
    EXPECT_TRUE(g.user.Saw("status 62233"));
    g.user.answers = {true, false};
    EXPECT_FALSE(AttackCell(g.ctx, 6, 5));
    EXPECT_TRUE(g.user.Saw("ask 62409"));
    EXPECT_EQ(g.doc.objects.FindById(s1), nullptr);
    EXPECT_EQ(g.doc.objects.FindById(s2), nullptr);

    WarGame b;
    // Attack mode also works on cells without units. The tile set at 6,5 turns to grass and goes
    // out as UPDGRND 6,5,0. The tile at 7,7 near player 1's city is reported as that city's farm
    // destroyed.
    b.doc.SetTile(6, 5, 36);
    b.doc.SetTile(7, 7, 125);
    City& city = b.AddCity(1, 8, 8);
    Unit& tiger = b.AddUnit(0, 22, 5, 5);
    b.ctx.play.selected = tiger.id;
    ToggleAttackMode(b.ctx);
    EXPECT_TRUE(AttackCell(b.ctx, 6, 5));
    EXPECT_TRUE(b.user.Saw("ask 62265"));
    EXPECT_TRUE(b.user.Saw("status 62225"));
    EXPECT_EQ(b.doc.TerrainClassAt(6, 5), TerrainClass::Grass);
    EXPECT_TRUE(b.Sent("UPDGRND 6,5,0"));
    EXPECT_TRUE(AttackCell(b.ctx, 7, 7)); // two cells away: within the Tiger's range
    EXPECT_TRUE(b.user.Saw("ask 62266"));
    EXPECT_TRUE(b.reports.Has("B\xE4r|IDS_FARMDESTROYED," + city.Name()));
    EXPECT_FALSE(AttackCell(b.ctx, 9, 9)); // out of range
}

} // namespace
} // namespace corvane
