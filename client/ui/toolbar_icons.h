// The pictures of the "Aktionen" toolbar's buttons, drawn by our own code.
#pragma once

#include <QIcon>

namespace corvane {

// The button picture of a toolbar command (32 x 31 pixels); a null icon for other commands.
QIcon ToolbarIcon(int command);

} // namespace corvane
