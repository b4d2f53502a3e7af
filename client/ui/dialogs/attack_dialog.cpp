// The attack dialog "Angriff": both sides' values and the fight as a short animation. (placeholder until the
// window is built)
#include "attack_dialog.h"

namespace corvane {

int RunAttackDialog(DialogEnv&, const CombatReport&, bool) {
    return 2;
}

} // namespace corvane
