// The radar window and world map.
#include "radar_window.h"
#include "game/model/unit_types.h"

#include "battlefield_painter.h"
#include "client_graphics.h"
#include "corvane95_view.h"
#include "ui_strings.h"

#include <QMouseEvent>

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// A base is left off the radar for every viewer, its owner included, while its owner's status
// carries kStatusBaseHidden. Otherwise the viewer's own objects always show, and foreign ones show
// only where BattlefieldPainter::SeesForeign allows. The owner is taken modulo kPlayerSlots before
// indexing players.
bool RadarShows(const CCorvane95Doc& doc, int me, const GameObject& o) {
    if (o.type == kTypeBase && (doc.players[o.owner % kPlayerSlots].Status() & kStatusBaseHidden))
        return false;
    if (o.owner == me)
        return true;
    return BattlefieldPainter::SeesForeign(doc, me, o);
}

} // namespace

// Holds one byte per tile, in doc.tiles order, each the palette index of that tile's terrain
// class. DrawRadar copies it unchanged into the image only when both sizes agree, so it has to be
// rebuilt whenever the map's size or terrain changes.
std::vector<std::uint8_t> TerrainColourGrid(const CCorvane95Doc& doc) {
    std::vector<std::uint8_t> grid(doc.tiles.size());
    const SpriteTables& sprites = Graphics().sprites;
    for (std::size_t i = 0; i < grid.size(); ++i)
        grid[i] = sprites.TerrainClassColour(static_cast<int>(TerrainClassOfTile(doc.tiles[i])));
    return grid;
}

// Objects outside width × height are skipped, so a mark never writes past the image's rows. The
// owner modulo kPlayerColourCount picks the mark's colour.
std::vector<RadarMark> RadarMarks(const CCorvane95Doc& doc, int currentPlayer) {
    const SpriteTables& sprites = Graphics().sprites;
    std::vector<RadarMark> marks;
    for (const GameObject& o : doc.objects)
        if (o.x < doc.width && o.y < doc.height && RadarShows(doc, currentPlayer, o))
            marks.push_back({o.x, o.y, sprites.PlayerColour(o.owner % kPlayerColourCount)});
    return marks;
}

// For example, a cell of 1.4 pixels rounds up to 2 and is then raised to 3; a cell of 4.2 pixels
// gives 5.
int RadarMarkSize(double cellPixels) {
    return std::max(3, static_cast<int>(std::ceil(cellPixels)));
}

void DrawRadar(PicImage& image, const std::vector<std::uint8_t>& terrain, const RadarInput& in) {
    const CCorvane95Doc& doc = *in.doc;
    const SpriteTables& sprites = Graphics().sprites;
    const int w = doc.width;
    const int h = doc.height;
    // Radar mode clears to the colour of terrain class 0 and sets one pixel per visible object.
    // World-map mode copies the terrain grid instead, and leaves the image untouched when grid and
    // image differ in size.
    if (in.radarMode) {
        image.Clear(sprites.TerrainClassColour(0));
        for (const RadarMark& m : RadarMarks(doc, in.currentPlayer))
            image.Row(m.y)[m.x] = m.colour;
    } else if (terrain.size() == image.Pixels().size()) {
        std::copy(terrain.begin(), terrain.end(), image.Pixels().begin());
    }
    // The map view's window, framed again from the far edges where it reaches across a seam.
    const std::uint8_t frame = sprites.PlayerColour(0);
    // These are where the view's window ends, in cells; they exceed w or h when the window wraps
    // past the map's edge.
    const int right = in.scrollX + in.mapX;
    const int bottom = in.scrollY + in.mapY;
    // Each frame's size is clipped to what is left of the map. With w=64, scrollX=60 and mapX=10,
    // the first frame is 4 wide at x=60. Since right=70 is beyond 64, a second frame 6 wide is
    // drawn at x=0.
    auto frameClipped = [&](int x, int y, int fw, int fh) {
        image.FrameRect(x, y, std::min(fw, w - x), std::min(fh, h - y), frame);
    };
    frameClipped(in.scrollX, in.scrollY, in.mapX, in.mapY);
    if (right > w)
        frameClipped(0, in.scrollY, right - w, in.mapY);
    if (bottom > h)
        frameClipped(in.scrollX, 0, in.mapX, bottom - h);
    if (right > w && bottom > h)
        frameClipped(0, 0, right - w, bottom - h);
    // Draws a full-width row and a full-height column through the chosen cell, only when it lies
    // inside the map; -1 means nothing is chosen.
    if (in.chosenX >= 0 && in.chosenX < w && in.chosenY >= 0 && in.chosenY < h) {
        const std::uint8_t cross = sprites.PlayerColour(1);
        image.FillRect(0, in.chosenY, w - 1, 1, cross);
        image.FillRect(in.chosenX, 0, 1, h - 1, cross);
    }
}

// paintEvent fills its whole rectangle itself, which is what WA_OpaquePaintEvent promises. The
// connection repaints the radar whenever the view reports a radar change.
RadarWindow::RadarWindow(CCorvane95Doc& doc, CCorvane95View& view, QWidget* parent)
    : QWidget(parent), doc_(doc), view_(view) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(60, 60);
    UpdateTitle();
    connect(&view_, &CCorvane95View::RadarChanged, this, qOverload<>(&QWidget::update));
}

void RadarWindow::UpdateTitle() {
    setWindowTitle(QString::fromStdString(UiText(radarMode_ ? ui::kRadarTitle : ui::kWorldMapTitle)));
}

// An empty image_ makes the next paintEvent reallocate it at the map's size.
void RadarWindow::RebuildTerrain() {
    terrain_ = TerrainColourGrid(doc_);
    image_ = PicImage();
    update();
}

// Money changes nothing on the radar, so it is not repainted for them.
void RadarWindow::Follow(const GameChange& change) {
    if (change.what != GameChange::What::Money)
        update();
}

void RadarWindow::SetChosen(int x, int y) {
    chosenX_ = x;
    chosenY_ = y;
    update();
}

void RadarWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // Only the background is drawn until the document has a grid and the sprites are cut.
    if (!doc_.HasGrid() || !Graphics().sprites.AnyCut())
        return;
    if (view_.Curtained()) {
        p.fillRect(MapRect(), Qt::black); // nobody's view while the computer changes hands
        return;
    }
    // The terrain grid and the image are rebuilt lazily when the map's size no longer matches. The
    // colour table is reapplied on every paint.
    if (terrain_.size() != doc_.tiles.size())
        terrain_ = TerrainColourGrid(doc_);
    if (image_.Width() != doc_.width || image_.Height() != doc_.height)
        image_ = PicImage(doc_.width, doc_.height, Graphics().Colours());
    image_.SetColourTable(Graphics().Colours());
    const ViewGeometry& g = view_.Geometry();
    DrawRadar(
        image_, terrain_,
        {&doc_, view_.CurrentPlayer(), radarMode_, g.scrollX, g.scrollY, g.mapX, g.mapY, chosenX_, chosenY_});
    ToScreenImage(image_, screen_);
    const QRect area = MapRect();
    DrawCrisp(p, screen_, area);
    // On a large map a cell is a pixel or less: the marks are drawn again as dots that can be seen.
    const double cell = static_cast<double>(area.width()) / std::max<int>(1, doc_.width);
    // A 256-cell map shown 300 pixels wide gives a cell of about 1.17. Every mark is then painted
    // over as a 3-pixel square centred on its cell, with the vertical position scaled by the
    // height ratio.
    if (radarMode_ && cell < 3) {
        const int side = RadarMarkSize(cell);
        for (const RadarMark& m : RadarMarks(doc_, view_.CurrentPlayer())) {
            const QPoint centre(
                area.x() + static_cast<int>((m.x + 0.5) * cell),
                area.y() + static_cast<int>((m.y + 0.5) * area.height() / std::max<int>(1, doc_.height)));
            const Rgb c = Graphics().Colours()[m.colour];
            p.fillRect(QRect(centre - QPoint(side / 2, side / 2), QSize(side, side)), QColor(c.r, c.g, c.b));
        }
    }
}

QRect RadarWindow::MapRect() const {
    if (!doc_.HasGrid())
        return rect();
    // The map is scaled to fit and centred in the window. A 64×32 map in a 200×200 widget becomes
    // 200×100, placed at y=50.
    const QSize fitted = QSize(doc_.width, doc_.height).scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void RadarWindow::CentreAt(const QPoint& pos) {
    const QRect area = MapRect();
    if (!doc_.HasGrid() || area.width() <= 0 || area.height() <= 0)
        return;
    // With an area 200 wide starting at x=0 and a 64-cell map, a press at x=150 gives 150*64/200 =
    // 48. The clamp keeps a drag beyond the map on its edge cells.
    const int x = std::clamp((pos.x() - area.x()) * doc_.width / area.width(), 0, doc_.width - 1);
    const int y = std::clamp((pos.y() - area.y()) * doc_.height / area.height(), 0, doc_.height - 1);
    view_.CentreOn(x, y);
    view_.RedrawAll();
    update();
}

// Selection and modes are cleared before centring. pressing_ lets a drag keep centring until the
// button is released.
void RadarWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || view_.Curtained())
        return;
    view_.ClearSelectionAndModes();
    pressing_ = true;
    CentreAt(event->position().toPoint());
}

void RadarWindow::mouseMoveEvent(QMouseEvent* event) {
    if (pressing_ && (event->buttons() & Qt::LeftButton))
        CentreAt(event->position().toPoint());
}

void RadarWindow::mouseReleaseEvent(QMouseEvent*) {
    pressing_ = false;
}

// Each double click switches between radar and world map, then renames and repaints the window.
void RadarWindow::mouseDoubleClickEvent(QMouseEvent*) {
    radarMode_ = !radarMode_;
    UpdateTitle();
    emit windowTitleChanged(windowTitle());
    update();
}

} // namespace corvane
