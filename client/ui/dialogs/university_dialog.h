// "Universität kaufen": which field the new university works on.
#pragma once

#include "dialog_support.h"

namespace corvane {

// 0 army, 1 navy, 2 air force; -1 when cancelled.
int RunUniversityDialog(DialogEnv& env);

// Whether the player's researchers may take up the air force: its next type must lie within the game.
bool AirResearchPossible(const CCorvane95Doc& doc, int player);

} // namespace corvane
