// "Stadt finden": centres the map on the first city whose name begins with the typed text.
#pragma once

#include "dialog_support.h"

#include <QString>

namespace corvane {

class ObjectList;

void RunFindCityDialog(DialogEnv& env);

// The id of the first city in the list whose name begins with `text`, compared without regard to case
// over the text's length; an empty text matches nothing. With `afterId` the search starts behind that
// city and wraps once to the head (so the city itself is found again when it is the only match); 0
// searches from the head. 0 when nothing matches.
std::uint16_t FindCity(const ObjectList& objects, const QString& text, std::uint16_t afterId = 0);

} // namespace corvane
