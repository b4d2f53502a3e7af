// The pictures, picture frame, fonts and purchase questions the game dialogs share.
#include "dialog_support.h"

#include "../client_graphics.h"
#include "../ui_strings.h"

#include "base/text_encoding.h"
#include "game/model/unit_types.h"
#include "pictures/pic_error.h"
#include "pictures/pic_file.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <map>

namespace corvane {

// Read from the application palette at each call, so a palette change shows in every picture made
// after it.
QColor ButtonFace() {
    return QApplication::palette().color(QPalette::Button);
}

// Keyed by file name in a static map that is never emptied. If LoadPicFile throws, nothing is
// stored and the next call tries to read the file again. The returned reference stays valid
// because inserting into a std::map moves no existing entry.
const PicImage& CachedPicture(const std::string& file) {
    // Dialog pictures are small and few; keeping each one read saves reading it at every opening.
    static std::map<std::string, PicImage> cache;
    auto it = cache.find(file);
    if (it == cache.end())
        it = cache.emplace(file, PicImage(LoadPicFile(file))).first;
    return it->second;
}

// Without knockOut, or for an empty picture, the cached picture is converted as it is. Otherwise
// the colour index of pixel (0,0) is taken as the background. For example, if (0,0) holds index 7,
// every pixel with index 7 is set to the palette index nearest the button face.
QImage DialogPicture(const std::string& file, bool knockOut) {
    const PicImage& source = CachedPicture(file);
    if (!knockOut || source.Empty())
        return ToScreenImage(source);
    // The work is done on a copy so the cached picture keeps its own background for later callers.
    PicImage copy = source;
    Palette colours = copy.ColourTable();
    const QColor face = ButtonFace();
    const std::uint8_t face8 = NearestIndex(colours, Rgb{static_cast<std::uint8_t>(face.red()),
                                                         static_cast<std::uint8_t>(face.green()),
                                                         static_cast<std::uint8_t>(face.blue())});
    const std::uint8_t background = copy.Pixel(0, 0);
    for (std::uint8_t& p : copy.Pixels())
        if (p == background)
            p = face8;
    return ToScreenImage(copy);
}

// Any std::exception from DialogPicture becomes a null QImage, which PictureFrame::ShowAtOwnSize
// takes as the cue to hide the frame.
QImage OptionalDialogPicture(const std::string& file, bool knockOut) {
    try {
        return DialogPicture(file, knockOut);
    } catch (const std::exception&) {
        return {};
    }
}

// QString::fromStdString reads UTF-8, so the record bytes are converted to UTF-8 first.
QString RecordText(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

// Pieces are cached under all five arguments, so only the same file with the same rectangle reuses
// a piece. A rectangle that does not fit throws PicError and stores nothing, so the same request
// throws again. Example: a 100 × 80 picture with x = 90 and width = 20 gives 110 > 100 and throws.
QImage DialogPicturePiece(const std::string& file, int x, int y, int width, int height) {
    static std::map<std::tuple<std::string, int, int, int, int>, QImage> pieces;
    const auto key = std::make_tuple(file, x, y, width, height);
    auto it = pieces.find(key);
    if (it == pieces.end()) {
        // The whole picture is converted only when the piece is not cached yet.
        const QImage whole = ToScreenImage(CachedPicture(file));
        if (x < 0 || y < 0 || x + width > whole.width() || y + height > whole.height())
            throw PicError("GetImage() (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                           std::to_string(width) + " x " + std::to_string(height) +
                           ") lies outside the picture!");
        it = pieces.emplace(key, whole.copy(x, y, width, height)).first;
    }
    return it->second;
}

// The 32 × 32 cell uses the game palette and is cleared to the index nearest the button face
// before the sprite goes on. The owner is reduced modulo kPlayerColourCount to pick the player
// colour.
QImage UnitPicture(int unitType, int owner, bool exploded) {
    ClientGraphics& g = Graphics();
    // Colours() and the sprites are read only after EnsureLoaded, so the first unit picture can be
    // made before the map has drawn.
    g.EnsureLoaded();
    PicImage cell(32, 32, g.Colours());
    const QColor face = ButtonFace();
    cell.Clear(NearestIndex(g.Colours(), Rgb{static_cast<std::uint8_t>(face.red()),
                                             static_cast<std::uint8_t>(face.green()),
                                             static_cast<std::uint8_t>(face.blue())}));
    const int zoom32 = 0; // zoom level 0 draws 32-pixel cells
    PutSpriteRecoloured(cell, g.sprites.ObjectSprite(zoom32, UnitTypeOf(unitType).picture), 0, 0,
                        g.sprites.Keys(), g.sprites.PlayerColour(owner % kPlayerColourCount));
    // The marker is drawn after the unit sprite so that it lies over it.
    if (exploded)
        PutSpriteTransparent(cell, g.sprites.Marker(zoom32, 0), 0, 0, g.sprites.Keys());
    return ToScreenImage(cell);
}

// The Serif style hint lets Qt fall back to another serif face where Times New Roman is missing.
// The pixel size keeps the heading at 22 px whatever the screen's DPI.
QFont HeadingFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(22);
    font.setWeight(QFont::Normal);
    return font;
}

// The timer is a child of the frame and is deleted with it. While a wipe runs, each 40 ms timeout
// makes one WipeStep.
PictureFrame::PictureFrame(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    timer_->setInterval(40);
    connect(timer_, &QTimer::timeout, this, &PictureFrame::WipeStep);
}

// Stops any running wipe and sets wipeStep_ to -1, so paintEvent no longer draws next_ and
// Wiping() turns false.
void PictureFrame::SetImage(const QImage& image) {
    timer_->stop();
    wipeStep_ = -1;
    image_ = image;
    update();
}

// For a null image the frame hides and keeps whatever fixed size it had before.
void PictureFrame::ShowAtOwnSize(const QImage& image) {
    SetImage(image);
    if (image.isNull()) {
        hide();
        return;
    }
    setFixedSize(image.size());
}

// Calling Wipe while a wipe runs restarts it at k = 24 with the new picture. image_ stays the old
// picture until the wipe ends.
void PictureFrame::Wipe(const QImage& next) {
    next_ = next;
    wipeStep_ = 24;
    update();
    timer_->start();
}

// With k starting at 24, the 25th timeout takes it to -1. Only then does next_ become image_, and
// the timer stops.
void PictureFrame::WipeStep() {
    if (--wipeStep_ < 0) {
        timer_->stop();
        image_ = next_;
        next_ = QImage();
    }
    update();
}

// 64 × 64 is the size asked for while no image is set.
QSize PictureFrame::sizeHint() const {
    return image_.isNull() ? QSize(64, 64) : image_.size();
}

// The frame is filled with the button face before the current image is drawn over it.
void PictureFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ButtonFace());
    DrawCrisp(p, image_, rect());
    if (wipeStep_ >= 0 && !next_.isNull()) {
        // The new picture covers the band from top + height × k ÷ 50 down to the bottom.
        const int top = height() * wipeStep_ / 50;
        // Example: with a height of 200, k = 24 gives top = 96, so the new picture covers rows 96
        // to 199. At k = 0 it covers the whole frame.
        p.setClipRect(QRect(0, top, width(), height() - top));
        DrawCrisp(p, next_, rect());
    }
}

namespace {

QString Title() {
    return QString::fromStdString(UiText(ui::kWindowTitle));
}

// Only texts with a line break are widened. The label is found by Qt's internal object name, and
// if it is not found the box keeps Qt's own layout. The widest line is measured in the label's
// font, 4 px are added, and the result is capped at 900. Example: lines of 300 px and 520 px give
// a minimum width of 524.
void KeepLayout(QMessageBox& box) {
    if (!box.text().contains(u'\n'))
        return;
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    int widest = 0;
    for (const QString& line : box.text().split(u'\n'))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    label->setMinimumWidth(std::min(widest + 4, 900));
}

} // namespace

int ShowGameBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, Title(), text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    KeepLayout(box);
    // The box is raised and activated before exec() so that it comes up in front.
    box.raise();
    box.activateWindow();
    return box.exec();
}

// The parent is repainted after the box has closed.
void ShowNoMoney(QWidget* parent) {
    ShowGameBox(parent, QMessageBox::Warning, QStringLiteral("Dafür reicht Ihr Geld nicht!"),
                QMessageBox::Ok);
    if (parent)
        parent->update();
}

// Any answer but Yes gives false, closing the box included.
bool AskPurchase(QWidget* parent, int stringId, const std::vector<std::string>& args) {
    return ShowGameBox(parent, QMessageBox::Question, QString::fromStdString(UiFormat(stringId, args)),
                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void ShowInfo(QWidget* parent, int stringId, const std::vector<std::string>& args) {
    ShowGameBox(parent, QMessageBox::Information, QString::fromStdString(UiFormat(stringId, args)),
                QMessageBox::Ok);
}

int SpendableMoney(const PlaySession& ctx) {
    return SpendableMoney(ctx.Me());
}

// Auto-default is turned off so the button does not become the default when it takes the focus.
QPushButton* NamedButton(const QString& text, const char* objectName, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    return b;
}

} // namespace corvane
