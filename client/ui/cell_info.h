// What a cell holds, for the tool tip over the map: the ground with what a step onto it costs, and
// every object on it that the current player may see (owner, kind, strength).
#pragma once

#include "game/model/corvane95_doc.h"

#include <QString>

namespace corvane {

// Plain text, one line per item; the move cost is the selected unit's, or a soldier's when nothing is
// selected.
QString CellInfo(const CCorvane95Doc& doc, int currentPlayer, int x, int y, const Unit* selected);

} // namespace corvane
