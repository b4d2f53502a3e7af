// The city report of a turn start and the "Erwartetes Einkommen" preview. (placeholder until the window is
// built)
#include "city_report_window.h"

namespace corvane {

void RunCityReport(DialogEnv&, const CityReport&) {}

} // namespace corvane
