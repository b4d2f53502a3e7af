// "Stadt finden": centres the map on the first city whose name begins with the typed text.
#pragma once

#include "dialog_support.h"

namespace corvane {

void RunFindCityDialog(DialogEnv& env);

} // namespace corvane
