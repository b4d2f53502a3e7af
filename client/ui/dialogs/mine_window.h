// The mine window "Mine": the stock, the truck, loading, unloading, assigning and the factory.
#pragma once

#include "dialog_support.h"

namespace corvane {

// truckId 0: the first truck on the mine's cell, if any.
void RunMineWindow(DialogEnv& env, std::uint16_t mineId, std::uint16_t truckId);

} // namespace corvane
