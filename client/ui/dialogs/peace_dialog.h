// "Friedensstatus": who stands how toward whom, and the peace offer.
#pragma once

#include "dialog_support.h"

namespace corvane {

void RunPeaceDialog(DialogEnv& env);

} // namespace corvane
