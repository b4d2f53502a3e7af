// "Friedensstatus": who stands how toward whom, and the peace offer. (placeholder until the window is built)
#include "peace_dialog.h"

namespace corvane {

void RunPeaceDialog(DialogEnv&) {}

} // namespace corvane
