// Where the rules' dialog requests become windows: one switch over what the rules may ask for.
#pragma once

#include "dialog_support.h"

#include "game/play/rule_dialogs.h"

namespace corvane {

// Opens the window a rule asked for (base, city or base to look at, mine, new unit, a player wiped
// out, the victory). Returns the id of a unit the player chose in it to select on the map, or 0.
std::uint16_t OpenRuleDialog(DialogEnv& env, const DialogRequest& request);

} // namespace corvane
