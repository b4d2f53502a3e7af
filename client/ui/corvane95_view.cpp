// The map view's drawing cycle, its zoom and centring commands and its timer. Keys and mouse are in
// corvane95_view_input.cpp.
#include "corvane95_view.h"

#include "app_settings.h"
#include "client_graphics.h"
#include "ui_strings.h"

#include "dialogs/dialog_support.h"

#include "pictures/pic_error.h"

#include <QApplication>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace corvane {

CCorvane95View::CCorvane95View(CCorvane95Doc& doc, QWidget* parent)
    : QWidget(parent), doc_(doc), painter_(doc, Graphics().sprites) {
    setAttribute(Qt::WA_OpaquePaintEvent); // the back buffer covers the client area
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(120, 120);
    geo_.mapX = ReadSettingInt("Settings", "MapX", 0);
    geo_.mapY = ReadSettingInt("Settings", "MapY", 0);
    MapChanged();
}

CCorvane95View::~CCorvane95View() {
    WriteSettingInt("Settings", "MapX", geo_.mapX);
    WriteSettingInt("Settings", "MapY", geo_.mapY);
}

int CCorvane95View::CurrentPlayer() const {
    return doc_.localPlayer < kPlayerSlots ? doc_.localPlayer : 0;
}

DrawState CCorvane95View::State() const {
    return {CurrentPlayer(), play_->selected, unitsOnly_, play_->attackSource != 0, play_->gotoSource != 0};
}

void CCorvane95View::SharePlay(PlayState& play) {
    play_ = &play;
    // The session starts where the view already looks.
    StoreCursor();
}

void CCorvane95View::MapChanged() {
    geo_.map = {doc_.width, doc_.height, doc_.wrapEastWest != 0, doc_.wrapNorthSouth != 0};
    StoreCursor();
    DropBackBuffer();
}

void CCorvane95View::StoreCursor() {
    play_->cursorX = static_cast<std::uint8_t>(geo_.CursorMapX());
    play_->cursorY = static_cast<std::uint8_t>(geo_.CursorMapY());
}

// The geometry's cursor is where the cell was last shown; a cell moved since (by a rule) is centred.
void CCorvane95View::ShowPlayCursor() {
    if (play_->cursorX != geo_.CursorMapX() || play_->cursorY != geo_.CursorMapY())
        CentreOn(play_->cursorX, play_->cursorY);
}

void CCorvane95View::RuleRan() {
    ShowPlayCursor();
    RedrawAll();
}

void CCorvane95View::SetCurtain(bool down) {
    if (curtain_ == down)
        return;
    curtain_ = down;
    if (!down)
        DropBackBuffer();
    repaint(); // now, before any message of the hand-over goes up
    emit RadarChanged();
}

QSize CCorvane95View::DevicePixels() const {
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio))};
}

QRect CCorvane95View::CellPixels(int wx, int wy) const {
    const int s = CellSize(geo_.zoom);
    return {wx * s, wy * s, s, s};
}

void CCorvane95View::DropBackBuffer() {
    back_ = PicImage();
    prevScrollX_ = 255;
    update();
}

void CCorvane95View::RedrawAll() {
    prevScrollX_ = 255;
    update();
    emit RadarChanged();
}

void CCorvane95View::Follow(const GameChange& change) {
    // The local player's money shows in the status panel only; everything else may show on the map.
    if (change.what != GameChange::What::Money) {
        ++changes_;
        RedrawAll();
    }
}

void CCorvane95View::NoteSelection() {
    const std::array<int, 5> now{play_->selected, play_->attackSource, play_->gotoSource, play_->cursorX,
                                 play_->cursorY};
    if (now == noted_)
        return;
    noted_ = now;
    emit SelectionChanged();
}

void CCorvane95View::RedrawCell(int x, int y) {
    if (back_.Empty() || !doc_.HasGrid())
        return;
    if (const auto cell = geo_.WindowCellOf(x, y)) {
        painter_.DrawCell(back_, geo_, State(), *cell);
        screen_.Touch(CellPixels(cell->x, cell->y));
        UpdateArea(screen_.ViewRect(CellPixels(cell->x, cell->y)));
    }
}

void CCorvane95View::CentreOn(int x, int y) {
    geo_.CentreOn(x, y);
    StoreCursor();
    EmitPosition();
    update();
}

void CCorvane95View::ClearSelectionAndModes() {
    play_->ClearModes();
    RedrawAll();
}

void CCorvane95View::EmitPosition() {
    if (!doc_.HasGrid())
        return;
    emit PositionChanged(QString::fromStdString(
        UiFormat(ui::kPosPane, {std::to_string(play_->cursorX + 1), std::to_string(play_->cursorY + 1)})));
}

void CCorvane95View::Status(int id) {
    emit StatusText(QString::fromStdString(UiText(id)));
}

void CCorvane95View::ZoomIn() {
    if (geo_.ZoomIn() && geo_.Relayout(width(), height())) {
        DropBackBuffer();
        emit RadarChanged();
    }
}

void CCorvane95View::ZoomOut() {
    if (geo_.ZoomOut() && geo_.Relayout(width(), height())) {
        DropBackBuffer();
        emit RadarChanged();
    }
}

void CCorvane95View::NormalView() {
    geo_.NormalView(width(), height());
    if (geo_.Relayout(width(), height())) {
        DropBackBuffer();
        emit RadarChanged();
    }
}

void CCorvane95View::CentreOnCursor() {
    CentreOn(play_->cursorX, play_->cursorY);
}

void CCorvane95View::ToggleUnitsOnly() {
    unitsOnly_ = !unitsOnly_;
    RedrawAll();
}

void CCorvane95View::UpdateBackBuffer() {
    if (!doc_.HasGrid())
        return;
    ClientGraphics& g = Graphics();
    if (!g.sprites.AnyCut()) {
        try {
            g.EnsureLoaded();
        } catch (const PicError& e) {
            QMessageBox::critical(this, QString::fromStdString(UiText(ui::kAppTitle)),
                                  QString::fromUtf8(e.what()));
            QApplication::exit(1);
            return;
        }
        back_ = PicImage();
        prevScrollX_ = 255;
    }
    const int cw = std::max(1, width());
    const int ch = std::max(1, height());
    geo_.pixelRatio = devicePixelRatioF();
    const int oldMapX = geo_.mapX;
    const int oldMapY = geo_.mapY;
    geo_.FitToClient(cw, ch);
    ShowPlayCursor();
    if (oldMapX != geo_.mapX || oldMapY != geo_.mapY)
        back_ = PicImage();
    const int oldZoom = geo_.zoom;
    geo_.ChooseZoom(cw);
    if (oldZoom != geo_.zoom)
        back_ = PicImage();
    const int s = CellSize(geo_.zoom);
    if (back_.Empty()) {
        back_ = PicImage(static_cast<std::uint16_t>(s * geo_.mapX), static_cast<std::uint16_t>(s * geo_.mapY),
                         g.Colours());
        prevScrollX_ = 255;
        emit RadarChanged();
    }
    const DrawState state = State();
    const GameObject* onCursor = nullptr;
    if (prevScrollX_ == geo_.scrollX && prevScrollY_ == geo_.scrollY) {
        if (prevCursorX_ != geo_.cursorX || prevCursorY_ != geo_.cursorY) {
            painter_.DrawCell(back_, geo_, state, {prevCursorX_, prevCursorY_});
            screen_.Touch(CellPixels(prevCursorX_, prevCursorY_));
        }
        onCursor = painter_.DrawCell(back_, geo_, state, {geo_.cursorX, geo_.cursorY});
        screen_.Touch(CellPixels(geo_.cursorX, geo_.cursorY));
    } else {
        if (geo_.ValidateScroll())
            StoreCursor(); // a window beyond the map went back to the start cell
        onCursor = painter_.DrawAll(back_, geo_, state);
        screen_.TouchAll();
        prevScrollX_ = geo_.scrollX;
        prevScrollY_ = geo_.scrollY;
        emit RadarChanged();
    }
    prevCursorX_ = geo_.cursorX;
    prevCursorY_ = geo_.cursorY;
    if (blink_ & 1)
        painter_.DrawCursorMark(back_, geo_, state);
    const GameObject* described = state.selectedId ? doc_.objects.FindById(state.selectedId) : onCursor;
    emit CursorDescribed(described);
    NoteSelection();
}

void CCorvane95View::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (curtain_) {
        PaintCurtain(p, rect());
        return;
    }
    if (!doc_.HasGrid()) {
        p.fillRect(rect(), Qt::black);
        return;
    }
    UpdateBackBuffer();
    const QRect changed = Present();
    PaintMap(p);
    PaintOverlays(p);
    if (!painted_) {
        painted_ = true;
        emit FirstPainted();
    }
    // A change outside this paint's region (the map scrolled during a blink) shows in the next one.
    const QRegion missed = QRegion(changed) - event->region();
    if (!missed.isEmpty())
        update(missed);
}

QRect CCorvane95View::Present() {
    if (back_.Empty())
        return {};
    screen_.Fit(DevicePixels(), devicePixelRatioF(), QSize(back_.Width(), back_.Height()));
    return screen_.TakeChanged(back_);
}

// Where the paint goes to an image pixel for pixel (the window's backing store, or a picture the view is
// grabbed into), the back buffer is converted straight onto it within the paint's clip: that reads a
// quarter of the bytes a copy of a converted picture of the whole view would. Anything else, a device
// or a placement between pixels, gets that picture drawn.
void CCorvane95View::PaintMap(QPainter& p) {
    if (back_.Empty() || !screen_.Fitted())
        return;
    QPaintEngine* engine = p.paintEngine();
    const QTransform toDevice = p.deviceTransform();
    const qreal ratio = devicePixelRatioF();
    const QPoint at(qRound(toDevice.dx()), qRound(toDevice.dy()));
    const bool pixelForPixel = toDevice.type() <= QTransform::TxScale &&
                               qFuzzyCompare(toDevice.m11(), ratio) && qFuzzyCompare(toDevice.m22(), ratio) &&
                               QPointF(at) == QPointF(toDevice.dx(), toDevice.dy());
    if (engine && engine->paintDevice()->devType() == QInternal::Image && pixelForPixel && !p.hasClipping() &&
        p.opacity() == 1.0) {
        auto& target = *static_cast<QImage*>(engine->paintDevice());
        const bool opaque32 = target.format() == QImage::Format_RGB32 ||
                              target.format() == QImage::Format_ARGB32_Premultiplied ||
                              target.format() == QImage::Format_ARGB32;
        // Written behind the painter's back, the image must be the one it paints on, not a copy of it.
        if (opaque32 && target.isDetached()) {
            // No system clip: the whole image may be painted.
            const QRegion clip = engine->systemClip().isEmpty() ? QRegion(QRect(QPoint(0, 0), target.size()))
                                                                : engine->systemClip();
            const QRegion inView = clip & QRect(at, screen_.DeviceSize());
            for (const QRect& r : inView)
                screen_.Paint(back_, target, at, r.translated(-at));
            return;
        }
    }
    p.drawImage(QPoint(0, 0), screen_.Image(back_));
}

void CCorvane95View::UpdateCursorCells() {
    if (back_.Empty() || !screen_.Fitted() || curtain_ || !doc_.HasGrid()) {
        update();
        return;
    }
    UpdateBackBuffer();
    const QRect changed = Present();
    if (!changed.isEmpty())
        update(changed);
}

void CCorvane95View::UpdateArea(const QRect& area) {
    if (area.isEmpty())
        update(); // the screen is not fitted yet
    else
        update(area);
}

// Between two players' turns: nothing of the battlefield, only the game's emblem on a field of its own
// background colour, above where the hand-over message appears.
void CCorvane95View::PaintCurtain(QPainter& p, const QRect& area) {
    static const QImage emblem = [] {
        try {
            return DialogPicture("CVLogo.pic");
        } catch (const std::exception&) {
            return QImage(); // a bare curtain hides the map just as well
        }
    }();
    p.fillRect(area, emblem.isNull() ? QColor(24, 28, 34) : QColor(emblem.pixel(0, 0)));
    if (emblem.isNull())
        return;
    const int scale = std::max(1, std::min(area.width(), area.height()) / (4 * std::max(1, emblem.height())));
    const QSize size = emblem.size() * scale;
    DrawCrisp(p, emblem,
              QRect(QPoint(area.x() + (area.width() - size.width()) / 2,
                           area.y() + area.height() / 4 - size.height() / 2),
                    size));
}

void CCorvane95View::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (geo_.mapX > 0 && geo_.Relayout(width(), height()))
        DropBackBuffer();
}

void CCorvane95View::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (timerId_ == 0)
        timerId_ = startTimer(600);
    EmitPosition();
}

void CCorvane95View::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timerId_)
        return;
    ++blink_;
    if (geo_.mapX <= 0 || geo_.mapY <= 0)
        return;
    UpdateArea(screen_.ViewRect(CellPixels(geo_.cursorX, geo_.cursorY)));
}

} // namespace corvane
