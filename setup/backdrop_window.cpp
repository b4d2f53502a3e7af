// Painting the backdrop: bands 5 pixels high every 4 pixels, darkening towards the bottom, and the
// lettering, shadow first.
#include "backdrop_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace corvane::setup {

// Scales y linearly from 255 at the top down towards 0 at the bottom: with height 400, y = 200
// gives 255 - 127 = 128.
int BandBlue(int y, int height) {
    return 255 - ((255 * y / height) % 256);
}

BackdropWindow::BackdropWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    // A disabled window takes no mouse or keyboard input, so the installer's dialogs above it keep
    // the user's attention.
    setEnabled(false);
    // Qt skips clearing the background because paintEvent covers every pixel with bands.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle("Corvane");
}

void BackdropWindow::ShowMaximized() {
    // Sets the whole screen's geometry first, so the window covers the screen even when maximizing
    // is not honoured.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    showMaximized();
}

void BackdropWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // At least 1, so BandBlue never divides by zero for a window of no height.
    const int height = std::max(1, this->height());
    // Bands start every 4 pixels but are 5 high, so each overlaps the next by one pixel and no
    // line is left unpainted.
    for (int y = 0; y < height; y += 4)
        painter.fillRect(QRect(0, y, width(), 5), QColor(0, 0, BandBlue(y, height)));
    QFont font("Liberation Serif");
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(60);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    const QString text = QStringLiteral("Corvane");
    // The black copy is drawn 5 pixels right and down, then the white one over it, so the black
    // shows as a shadow.
    painter.setPen(Qt::black);
    painter.drawText(QRect(25, 25, width(), 100), Qt::AlignLeft | Qt::AlignTop, text);
    painter.setPen(Qt::white);
    painter.drawText(QRect(20, 20, width(), 100), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace corvane::setup
