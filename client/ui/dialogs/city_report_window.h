// The city report of a turn start and the "Erwartetes Einkommen" preview.
#pragma once

#include "dialog_support.h"

#include "game/play/local_turn.h"

#include <functional>

namespace corvane {

// Modal; Enter on a row (or the button) opens that city's window. A ghost town's row is shown but
// opens nothing.
void RunCityReport(DialogEnv& env, const CityReport& report);
// The same with another way to open a city (the tests watch which city is opened).
void RunCityReport(DialogEnv& env, const CityReport& report,
                   const std::function<void(std::uint16_t)>& openCity);

// The window's title: the preview's title with its caption ("Erwartetes Einkommen - heute"), or
// "Einkommen" with the turn's caption ("Einkommen - Gestern", "Einkommen - 3 Züge").
QString CityReportTitle(const CityReport& report);

} // namespace corvane
