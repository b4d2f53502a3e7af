// Toolbar pictures: small, bold shapes on a transparent ground, legible at 32 x 31 pixels.
#include "toolbar_icons.h"
#include "command_ids.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace corvane {
namespace {

// Logical size of every icon; ToolbarIcon also renders each picture at twice this size in pixels
// for screens of double density.
constexpr int kW = 32;
constexpr int kH = 31;

// Shared colours of the painters below; kInk outlines most shapes.
const QColor kInk(40, 40, 48);
const QColor kRed(196, 42, 36);
const QColor kGreen(56, 140, 60);
const QColor kGold(214, 170, 40);
const QColor kBlue(48, 96, 180);
const QColor kBrown(130, 90, 50);
const QColor kGrey(128, 128, 128);

// A house: brown walls, a red roof triangle over them and a dark door, drawn in the 32 by 31
// coordinates that every painter here uses.
void Base(QPainter& p) {
    p.setBrush(kBrown);
    p.setPen(QPen(kInk, 1.5));
    p.drawRect(6, 14, 20, 13);
    p.setBrush(kRed);
    p.drawPolygon(QPolygonF({QPointF(3, 15), QPointF(16, 5), QPointF(29, 15)}));
    p.setBrush(kInk);
    p.drawRect(13, 19, 6, 8);
}

// A green figure, head and body, beside a gold arrow pointing right.
void NextUnit(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kGreen);
    p.drawEllipse(QRectF(4, 6, 9, 9));
    p.drawRoundedRect(QRectF(3, 15, 11, 11), 3, 3);
    p.setBrush(kGold);
    p.drawPolygon(QPolygonF({QPointF(16, 11), QPointF(23, 11), QPointF(23, 6), QPointF(30, 15.5),
                             QPointF(23, 25), QPointF(23, 20), QPointF(16, 20)}));
}

// Two crossed grey blades, with brown grips at their lower ends and short red guards across the
// blades just above the grips.
void Attack(QPainter& p) {
    p.setPen(QPen(kGrey.darker(150), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(6, 25, 26, 5);
    p.drawLine(6, 5, 26, 25);
    p.setPen(QPen(kBrown, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(5, 26, 9, 22);
    p.drawLine(27, 26, 23, 22);
    p.setPen(QPen(kRed, 2));
    p.drawLine(7, 19, 12, 24);
    p.drawLine(25, 19, 20, 24);
}

// A grey strip narrowing towards the top, with a dashed pale centre line.
void Road(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(20, 3), QPointF(29, 28), QPointF(3, 28)}));
    p.setPen(QPen(QColor(250, 240, 200), 2, Qt::DashLine));
    p.drawLine(16, 5, 16, 27);
}

// A pole, a cloth whose top and bottom edges are waved by two cubic curves, and a brown foot.
void Flag(QPainter& p) {
    p.setPen(QPen(kInk, 2));
    p.drawLine(8, 4, 8, 28);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kRed);
    QPainterPath cloth;
    cloth.moveTo(9, 5);
    cloth.cubicTo(15, 2, 19, 9, 27, 6);
    cloth.lineTo(27, 16);
    cloth.cubicTo(19, 19, 15, 12, 9, 15);
    cloth.closeSubpath();
    p.drawPath(cloth);
    p.setBrush(kBrown);
    p.drawRect(4, 27, 9, 2);
}

// Target rings around 22,9, with a dotted path leading up to them from a dot at 5,26.
void GoTo(QPainter& p) {
    p.setPen(QPen(kRed, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(22, 9), 6, 6);
    p.drawEllipse(QPointF(22, 9), 2, 2);
    p.setPen(QPen(kInk, 2, Qt::DotLine));
    p.drawLine(5, 26, 17, 14);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kInk);
    p.drawEllipse(QPointF(5, 26), 2.5, 2.5);
}

// A blue shield, straight across the top with curved sides meeting in a point below, crossed by
// three white upright bars.
void Hold(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kBlue);
    QPainterPath shield;
    shield.moveTo(16, 3);
    shield.lineTo(27, 7);
    shield.cubicTo(27, 18, 22, 24, 16, 28);
    shield.cubicTo(10, 24, 5, 18, 5, 7);
    shield.closeSubpath();
    p.drawPath(shield);
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(11, 11, 11, 20);
    p.drawLine(16, 9, 16, 22);
    p.drawLine(21, 11, 21, 20);
}

// A gold coin with a bold dollar sign centred in the same rectangle; the fixed pixel size ties the
// glyph to the icon's coordinates rather than to a point size.
void Sell(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kGold);
    p.drawEllipse(QRectF(4, 3, 24, 24));
    QFont f(QStringLiteral("Sans"));
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QRect(4, 3, 24, 24), Qt::AlignCenter, QStringLiteral("$"));
}

void Undo(QPainter& p) {
    p.setPen(QPen(kBlue, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt measures arc angles in sixteenths of a degree: the arc starts at the top (90°) and its
    // negative sweep runs 250° clockwise. The triangle to its upper left forms the arrowhead.
    p.drawArc(QRectF(7, 7, 19, 17), 90 * 16, -250 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({QPointF(9, 3), QPointF(18, 8), QPointF(10, 14)}));
}

// A pale sheet with a red percent sign in the middle.
void Tax(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(245, 240, 220));
    p.drawRect(6, 3, 20, 25);
    QFont f(QStringLiteral("Sans"));
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kRed);
    p.drawText(QRect(6, 3, 20, 25), Qt::AlignCenter, QStringLiteral("%"));
}

// Four 13 by 7 fields in two rows, green on the left and gold on the right, under a red barn with
// a brown roof.
void Farms(QPainter& p) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i % 2 ? kGold : kGreen);
        p.drawRect(3 + (i % 2) * 13, 15 + (i / 2) * 7, 13, 7);
    }
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kRed);
    p.drawRect(8, 6, 11, 9);
    p.setBrush(kBrown);
    p.drawPolygon(QPolygonF({QPointF(6, 7), QPointF(13.5, 1), QPointF(21, 7)}));
}

// An hourglass: a lighter upper triangle and a gold lower one meet at 16,15.5, between brown bars
// at the top and bottom.
void EndTurn(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kGold.lighter(120));
    p.drawPolygon(QPolygonF({QPointF(8, 3), QPointF(24, 3), QPointF(16, 15.5)}));
    p.setBrush(kGold);
    p.drawPolygon(QPolygonF({QPointF(16, 15.5), QPointF(24, 28), QPointF(8, 28)}));
    p.setPen(QPen(kBrown, 3));
    p.drawLine(6, 2, 26, 2);
    p.drawLine(6, 29, 26, 29);
}

} // namespace

QIcon ToolbarIcon(int command) {
    // Each known command picks its painter; any other command returns an empty QIcon rather than a
    // blank picture.
    void (*draw)(QPainter&) = nullptr;
    switch (command) {
    case cmd::kEstablishBase:
        draw = Base;
        break;
    case cmd::kNextUnit:
        draw = NextUnit;
        break;
    case cmd::kAttackMode:
        draw = Attack;
        break;
    case cmd::kBuildRoad:
        draw = Road;
        break;
    case cmd::kPostFlag:
        draw = Flag;
        break;
    case cmd::kGoTo:
        draw = GoTo;
        break;
    case cmd::kHold:
        draw = Hold;
        break;
    case cmd::kSellUnit:
        draw = Sell;
        break;
    case cmd::kUndo:
        draw = Undo;
        break;
    case cmd::kTaxRate:
        draw = Tax;
        break;
    case cmd::kBuyFarms:
        draw = Farms;
        break;
    case cmd::kEndTurn:
        draw = EndTurn;
        break;
    default:
        return {};
    }
    QIcon icon;
    // Each icon is painted twice, at 32 by 31 and at 64 by 62 pixels. The device pixel ratio keeps
    // the painters' coordinates the same at both sizes, and QIcon chooses the larger pixmap on
    // screens of double density.
    for (const int scale : {1, 2}) {
        QPixmap pixmap(kW * scale, kH * scale);
        pixmap.setDevicePixelRatio(scale);
        // A new QPixmap's contents are undefined, so it is cleared to transparent before painting.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        // Painting is ended before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace corvane
