// The lobby's row icons, painted once with antialiasing so they stay crisp on any list background.
#include "lobby_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace corvane {
namespace {

// Paints each icon set once into a transparent strip and cuts single icons out of it by index.
// Each painter draws one 16-by-16 icon in its own cell coordinates, and Strip shifts the origin
// one cell to the right after each painter. The strip functions keep their result in a
// function-local static, so painting happens only on first use. Cut copies one cell and falls back
// to cell 0 for any index outside the set.
constexpr int kOwnGameIcons = 5;
constexpr int kPlayerStates = 3;

const QColor kOutline(40, 40, 40);

void Unknown(QPainter& p) {
    p.setPen(QPen(QColor(110, 110, 110), 1.5));
    p.setBrush(QColor(215, 215, 215));
    p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
}

// An hourglass: waiting for players.
void Waiting(QPainter& p) {
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(QColor(90, 140, 220));
    p.drawPolygon(QPolygonF({{3.5, 2.5}, {12.5, 2.5}, {8, 8}, {12.5, 13.5}, {3.5, 13.5}, {8, 8}}));
    p.setPen(QPen(kOutline, 2));
    p.drawLine(QPointF(2.5, 2), QPointF(13.5, 2));
    p.drawLine(QPointF(2.5, 14), QPointF(13.5, 14));
}

// A check mark: the turn is done.
void Done(QPainter& p) {
    // The tick is stroked twice along one path: first a wide dark stroke, then a narrower bright
    // one on top, which leaves a dark rim around the bright mark.
    QPainterPath tick;
    tick.moveTo(2.5, 8.5);
    tick.lineTo(6.5, 12.5);
    tick.lineTo(13.5, 3.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 90, 20), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.setPen(QPen(QColor(70, 190, 70), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

// A bright arrow: the player is to move.
void ToMove(QPainter& p) {
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(QColor(250, 170, 30));
    p.drawPolygon(QPolygonF({{2.5, 5.5}, {8, 5.5}, {8, 2}, {14, 8}, {8, 14}, {8, 10.5}, {2.5, 10.5}}));
}

// A chequered flag: the game is over.
void Over(QPainter& p) {
    p.setPen(QPen(kOutline, 1.5));
    p.drawLine(QPointF(3, 1.5), QPointF(3, 14.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 2, 10, 7));
    p.setBrush(kOutline);
    // A 3-by-4 grid of cells measuring 2.5 by 7/3 exactly covers the 10-by-7 flag. Cells where row
    // plus column is even are dark, so the top-left cell is dark. The outline is drawn afterwards
    // so that the cells do not cover it.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            if ((row + col) % 2 == 0)
                p.drawRect(QRectF(3.5 + col * 2.5, 2 + row * 7.0 / 3, 2.5, 7.0 / 3));
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 2, 10, 7));
}

// A grey cross: out of the game.
void Dead(QPainter& p) {
    p.setPen(QPen(QColor(120, 30, 30), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

using Painter = void (*)(QPainter&);

QPixmap Strip(std::initializer_list<Painter> icons) {
    // The strip is one cell wide per painter, so 5 painters give an 80-by-16 pixmap. It is filled
    // transparent first because a new QPixmap's contents are undefined.
    QPixmap strip(kLobbyIconSize * static_cast<int>(icons.size()), kLobbyIconSize);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Painter draw : icons) {
        draw(p);
        // Moving the origin one cell to the right lets every painter use the same 0 to 16
        // coordinates.
        p.translate(kLobbyIconSize, 0);
    }
    return strip;
}

QIcon Cut(const QPixmap& strip, int index, int count) {
    // An out-of-range index shows cell 0. For example, 7 with 5 icons gives cell 0, while index 3
    // copies pixels 48 to 63.
    if (index < 0 || index >= count)
        index = 0;
    return QIcon(strip.copy(index * kLobbyIconSize, 0, kLobbyIconSize, kLobbyIconSize));
}

} // namespace

QPixmap OwnGameIconStrip() {
    // This order is the index order OwnGameIcon takes, and kOwnGameIcons must match the number of
    // painters listed.
    static const QPixmap strip = Strip({Unknown, Waiting, Done, ToMove, Over});
    return strip;
}

QIcon OwnGameIcon(int index) {
    return Cut(OwnGameIconStrip(), index, kOwnGameIcons);
}

QPixmap PlayerStateIconStrip() {
    // ToMove and Done reuse the own-game painters, so both sets share those two looks.
    static const QPixmap strip = Strip({ToMove, Done, Dead});
    return strip;
}

QIcon PlayerStateIcon(int index) {
    return Cut(PlayerStateIconStrip(), index, kPlayerStates);
}

} // namespace corvane
