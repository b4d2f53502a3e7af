// Pieces of a dialog picture drawn into its scene: the base's radar, the mines' factories. The pieces
// lie on the picture's transparent key colour, which is left out when a piece is drawn.
#pragma once

#include <QImage>

#include <string>

namespace corvane {

// The key of a picture's pieces: its first palette entry, which our pictures reserve for it.
QRgb PieceKey(const std::string& file);

// `piece` drawn into `scene` with its top-left corner at (x, y); pixels of the key colour and pixels
// outside the scene are left out.
void DrawPieceTransparent(QImage& scene, const QImage& piece, int x, int y, QRgb key);

} // namespace corvane
