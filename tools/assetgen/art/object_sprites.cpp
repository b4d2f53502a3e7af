// Object sprites and markers.
#include "object_sprites.h"

#include "structure_sprites.h"
#include "unit_sprites.h"

namespace assetgen::art {

// Falls back to DrawUnit whenever DrawStructure returns false, so each index is drawn by exactly
// one of them.
void DrawObject(SpritePainter& p, int sprite) {
    if (!DrawStructure(p, sprite))
        DrawUnit(p, sprite);
}

// Each call draws a new sprite into a fresh painter of the given size.
std::vector<SpritePixel> PaintObjectSprite(int sprite, int size) {
    SpritePainter p(size);
    DrawObject(p, sprite);
    return p.Finish();
}

std::vector<SpritePixel> PaintMarker(int marker, int size) {
    SpritePainter p(size);
    DrawMarker(p, marker);
    return p.Finish();
}

} // namespace assetgen::art
