// The city report of a turn start and the "Erwartetes Einkommen" preview.
#pragma once

#include "dialog_support.h"

#include "world/local_turn.h"

namespace corvane {

// Modal; Enter on a row (or the button) opens that city's window.
void RunCityReport(DialogEnv& env, const CityReport& report);

} // namespace corvane
