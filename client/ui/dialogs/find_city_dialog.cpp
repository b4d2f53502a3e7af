// "Stadt finden": centres the map on the first city whose name begins with the typed text. (placeholder until
// the window is built)
#include "find_city_dialog.h"

namespace corvane {

void RunFindCityDialog(DialogEnv&) {}

} // namespace corvane
