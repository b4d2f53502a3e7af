// The city window "Stadt - %s": the city's figures, name and tax rate, its units and what can be built.
// (placeholder until the window is built)
#include "city_window.h"

namespace corvane {

void RunCityWindow(DialogEnv&, std::uint16_t, bool) {}

} // namespace corvane
