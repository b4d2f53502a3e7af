// The base window "Basis": the empire's figures, buying units by class, the units inside, the radar.
// (placeholder until the window is built)
#include "base_window.h"

namespace corvane {

std::uint16_t RunBaseWindow(DialogEnv&, std::uint16_t, bool) {
    return 0;
}

} // namespace corvane
