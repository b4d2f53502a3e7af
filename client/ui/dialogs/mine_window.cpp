// The mine window "Mine": the stock, the truck, loading, unloading, assigning and the factory. (placeholder
// until the window is built)
#include "mine_window.h"

namespace corvane {

void RunMineWindow(DialogEnv&, std::uint16_t, std::uint16_t) {}

} // namespace corvane
