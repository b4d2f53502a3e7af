// The attack dialog "Angriff": both sides' values and the fight as a short animation.
#pragma once

#include "dialog_support.h"

#include "game/play/rule_dialogs.h"

#include <array>

namespace corvane {

// Shows a fight the rules computed. Without `fight` it closes at once with 2; otherwise it plays the
// animation (or "Überspringen") and ends with 1.
int RunAttackDialog(DialogEnv& env, const CombatReport& combat, bool fight);

inline constexpr int kAttackSlots = 8;

// The fight's animation, one step per 250 ms tick, kept apart from the window so its course can be
// followed tick by tick. The attacker's men come in from the right, then the defender's, then the
// explosion marks what each side lost, and ten ticks later the dialog closes.
class AttackAnimation {
public:
    enum class Side { Attacker, Defender };
    enum class Step { Wait, Picture, Explosion, Close };
    struct Tick {
        Step step = Step::Wait;
        Side side = Side::Attacker; // for Picture
        int slot = -1;              // for Picture
    };
    static constexpr int kExplosionTick = 20;
    static constexpr int kCloseTick = 30;

    // Strengths before and after the fight; more men than slots show as a full strip.
    AttackAnimation(int attackerBefore, int attackerAfter, int defenderBefore, int defenderAfter);

    // Runs the step of the current tick and moves on. After Close it keeps answering Close.
    Tick Advance();
    int Time() const { return t_; }
    bool Exploded() const { return exploded_; }
    bool Shown(Side side, int slot) const { return shown_[Index(side)][Slot(slot)]; }
    // A slot whose man or machine was lost, redrawn with the explosion.
    bool Lost(Side side, int slot) const { return exploded_ && lost_[Index(side)][Slot(slot)]; }

private:
    static std::size_t Index(Side side) { return side == Side::Attacker ? 0 : 1; }
    static std::size_t Slot(int slot) { return static_cast<std::size_t>(slot); }

    int t_ = 0;
    std::array<int, 2> before_{};
    bool exploded_ = false;
    std::array<std::array<bool, kAttackSlots>, 2> shown_{};
    std::array<std::array<bool, kAttackSlots>, 2> lost_{};
};

// The experience marks of a unit of `level`: none for structures and for types whose ground attack is 1
// or less; up to three stars, beyond that one star, a cross and the circled level.
QString ExperienceMarks(int unitType, int level);
// The wave the attacker's class plays when the dialog opens; null for none.
const char* AttackerSound(int unitType);

} // namespace corvane
