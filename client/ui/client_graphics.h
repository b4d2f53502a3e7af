// The process-wide graphic set (sprite tables, swatches, shared palette) and the step from an 8-bit
// picture to the screen: one palette lookup per pixel, then a crisp nearest-neighbour stretch.
#pragma once

#include "pictures/graphic_set.h"
#include "pictures/palette.h"
#include "pictures/pic_image.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace corvane {

struct ClientGraphics {
    SharedPalette palette;
    SpriteTables sprites;
    // Loads the set named by "Settings" / "GraphicSet" from the working directory unless a set is cut.
    // Throws PicError with the message the player is shown.
    void EnsureLoaded();
    // Loads the set named by "Settings" / "GraphicSet" in place of the one in use (the options' choice).
    void Reload();
    // The colours in force (the set's palette once loaded).
    const Palette& Colours() const;
};

ClientGraphics& Graphics();

// The picture as a true-colour screen image through its own colour table.
void ToScreenImage(const PicImage& picture, QImage& image);
QImage ToScreenImage(const PicImage& picture);
// Draws the image stretched over the target without smoothing, in device pixels, so cells stay sharp
// on high-density screens as well.
void DrawCrisp(QPainter& painter, const QImage& image, const QRect& target);

} // namespace corvane
