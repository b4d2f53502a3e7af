// "Steuersatz für die Städte ändern": one new tax rate for several cities.
#pragma once

#include "dialog_support.h"

#include <optional>

namespace corvane {

// The rate entered (0 to 100); nothing when cancelled.
std::optional<int> RunTaxRateDialog(QWidget* parent, int initialRate);

} // namespace corvane
