// The base window "Basis": the empire's figures, buying units by class, the units inside, the radar.
#pragma once

#include "dialog_support.h"

namespace corvane {

// Opened on a base (or, through "Einheit &kaufen", on a city with an arms factory). Returns the id of
// a unit inside to select on the map, or 0.
std::uint16_t RunBaseWindow(DialogEnv& env, std::uint16_t placeId, bool viewOnly);

} // namespace corvane
