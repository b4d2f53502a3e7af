// "Steuersatz für die Städte ändern": one new tax rate for several cities. (placeholder until the window is
// built)
#include "tax_rate_dialog.h"

namespace corvane {

std::optional<int> RunTaxRateDialog(QWidget*, int) {
    return std::nullopt;
}

} // namespace corvane
