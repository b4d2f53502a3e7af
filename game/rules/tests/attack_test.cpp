// Attacks as checks and changes of the game: treaty prices and declarations, who may attack what, what
// an attack becomes, and what a drawn fight, a hidden Porcupine and the Nuclear change.
#include "game/testing/rules_game.h"

#include "game/rules/attack.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

// Players 0 and 1 start at war so attacks between them are not refused for the relation. The
// default 24 by 24 map leaves room for the distances the tests use along the x axis.
struct WarGame : RulesGame {
    explicit WarGame(int width = 24, int height = 24) : RulesGame(width, height) {
        Relate(0, 1, Relation::War);
    }
};

// Each case builds a fresh game, so cities never carry over between cases. The table shows the
// price at 120 when our cities are at least three times theirs (3 to 1, 6 to 2). It is 80 from
// half up to below three times, 40 at one to three, and 0 at one to four.
TEST(Attack, TreatyBreakPrices) {
    struct Case {
        int myCities, theirCities, price;
    };
    // The counts start at 1: (2, 0) means 3 against 1.
    for (const Case c : {Case{2, 0, 120}, Case{1, 0, 80}, Case{0, 0, 80}, Case{0, 1, 80}, Case{0, 2, 40},
                         Case{0, 3, 0}, Case{3, 1, 80}, Case{5, 1, 120}}) {
        RulesGame g;
        g.P(0).SetAmountTo(1, 40);
        for (int i = 0; i < c.myCities; ++i)
            g.AddCity(0, i, 0);
        for (int i = 0; i < c.theirCities; ++i)
            g.AddCity(1, i, 20);
        EXPECT_EQ(TreatyBreakPrice(g.doc, 0, 1), c.price) << c.myCities << " vs " << c.theirCities;
    }
}

// Each side's relation is set separately, because the declaration depends on both. A peace offer
// from them still leaves us declaring war. A treaty is broken unless they hold four more cities,
// when the break becomes a rebellion.
TEST(Attack, DeclarationsAndTheTreatyPrice) {
    struct Case {
        const char* what;
        Relation mine, theirs;
        int theirCities;
        Declaration declaration;
    };
    const Case cases[] = {
        {"at war", Relation::War, Relation::War, 0, Declaration::None},
        {"war already declared", Relation::WarDeclared, Relation::War, 0, Declaration::None},
        {"neutral", Relation::Neutral, Relation::Neutral, 0, Declaration::War},
        {"they offered peace", Relation::War, Relation::PeaceOffer, 0, Declaration::War},
        {"a treaty", Relation::PeaceTreaty, Relation::PeaceTreaty, 0, Declaration::BreakTreaty},
        {"a treaty with a far bigger empire", Relation::PeaceTreaty, Relation::PeaceTreaty, 4,
         Declaration::Rebellion},
    };
    for (const auto& c : cases) {
        RulesGame g;
        g.P(0).SetRelationTo(1, c.mine);
        g.P(1).SetRelationTo(0, c.theirs);
        g.P(0).SetAmountTo(1, 40);
        for (int i = 0; i < c.theirCities; ++i)
            g.AddCity(1, i, 20);
        EXPECT_EQ(DeclarationBeforeAttack(g.doc, 0, 1), c.declaration) << c.what;
    }

    RulesGame g; // $80 to break: $105 leaves the reserve, $104 does not
    g.Relate(0, 1, Relation::PeaceTreaty);
    g.P(0).SetAmountTo(1, 40);
    g.P(0).SetMoney(105);
    EXPECT_TRUE(CheckBreakTreaty(g.doc, 0, 1));
    g.P(0).SetMoney(104);
    // At $104 the refusal comes from the money rule itself. It is marked lacksMoney and told as
    // not enough money, so a session may waive it for an automated player.
    const Verdict v = CheckBreakTreaty(g.doc, 0, 1);
    EXPECT_FALSE(v);
    EXPECT_TRUE(v.lacksMoney);
    EXPECT_EQ(v.stringId, str::kNotEnoughMoney);
}

// Every target stands on the row of the attacker, distance cells away along x. A refusal of 0
// means a silent one. The cases show the automated mark letting a computer player skip the water,
// close-range and artillery rules, and show the artillery reaching 5 cells but not 6.
TEST(Attack, WhoMayAttackWhat) {
    enum Target { Soldier, OpenCity, FortCity, OwnSoldier, AllySoldier, CarriedSoldier };
    struct Case {
        const char* what;
        int attackerType;
        Target target;
        int distance;
        bool automated;
        bool allowed;
        int refusal; // 0: silent
    };
    const Case cases[] = {
        {"a computer's tiger next door", 22, Soldier, 1, true, true, 0},
        {"a flag", 10, Soldier, 1, false, false, str::kCannotAttack},
        {"a porcupine", 16, Soldier, 1, false, false, str::kCannotAttack},
        {"a ship on land", 32, Soldier, 1, false, false, str::kNavyNeedsWater},
        {"a computer's ship on land", 32, Soldier, 1, true, true, 0},
        {"artillery at close quarters", 25, Soldier, 1, false, false, str::kLongRangeWeapon},
        {"a computer's artillery at close quarters", 25, Soldier, 1, true, true, 0},
        {"artillery from afar", 25, Soldier, 5, false, true, 0},
        {"beyond the artillery's range", 25, Soldier, 6, false, false, 0},
        {"a tank on an open city", 27, OpenCity, 1, false, false, str::kUseInfantry},
        {"a soldier on an open city", 11, OpenCity, 1, false, true, 0},
        {"a tank on a fortified city", 27, FortCity, 1, false, true, 0},
        {"own troops", 27, OwnSoldier, 1, false, false, 0},
        {"an ally", 27, AllySoldier, 1, false, false, 0},
        {"nobody defends the cell", 27, CarriedSoldier, 1, false, false, 0},
    };
    for (const auto& c : cases) {
        WarGame g;
        // Player 2 is allied to player 0 for the ally and carried-soldier targets.
        g.Relate(0, 2, Relation::Allied);
        // The automated bit is added to the existing status rather than replacing it.
        if (c.automated)
            g.P(0).SetStatus(g.P(0).Status() | kStatusAutomated);
        Unit& a = g.AddUnit(0, c.attackerType, 5, 5);
        const int x = 5 + c.distance;
        GameObject* t = nullptr;
        switch (c.target) {
        case Soldier:
            t = &g.AddUnit(1, 11, x, 5);
            break;
        case OpenCity:
            t = &g.AddCity(1, x, 5);
            break;
        case FortCity:
            t = &g.AddCity(1, x, 5, kCityFort);
            break;
        case OwnSoldier:
            t = &g.AddUnit(0, 11, x, 5);
            break;
        case AllySoldier:
            t = &g.AddUnit(2, 11, x, 5);
            break;
        // The enemy soldier rides in the ally's transport, so the only uncarried unit on the cell
        // belongs to an ally. Carried units do not defend, which makes the refusal silent.
        case CarriedSoldier: {
            Unit& transport = g.AddUnit(2, 15, x, 5); // the ally's transport carries the enemy
            t = &g.AddUnit(1, 11, x, 5);
            static_cast<Unit&>(*t).carrier = transport.id;
            break;
        }
        }
        const Verdict v = CheckAttack(g.doc, 0, a, *t);
        EXPECT_EQ(v.allowed, c.allowed) << c.what;
        EXPECT_EQ(v.stringId, c.refusal) << c.what;
        // The same unit checked for player 1 is refused in every case, because it is not player
        // 1's unit.
        EXPECT_EQ(CheckAttack(g.doc, 1, a, *t).allowed, false) << c.what << ": not the player's unit";
    }
}

// lastAirUnit 43 puts the Nuclear in the game; at 42 a Nuclear attack is planned as an ordinary
// fight. The radar case replaces the status with the radar and base marks, which makes the
// Porcupine a fight instead of a hidden one.
TEST(Attack, WhatAnAttackBecomes) {
    struct Case {
        const char* what;
        int attackerType;
        int lastAirUnit;
        bool radar;
        AttackKind kind;
    };
    // The target cell (6, 5) holds what each case names; the attacker stands at (5, 5).
    enum Holding { OpenCity, Mine_, Base, FortCity, Porcupine, Tiger };
    struct Row {
        Case c;
        Holding holding;
    };
    const Row rows[] = {
        {{"infantry invades an open city", 11, 43, false, AttackKind::Invade}, OpenCity},
        {{"infantry captures a mine", 12, 43, false, AttackKind::CaptureMine}, Mine_},
        {{"infantry takes a base", 17, 43, false, AttackKind::KillPlayer}, Base},
        {{"a commando spies on a fortified city", 20, 43, false, AttackKind::Spy}, FortCity},
        {{"a commando fights a tiger", 20, 43, false, AttackKind::Fight}, Tiger},
        {{"the nuclear strikes", 43, 43, false, AttackKind::Nuclear}, FortCity},
        {{"no nuclear in this game: a fight", 43, 42, false, AttackKind::Fight}, FortCity},
        {{"a porcupine nobody saw", 22, 43, false, AttackKind::HiddenPorcupine}, Porcupine},
        {{"a porcupine on the radar", 22, 43, true, AttackKind::Fight}, Porcupine},
    };
    // Each row uses a fresh game holding only the attacker and the one target, so the planned
    // object must be that target.
    for (const auto& [c, holding] : rows) {
        WarGame g;
        g.doc.lastAirUnit = static_cast<std::uint8_t>(c.lastAirUnit);
        if (c.radar)
            g.P(0).SetStatus(kStatusRadar | kStatusBaseEstablished);
        Unit& a = g.AddUnit(0, c.attackerType, 5, 5);
        GameObject* expected = nullptr;
        switch (holding) {
        case OpenCity:
            expected = &g.AddCity(1, 6, 5);
            break;
        case Mine_:
            expected = &g.AddMine(1, 7, 6, 5);
            break;
        case Base:
            expected = &g.AddUnit(1, kTypeBase, 6, 5);
            break;
        case FortCity:
            expected = &g.AddCity(1, 6, 5, kCityFort);
            break;
        case Porcupine:
            expected = &g.AddUnit(1, 16, 6, 5);
            break;
        case Tiger:
            expected = &g.AddUnit(1, 22, 6, 5);
            break;
        }
        const AttackPlan plan = PlanAttack(g.doc, 0, a, *expected);
        EXPECT_EQ(plan.kind, c.kind) << c.what;
        EXPECT_EQ(plan.object, expected) << c.what;
    }

    // The defender fights for the target: the tiger standing in the fortified city, not the city.
    WarGame g;
    City& city = g.AddCity(1, 6, 5, kCityFort);
    Unit& tiger = g.AddUnit(1, 22, 6, 5);
    Unit& a = g.AddUnit(0, 27, 5, 5);
    // The attack is aimed at the city, but the plan names the tiger standing in it.
    const AttackPlan plan = PlanAttack(g.doc, 0, a, city);
    EXPECT_EQ(plan.kind, AttackKind::Fight);
    EXPECT_EQ(plan.object, &tiger);
}

// The report is filled in by hand, so no random source is involved and both sides start at 8.
// Player 0 begins with one unit lost to show that the counters add to what is there. The counters
// count strength points, not units: when the attacker ends at 5, player 0's lost count goes from 1
// to 4.
TEST(Attack, ADrawnFightApplied) {
    struct Case {
        const char* what;
        int attackerAfter, defenderAfter;
        bool attackerGone, defenderGone;
    };
    const Case cases[] = {
        {"the defender falls", 5, 0, false, true},
        {"the attacker falls", 0, 6, true, false},
        {"both stand", 7, 3, false, false},
    };
    for (const auto& c : cases) {
        WarGame g;
        g.P(0).SetUnitsLost(1);
        Unit& a = g.AddUnit(0, 27, 5, 5);
        a.moves = 18;
        Unit& d = g.AddUnit(1, 11, 6, 5);
        // The ids are kept because the units may be removed from the list. Presence is then
        // checked through FindById rather than through the references.
        const auto aid = a.id, did = d.id;
        CombatReport r;
        r.attackerId = aid;
        r.defenderId = did;
        r.attackerBefore = r.defenderBefore = 8;
        r.attackerAfter = c.attackerAfter;
        r.defenderAfter = c.defenderAfter;
        const CombatEffects fx = ApplyAttack(g.doc, 0, r);
        const int attackerLost = 8 - c.attackerAfter, defenderLost = 8 - c.defenderAfter;
        EXPECT_EQ(g.P(0).UnitsLost(), 1 + attackerLost) << c.what;
        EXPECT_EQ(g.P(0).UnitsDestroyed(), defenderLost) << c.what;
        EXPECT_EQ(g.P(1).UnitsLost(), defenderLost) << c.what;
        EXPECT_EQ(g.P(1).UnitsDestroyed(), attackerLost) << c.what;
        EXPECT_EQ(fx.attackerDestroyed, c.attackerGone) << c.what;
        EXPECT_EQ(fx.defenderDestroyed, c.defenderGone) << c.what;
        // The cell counts as taken exactly when the defender is destroyed.
        EXPECT_EQ(fx.cellTaken, c.defenderGone) << c.what;
        EXPECT_EQ(g.doc.objects.FindById(aid) == nullptr, c.attackerGone) << c.what;
        EXPECT_EQ(g.doc.objects.FindById(did) == nullptr, c.defenderGone) << c.what;
        if (!c.attackerGone) {
            EXPECT_EQ(a.moves, 10) << c.what; // a fight ends the unit's moves
            EXPECT_EQ(a.strength, c.attackerAfter) << c.what;
        }
    }
}

// Only the passenger whose carrier is the transport goes with it. The bystander on the same cell
// is not carried and must stay.
TEST(Attack, AHiddenPorcupineTakesTheAttackerAndItsPassengersAlong) {
    WarGame g;
    Unit& porcupine = g.AddUnit(1, 16, 6, 5);
    Unit& transport = g.AddUnit(0, 15, 5, 5);
    Unit& passenger = g.AddUnit(0, 11, 5, 5);
    passenger.carrier = transport.id;
    Unit& bystander = g.AddUnit(0, 11, 5, 5);
    const auto pid = porcupine.id, tid = transport.id, sid = passenger.id;
    ApplyHiddenPorcupine(g.doc, tid, pid);
    for (auto id : {pid, tid, sid})
        EXPECT_EQ(g.doc.objects.FindById(id), nullptr) << id;
    EXPECT_NE(g.doc.objects.FindById(bystander.id), nullptr);
}

// A 64 by 64 map lets the strike reach x = 28. The range is 25 cells, and the checking player is 0
// in every case. The attack is refused when the unit is another player's, is not type 43, or the
// game's lastAirUnit stops below 43.
TEST(Attack, WhoMayStrikeWithTheNuclear) {
    struct Case {
        const char* what;
        int owner, type, lastAirUnit, distance;
        bool allowed;
    };
    const Case cases[] = {
        {"the player's nuclear", 0, 43, 43, 25, true},     {"beyond its range", 0, 43, 43, 26, false},
        {"another player's nuclear", 1, 43, 43, 5, false}, {"not a nuclear", 0, 42, 43, 1, false},
        {"a game without it", 0, 43, 42, 5, false},
    };
    for (const auto& c : cases) {
        WarGame g(64, 64);
        g.doc.lastAirUnit = static_cast<std::uint8_t>(c.lastAirUnit);
        Unit& n = g.AddUnit(c.owner, c.type, 2, 2);
        EXPECT_EQ(CheckNuclearStrike(g.doc, 0, n, 2 + c.distance, 2).allowed, c.allowed) << c.what;
    }
}

// SpyTarget finds only a city or a base, and only one owned by the player given as the second
// argument.
TEST(Attack, SpyTargets) {
    RulesGame g;
    City& city = g.AddCity(1, 6, 5);
    Unit& base = g.AddUnit(1, kTypeBase, 8, 5);
    g.AddUnit(1, 22, 10, 5);
    EXPECT_EQ(SpyTarget(g.doc, 1, 6, 5), &city);
    EXPECT_EQ(SpyTarget(g.doc, 1, 8, 5), &base);
    EXPECT_EQ(SpyTarget(g.doc, 1, 10, 5), nullptr); // nothing to look into
    EXPECT_EQ(SpyTarget(g.doc, 2, 6, 5), nullptr);  // not his
}

} // namespace
} // namespace corvane
