// Puts the synthetic test set into the process's graphics: its palette realised, its swatches read and its
// sprites cut, as loading a graphic set does in the client.
#pragma once

#include "test_graphic_set.h"
#include "ui/client_graphics.h"

namespace corvane::test {

inline void UseTestGraphics() {
    ClientGraphics& g = Graphics();
    const PicImage set = MakeTestSet();
    g.palette.Discard();
    g.palette.Realise(set.ColourTable());
    g.sprites.ReadSwatches(set);
    g.sprites.CutSprites(set);
}

} // namespace corvane::test
