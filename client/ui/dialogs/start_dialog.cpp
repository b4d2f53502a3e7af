// The start dialog over "Intro.pic": connect, play locally, or go on. (placeholder until the window is built)
#include "start_dialog.h"

namespace corvane {

int RunStartDialog(QWidget*) {
    return kStartContinue;
}

} // namespace corvane
