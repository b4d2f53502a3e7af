// "Zur Nächsten Einheit" (key N): picks the next own unit that can still move, round the list.
#pragma once

#include "game/play/rule_context.h"

namespace corvane {

// Selects and centres on the next unit; nullptr (and a status text) when no unit can move.
Unit* NextUnit(RuleContext& ctx);

} // namespace corvane
