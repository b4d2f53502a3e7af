// Stand-in until the wizard and the sheet are built.
#include "account_windows.h"

namespace corvane {

bool RunSetupWizard(QWidget*, Identity&) {
    return false;
}

bool RunAccountSheet(QWidget*, OnlineConnection&, bool& connectAfter) {
    connectAfter = false;
    return false;
}

} // namespace corvane
