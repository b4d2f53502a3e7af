// Builds the graphic set "Standard.Set": tiles, sprites and markers of the three zoom levels and the
// swatches, quantised to the game's shared palette.
#pragma once

#include "pictures/pic_file.h"

namespace assetgen::art {

corvane::PicData BuildGraphicSet();

} // namespace assetgen::art
