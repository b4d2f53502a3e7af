// "Universität kaufen": which field the new university works on. (placeholder until the window is built)
#include "university_dialog.h"

namespace corvane {

int RunUniversityDialog(DialogEnv&) {
    return -1;
}

} // namespace corvane
