// The attack dialog "Angriff": both sides' values and the fight as a short animation.
#include "attack_dialog.h"

#include "../client_graphics.h"

#include "game/model/unit_types.h"
#include "game/play/rule_sounds.h"

#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

// Clamps all four counts into 0..kAttackSlots, then marks each side's lost men: men numbered from
// `after` up to `before` - 1 are lost, and man i sits in slot 7 - i. Example: an attacker going
// from 5 to 3 loses men 3 and 4, which are slots 4 and 3, the leftmost of its filled slots 7..3.
// Counts are cut to eight first, so a defender going from 12 to 9 shows no loss. An after count
// above the before count marks nothing.
AttackAnimation::AttackAnimation(int attackerBefore, int attackerAfter, int defenderBefore,
                                 int defenderAfter) {
    auto clamp = [](int n) { return std::clamp(n, 0, kAttackSlots); };
    before_ = {clamp(attackerBefore), clamp(defenderBefore)};
    const std::array<int, 2> after{clamp(attackerAfter), clamp(defenderAfter)};
    for (std::size_t s = 0; s < 2; ++s)
        for (int man = after[s]; man < before_[s]; ++man)
            lost_[s][Slot(kAttackSlots - 1 - man)] = true; // man i stands in slot 7 - i
}

AttackAnimation::Tick AttackAnimation::Advance() {
    // Each side's men come in from the right while there are any; a side with fewer than eight men
    // hands over at once, so no tick is spent waiting on an empty slot.
    for (Side side : {Side::Attacker, Side::Defender}) {
        // The side's first tick: 0 for the attacker, kAttackSlots for the defender.
        const int first = side == Side::Attacker ? 0 : kAttackSlots;
        if (t_ < first || t_ >= first + kAttackSlots)
            continue;
        const int man = t_ - first;
        // Trace with 3 attackers and 8 defenders: the calls at t_ 0, 1 and 2 show attacker slots
        // 7, 6 and 5. At t_ 3 there is no man 3, so t_ jumps to 8, and the same call shows the
        // defender's slot 7. The defender then fills slots 7..0 until t_ is 16. Ticks 16..19 wait,
        // 20 explodes, 21..29 wait. The explosion tick is fixed, so fewer men mean a longer wait
        // before it.
        if (man < before_[Index(side)]) {
            const int slot = kAttackSlots - 1 - man;
            shown_[Index(side)][Slot(slot)] = true;
            ++t_;
            return {Step::Picture, side, slot};
        }
        // This side has run out of men: jump to the end of its window, so the defender's check in
        // this same call, or the idle part below, takes the tick.
        t_ = first + kAttackSlots;
    }
    // t_ stops growing here, so every later call answers Close again.
    if (t_ >= kCloseTick)
        return {Step::Close};
    // Post-increment: the tick tested is the one before moving on, so the call made at t_ 20 gives
    // the explosion.
    const int now = t_++;
    if (now == kExplosionTick) {
        exploded_ = true;
        return {Step::Explosion};
    }
    return {};
}

// Empty for types below kTypeFlag, for types whose attack is at most 1, and for a level of 0 or
// less. Levels 1..3 give that many stars. Level 5 gives a star, the cross and circled digit 0x2460
// + 4. Level 25 gives a star, the cross and the text 25.
QString ExperienceMarks(int unitType, int level) {
    if (unitType < kTypeFlag || UnitTypeOf(unitType).attack <= 1 || level <= 0)
        return {};
    const QChar star(0x2605);
    if (level <= 3)
        return QString(level, star);
    // Circled digits run from 1 to 20; a higher level is written out.
    const QString circled = level <= 20 ? QString(QChar(0x2460 + level - 1)) : QString::number(level);
    return QString(star) + QChar(0x00D7) + circled;
}

// The single types are tested before the class ranges, so they keep their own wave even where one
// lies inside a range. A type matched by neither a single test nor a range gets null, and the
// caller then plays nothing.
const char* AttackerSound(int t) {
    if (t == 11 || t == 12 || t == 17 || t == 20)
        return "Infantry.Wav";
    if (t == 21 || t == 26 || t == 36)
        return "Stationary.Wav";
    if (t >= kTypeFlag && t <= kLastArmy)
        return "Army.Wav";
    if (t >= kFirstNavy && t <= kLastNavy)
        return "Navy.Wav";
    if (t >= kFirstAir && t <= kLastAir) // 36 stands still and was answered above
        return "Airforce.Wav";
    return nullptr;
}

namespace {

// One side's strip of eight slots, painted from the animation's state.
class AttackStrip : public QWidget {
public:
    // Keeps only a reference to the animation and reads Shown and Lost from it at each paint. The
    // animation must therefore outlive the strip, and the dialog only has to call update after
    // Advance.
    AttackStrip(const AttackAnimation& animation, AttackAnimation::Side side, QImage picture, QImage exploded,
                QWidget* parent)
        : QWidget(parent), animation_(animation), side_(side), picture_(std::move(picture)),
          exploded_(std::move(exploded)) {
        // At least 34 pixels per slot, 38 by hint; the height stays fixed while the width may
        // grow.
        setMinimumSize(kAttackSlots * 34, 34);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {kAttackSlots * 38, 38}; }

protected:
    // Splits the width into eight equal cells, puts a square two pixels in from each side of its
    // cell, and centres the leftover pixels. Example: a width of 310 gives cells of 38, squares of
    // 34 and a left margin of (310 - 304) / 2 = 3. Every slot gets its frame. Only shown slots get
    // a picture, and it is the exploded one only where Lost holds, which is after the explosion.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int w = width() / kAttackSlots;
        const int side = w - 4;
        const int left = (width() - w * kAttackSlots) / 2;
        const int top = (height() - side) / 2;
        p.setPen(palette().color(QPalette::Mid));
        for (int slot = 0; slot < kAttackSlots; ++slot) {
            const QRect box(left + slot * w + 2, top, side, side);
            // The frame is set one pixel above and left of the picture square.
            p.drawRect(box.adjusted(-1, -1, 0, 0));
            if (!animation_.Shown(side_, slot))
                continue;
            DrawCrisp(p, animation_.Lost(side_, slot) ? exploded_ : picture_, box);
        }
    }

private:
    const AttackAnimation& animation_;
    AttackAnimation::Side side_;
    QImage picture_;
    QImage exploded_;
};

// What the timer needs to redraw one side later: the large picture label to swap, the strip to
// repaint and the exploded image to swap in.
struct SideView {
    QLabel* picture = nullptr;
    AttackStrip* strip = nullptr;
    QImage exploded;
};

// A right-aligned value label carrying an object name, so each value can be looked up by name
// within its box.
QLabel* Value(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(48);
    return label;
}

// Builds one side's box from three parts: the picture with the name and experience marks, the
// value rows, and the strip. It also fills `view` with the picture label, the strip and the
// exploded image, which the caller keeps for the animation.
QGroupBox* SideBox(DialogEnv& env, const QString& title, const AttackAnimation& animation,
                   AttackAnimation::Side side, int type, int level, int owner, int attack, int defence,
                   int bonus, const int* support, SideView& view, QWidget* parent) {
    const bool attacker = side == AttackAnimation::Side::Attacker;
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(attacker ? "attacker" : "defender"));
    auto* outer = new QVBoxLayout(box);

    auto* head = new QHBoxLayout;
    view.picture = new QLabel(box);
    // Both the intact and the exploded picture are made now. The strip gets copies of each, and
    // the exploded one also stays in `view` for the explosion step.
    const QImage picture = UnitPicture(type, owner);
    view.exploded = UnitPicture(type, owner, true);
    view.picture->setPixmap(QPixmap::fromImage(picture.scaled(48, 48)));
    view.picture->setFixedSize(52, 52);
    view.picture->setFrameShape(QFrame::Panel);
    view.picture->setFrameShadow(QFrame::Sunken);
    view.picture->setAlignment(Qt::AlignCenter);
    head->addWidget(view.picture);
    auto* naming = new QVBoxLayout;
    auto* name = new QLabel(RecordText(env.Doc().UnitName(type)), box);
    name->setObjectName(QStringLiteral("name"));
    QFont bold = name->font();
    bold.setBold(true);
    // The name is bold and 15% larger than the label's own font.
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    name->setFont(bold);
    auto* marks = new QLabel(ExperienceMarks(type, level), box);
    marks->setObjectName(QStringLiteral("marks"));
    // The stars and circled digits are in DejaVu Sans whatever the dialog's own font.
    QFont markFont(QStringLiteral("DejaVu Sans"));
    markFont.setPointSize(12);
    marks->setFont(markFont);
    marks->setStyleSheet(QStringLiteral("color: #8a6d00"));
    naming->addWidget(name);
    naming->addWidget(marks);
    naming->addStretch();
    head->addLayout(naming, 1);
    outer->addLayout(head);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    form->addRow(QStringLiteral("Angriff"), Value(QString::number(attack), "attack", box));
    form->addRow(QStringLiteral("Verteidigung"), Value(QString::number(defence), "defence", box));
    form->addRow(QStringLiteral("Standort Bonus"), Value(QStringLiteral("%1%").arg(bonus), "bonus", box));
    // Only the attacker's call passes a support value.
    if (support)
        form->addRow(QStringLiteral("Umzingelungseffekt"),
                     Value(QStringLiteral("%1%").arg(*support), "support", box));
    else // keeps both boxes' rows level
        form->addRow(QStringLiteral(" "), new QLabel(box));
    outer->addLayout(form);

    view.strip = new AttackStrip(animation, side, picture, view.exploded, box);
    view.strip->setObjectName(QStringLiteral("strip"));
    outer->addWidget(view.strip);
    return box;
}

// An id not found among the document's objects gives `fallback`. The caller passes the current
// player for the attacker and 0 for the defender.
int OwnerOf(const CCorvane95Doc& doc, std::uint16_t id, int fallback) {
    const GameObject* o = doc.objects.FindById(id);
    return o ? o->owner : fallback;
}

} // namespace

// Without a fight it returns 2 before building anything. Otherwise it returns 1 however the dialog
// ends: by the timer's Close, by the skip button, or by the window being closed, since exec's
// result is not used.
int RunAttackDialog(DialogEnv& env, const CombatReport& c, bool fight) {
    if (!fight)
        return 2;
    // Declared before the dialog, so it is destroyed after the strips that hold a reference to it.
    AttackAnimation animation(c.attackerBefore, c.attackerAfter, c.defenderBefore, c.defenderAfter);

    QDialog dialog(env.parent);
    dialog.setObjectName(QStringLiteral("AttackDialog"));
    dialog.setWindowTitle(QStringLiteral("Angriff"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* sides = new QHBoxLayout;
    SideView you, enemy;
    const int me = OwnerOf(env.Doc(), c.attackerId, env.ctx.Player());
    sides->addWidget(SideBox(env, QStringLiteral("Sie"), animation, AttackAnimation::Side::Attacker,
                             c.attackerType, c.attackerLevel, me, c.attack, c.attackerDefence,
                             c.attackerBonus, &c.support, you, &dialog));
    sides->addWidget(SideBox(env, QStringLiteral("Feind"), animation, AttackAnimation::Side::Defender,
                             c.defenderType, c.defenderLevel, OwnerOf(env.Doc(), c.defenderId, 0), c.counter,
                             c.defenderDefence, c.defenderBonus, nullptr, enemy, &dialog));
    layout->addLayout(sides);
    auto* buttons = new QHBoxLayout;
    auto* skip = new QPushButton(QStringLiteral("Überspringen"), &dialog);
    skip->setObjectName(QStringLiteral("skip"));
    buttons->addStretch();
    buttons->addWidget(skip);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Skipping ends at once with the same result as the finished animation.
    QObject::connect(skip, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(1); });

    // One tick every 250 ms. The lambda captures these locals by reference; the timer is declared
    // after them, so it is destroyed before them.
    QTimer timer;
    timer.setInterval(250);
    QObject::connect(&timer, &QTimer::timeout, &dialog, [&] {
        const AttackAnimation::Tick tick = animation.Advance();
        switch (tick.step) {
        case AttackAnimation::Step::Wait:
            return;
        case AttackAnimation::Step::Picture:
            (tick.side == AttackAnimation::Side::Attacker ? you : enemy).strip->update();
            return;
        case AttackAnimation::Step::Explosion:
            // From here on Lost answers true. Both large pictures therefore switch to the exploded
            // image, and both strips repaint their lost slots.
            env.ctx.Sound(sound::kExplosion);
            for (SideView* v : {&you, &enemy}) {
                v->picture->setPixmap(QPixmap::fromImage(v->exploded.scaled(48, 48)));
                v->strip->update();
            }
            return;
        case AttackAnimation::Step::Close:
            // Stopped before done, so no further tick runs while exec returns.
            timer.stop();
            dialog.done(1);
            return;
        }
    });
    timer.start();
    // Played once, after the timer starts and before the dialog shows.
    if (const char* wave = AttackerSound(c.attackerType))
        env.ctx.Sound(wave);
    dialog.exec();
    // Also stops the timer when the dialog ended through skip or by the window being closed.
    timer.stop();
    return 1;
}

} // namespace corvane
