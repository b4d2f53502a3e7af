// The city window "Stadt - %s": the city's figures, name and tax rate, its units and what can be built.
#pragma once

#include "dialog_support.h"

namespace corvane {

void RunCityWindow(DialogEnv& env, std::uint16_t cityId, bool viewOnly);

} // namespace corvane
