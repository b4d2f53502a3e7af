// The attack dialog "Angriff": both sides' values and the fight as a short animation.
#pragma once

#include "dialog_support.h"

#include "world/rule_dialogs.h"

namespace corvane {

// Shows a fight the rules computed. Without `fight` it closes at once with 2; otherwise it plays the
// animation (or "Überspringen") and ends with 1.
int RunAttackDialog(DialogEnv& env, const CombatReport& combat, bool fight);

} // namespace corvane
