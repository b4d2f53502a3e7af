// The attack dialog: the course of its animation tick by tick, the marks and sounds, and its opening.
#include "dialog_test_env.h"

#include "ui/dialogs/attack_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace corvane::test {
namespace {

using Side = AttackAnimation::Side;
using Step = AttackAnimation::Step;

// Lists the shown slots in ascending order, from 0 to `kAttackSlots - 1`.
std::vector<int> ShownSlots(const AttackAnimation& a, Side side) {
    std::vector<int> filled;
    for (int s = 0; s < kAttackSlots; ++s)
        if (a.Shown(side, s))
            filled.push_back(s);
    return filled;
}

TEST(AttackAnimation, AttackerOfStrengthThreeFillsSlotsSevenToFiveThenTheDefenderFollows) {
    // Traced from these checks: the first and third numbers set how many men each side shows, and
    // the pictures fill from slot 7 downward.
    AttackAnimation a(3, 1, 2, 0);
    for (int slot : {7, 6, 5}) {
        const auto tick = a.Advance();
        EXPECT_EQ(tick.step, Step::Picture);
        EXPECT_EQ(tick.side, Side::Attacker);
        EXPECT_EQ(tick.slot, slot);
    }
    // The fourth tick finds no fourth man and goes straight on with the defender.
    auto tick = a.Advance();
    EXPECT_EQ(tick.side, Side::Defender);
    EXPECT_EQ(tick.slot, 7);
    // Each side owns eight ticks of time. The attacker's unused ticks 4 to 8 are passed over, so
    // the defender's first picture comes at time 9.
    EXPECT_EQ(a.Time(), 9);
    EXPECT_EQ(a.Advance().slot, 6);
    EXPECT_EQ(ShownSlots(a, Side::Attacker), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(ShownSlots(a, Side::Defender), (std::vector<int>{6, 7}));
    // Then nothing until the explosion.
    while (a.Time() < AttackAnimation::kExplosionTick)
        EXPECT_EQ(a.Advance().step, Step::Wait);
    EXPECT_FALSE(a.Lost(Side::Attacker, 5));
    EXPECT_EQ(a.Advance().step, Step::Explosion);
}

TEST(AttackAnimation, ExplosionMarksTheLostSlotsAndTheDialogClosesTenTicksLater) {
    // The checks below expect attacker slots 5 and 6 and defender slots 0 to 2 to be marked lost.
    // With three shown at 7, 6 and 5 and one left, losses come off the lowest slots.
    AttackAnimation a(3, 1, 8, 5); // the attacker loses men 1 and 2, the defender men 5, 6 and 7
    int ticks = 0;
    Step step = Step::Wait;
    while ((step = a.Advance().step) != Step::Explosion)
        ++ticks;
    // 3 attacker pictures and 8 defender pictures fill ticks 1 to 16. The waits then run from tick
    // 17 up to the explosion.
    EXPECT_EQ(ticks, 3 + 8 + (AttackAnimation::kExplosionTick - 16));
    for (int s = 0; s < kAttackSlots; ++s) {
        EXPECT_EQ(a.Lost(Side::Attacker, s), s == 5 || s == 6) << s;
        EXPECT_EQ(a.Lost(Side::Defender, s), s >= 0 && s <= 2) << s;
    }
    ticks = 0;
    while ((step = a.Advance().step) != Step::Close)
        ++ticks;
    EXPECT_EQ(ticks, AttackAnimation::kCloseTick - AttackAnimation::kExplosionTick - 1);
    // Once reached, Close is returned again on the next Advance.
    EXPECT_EQ(a.Advance().step, Step::Close);
}

TEST(AttackAnimation, StrengthsBeyondTheStripAndEmptySidesStayInsideIt) {
    // Strengths of 12 and 9 are capped at the eight slots of the strip, from slot 7 down to slot
    // 0.
    AttackAnimation a(12, 9, 0, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(a.Advance().slot, 7 - i);
    // No defender: the strip stays empty and the wait for the explosion begins at once.
    EXPECT_EQ(a.Advance().step, Step::Wait);
    // The defender's eight ticks pass with nothing shown, so the first Wait already stands at time
    // 17.
    EXPECT_EQ(a.Time(), 17);
    EXPECT_TRUE(ShownSlots(a, Side::Defender).empty());
}

TEST(AttackDialog, MarksAndClassSounds) {
    EXPECT_EQ(ExperienceMarks(12, 0), QString());
    EXPECT_EQ(ExperienceMarks(12, 2), QStringLiteral("★★"));
    // Two levels show as two stars; at five levels the marks become one star and a count.
    EXPECT_EQ(ExperienceMarks(12, 5), QStringLiteral("★×⑤"));
    EXPECT_EQ(ExperienceMarks(14, 3), QString()); // the truck does not fight
    EXPECT_EQ(ExperienceMarks(3, 3), QString());  // nor does the base
    struct {
        int type;
        const char* wave;
    } const sounds[] = {{11, "Infantry.Wav"},   {20, "Infantry.Wav"}, {21, "Stationary.Wav"},
                        {36, "Stationary.Wav"}, {13, "Army.Wav"},     {29, "Army.Wav"},
                        {30, "Navy.Wav"},       {35, "Navy.Wav"},     {37, "Airforce.Wav"},
                        {43, "Airforce.Wav"},   {3, nullptr}};
    for (const auto& s : sounds)
        EXPECT_STREQ(AttackerSound(s.type), s.wave) << s.type;
}

TEST(AttackDialog, WithoutAFightItClosesAtOnce) {
    DialogGame g;
    CombatReport c;
    c.attackerType = 12;
    c.defenderType = 12;
    auto env = g.Env();
    // Without unit ids there is no fight, and the dialog closes at once with 2 and plays no sound.
    EXPECT_EQ(RunAttackDialog(env, c, false), 2);
    EXPECT_FALSE(g.user.SawPrefix("sound"));
}

TEST(AttackDialog, ShowsBothSidesPlaysTheClassSoundAndSkips) {
    DialogGame g;
    g.doc.LoadNameFiles(".");
    const auto& a = g.AddUnit(0, 12, 4, 4, 3);
    const auto& d = g.AddUnit(1, 30, 5, 4, 2);
    CombatReport c;
    c.attackerId = a.id;
    c.defenderId = d.id;
    c.attackerType = 12;
    c.defenderType = 30;
    c.attackerLevel = 2;
    c.attack = 17;
    c.attackerDefence = 4;
    c.counter = 6;
    c.defenderDefence = 9;
    c.attackerBonus = 25;
    c.defenderBonus = 50;
    // Support appears only on the attacker's side; the defender's panel has no support label at
    // all.
    c.support = 10;
    c.attackerBefore = 3;
    c.attackerAfter = 3;
    c.defenderBefore = 2;
    c.defenderAfter = 0;
    QString attack, defence, bonus, support, marks;
    bool defenderHasSupport = true;
    // The handler reads the labels inside the "attacker" and "defender" panels while the dialog is
    // open, then skips it.
    WhenModalOpens([&](QWidget* w) {
        auto* you = w->findChild<QWidget*>(QStringLiteral("attacker"));
        auto* them = w->findChild<QWidget*>(QStringLiteral("defender"));
        attack = you->findChild<QLabel*>(QStringLiteral("attack"))->text() + "/" +
                 them->findChild<QLabel*>(QStringLiteral("attack"))->text();
        defence = you->findChild<QLabel*>(QStringLiteral("defence"))->text() + "/" +
                  them->findChild<QLabel*>(QStringLiteral("defence"))->text();
        bonus = you->findChild<QLabel*>(QStringLiteral("bonus"))->text() + "/" +
                them->findChild<QLabel*>(QStringLiteral("bonus"))->text();
        support = you->findChild<QLabel*>(QStringLiteral("support"))->text();
        marks = you->findChild<QLabel*>(QStringLiteral("marks"))->text();
        defenderHasSupport = them->findChild<QLabel*>(QStringLiteral("support")) != nullptr;
        if (qEnvironmentVariableIsSet("CORVANE_SHOTS")) { // the fight as the player sees it
            const QString dir = qEnvironmentVariable("CORVANE_SHOTS");
            // Waits 1.25 seconds, then 4.25 seconds more, so the two screenshots catch the strip
            // and the explosion.
            QTest::qWait(250 * 5);
            w->grab().save(dir + "/attack_strip.png");
            QTest::qWait(250 * 17);
            w->grab().save(dir + "/attack_explosion.png");
        }
        w->findChild<QPushButton*>(QStringLiteral("skip"))->click();
    });
    auto env = g.Env();
    // Ending the fight with the skip button makes RunAttackDialog return 1.
    EXPECT_EQ(RunAttackDialog(env, c, true), 1);
    EXPECT_EQ(attack, QStringLiteral("17/6"));
    EXPECT_EQ(defence, QStringLiteral("4/9"));
    EXPECT_EQ(bonus, QStringLiteral("25%/50%"));
    EXPECT_EQ(support, QStringLiteral("10%"));
    EXPECT_EQ(marks, QStringLiteral("★★"));
    EXPECT_FALSE(defenderHasSupport);
    ASSERT_FALSE(g.user.log.empty());
    // The first thing logged is the sound for the attacker's type 12.
    EXPECT_EQ(g.user.log.front(), "sound Infantry.Wav");
}

} // namespace
} // namespace corvane::test
