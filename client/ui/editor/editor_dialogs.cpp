// The map editor's dialogs, laid out with the game's labels; numbers are checked when OK is pressed so
// a half-typed number never closes the dialog.
#include "editor_dialogs.h"

#include "../client_graphics.h"
#include "../dialogs/new_game_dialog.h"
#include "../ui_strings.h"

#include "base/text_encoding.h"
#include "pictures/sprite.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {
namespace {

// The chooser is a 20 × 10 grid of 200 cells, numbered row by row: code = column + row × 20.
constexpr int kChooserColumns = 20;
constexpr int kChooserRows = 10;

// Map texts are held as Windows-1252 bytes; the widgets work with the UTF-8 conversion of them.
QString FromMap(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

// The limit counts bytes after conversion back to Windows-1252, not QString characters, and longer
// text is simply cut at that byte.
std::string ToMap(const QString& text, std::size_t limit) {
    std::string bytes = Utf8ToCp1252(text.toStdString());
    if (bytes.size() > limit)
        bytes.resize(limit);
    return bytes;
}

// A multi-line field that takes no more than `limit` characters.
void LimitLength(QPlainTextEdit* edit, int limit) {
    // setPlainText fires textChanged once more, but the text then equals the limit, so the handler
    // does not call itself again.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit] {
        const QString text = edit->toPlainText();
        if (text.size() > limit) {
            edit->setPlainText(text.left(limit));
            edit->moveCursor(QTextCursor::End);
        }
    });
}

} // namespace

// Starting values for a new map; the wrap and "needs" flags keep MapProperties' own defaults.
MapProperties NewBattlefieldDefaults() {
    MapProperties p;
    p.name = "NewMap";
    p.width = 100;
    p.height = 100;
    p.maxPlayers = 10;
    p.description = "My Latest Creation!";
    return p;
}

NewBattlefieldDialog::NewBattlefieldDialog(Mode mode, const MapProperties& initial, QWidget* parent)
    : QDialog(parent) {
    const bool properties = mode == Mode::Properties;
    setWindowTitle(properties ? QStringLiteral("Map Properties") : QStringLiteral("New Battlefield"));
    auto* info = new QLabel(
        QString::fromStdString(UiText(properties ? ui::kMapPropertiesInfo : ui::kNewBattlefieldInfo)), this);
    info->setWordWrap(true);
    name_ = new QLineEdit(FromMap(initial.name), this);
    name_->setObjectName(QStringLiteral("name"));
    name_->setMaxLength(259);

    // The validator lets anything from 0 to 999 be typed, so partial numbers such as "4" on the
    // way to "48" are accepted while typing. The 48–252 range is only enforced in accept().
    auto side = [this](int value, const char* object) {
        auto* edit = new QLineEdit(QString::number(value), this);
        edit->setObjectName(QString::fromLatin1(object));
        edit->setValidator(new QIntValidator(0, 999, edit));
        connect(edit, &QLineEdit::editingFinished, this, [edit] { RoundSide(*edit); });
        return edit;
    };
    width_ = side(initial.width, "width");
    height_ = side(initial.height, "height");
    // In Properties mode the size cannot change; accept() uses this disabled state to skip the
    // size check.
    width_->setEnabled(!properties);
    height_->setEnabled(!properties);
    wrapEastWest_ = new QCheckBox(QStringLiteral("Verbinde Ost-West"), this);
    wrapEastWest_->setChecked(initial.wrapEastWest);
    wrapNorthSouth_ = new QCheckBox(QStringLiteral("Verbinde Nord-Süd"), this);
    wrapNorthSouth_->setChecked(initial.wrapNorthSouth);
    auto* size = new QGroupBox(QStringLiteral("Battefield Size"), this);
    auto* sizeForm = new QFormLayout(size);
    sizeForm->addRow(QStringLiteral("Breite (48-252)"), width_);
    sizeForm->addRow(QStringLiteral("Höhe (48-252)"), height_);
    sizeForm->addRow(wrapEastWest_);
    sizeForm->addRow(wrapNorthSouth_);

    maxPlayers_ = new QLineEdit(QString::number(initial.maxPlayers), this);
    maxPlayers_->setObjectName(QStringLiteral("maxPlayers"));
    // The validator admits 0–99 while typing; accept() then demands 4–10.
    maxPlayers_->setValidator(new QIntValidator(0, 99, maxPlayers_));
    cargo_ = new QCheckBox(QStringLiteral("Requires Cargo units to play"), this);
    cargo_->setChecked(initial.needsCargo);
    hercule_ = new QCheckBox(QStringLiteral("Requires Hercule units to play"), this);
    hercule_->setChecked(initial.needsHercule);
    auto* limits = new QGroupBox(QStringLiteral("Limits"), this);
    auto* limitsForm = new QFormLayout(limits);
    limitsForm->addRow(QStringLiteral("MMaximale Zahl der Spieler"), maxPlayers_);
    limitsForm->addRow(cargo_);
    limitsForm->addRow(hercule_);

    description_ = new QPlainTextEdit(FromMap(initial.description), this);
    description_->setObjectName(QStringLiteral("description"));
    LimitLength(description_, 127);
    hints_ = new QPlainTextEdit(FromMap(initial.hints), this);
    hints_->setObjectName(QStringLiteral("hints"));
    LimitLength(hints_, 255);

    auto* buttons = new QHBoxLayout;
    auto* load = new QPushButton(QStringLiteral("Karte &laden"), this);
    load->setObjectName(QStringLiteral("load"));
    load->setAutoDefault(false);
    // kNewBattlefieldLoad is a result of its own, letting the caller tell "load a map" apart from
    // OK (Accepted) and Cancel (Rejected).
    connect(load, &QPushButton::clicked, this, [this] { done(kNewBattlefieldLoad); });
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(load);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    // Loading a map belongs to making a new one; the properties of the map in hand offer no load.
    load->setVisible(!properties);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    auto* nameRow = new QFormLayout;
    nameRow->addRow(QStringLiteral("Name"), name_);
    layout->addLayout(nameRow);
    auto* groups = new QHBoxLayout;
    groups->addWidget(size);
    groups->addWidget(limits);
    layout->addLayout(groups);
    auto* texts = new QFormLayout;
    texts->addRow(QStringLiteral("Beschreibung"), description_);
    texts->addRow(QStringLiteral("Hinweise"), hints_);
    layout->addLayout(texts);
    layout->addLayout(buttons);
}

// Rounds down to a multiple of 4, but only inside 48–252: 101 becomes 100 and 250 becomes 248.
// Text outside that range or not a number is left as typed, for accept() to refuse.
void NewBattlefieldDialog::RoundSide(QLineEdit& edit) {
    bool ok = false;
    const int value = edit.text().toInt(&ok);
    if (ok && value >= 48 && value <= 252)
        edit.setText(QString::number(value / 4 * 4));
}

// On a bad field, inRange focuses it and selects its text, and accept() returns without closing,
// so the user can correct it straight away.
void NewBattlefieldDialog::accept() {
    auto inRange = [](QLineEdit* edit, int low, int high) {
        bool ok = false;
        const int value = edit->text().toInt(&ok);
        if (ok && value >= low && value <= high)
            return true;
        edit->setFocus();
        edit->selectAll();
        return false;
    };
    // The height is only checked if the width passes, because || stops at the first failure and
    // only one field gets the focus.
    if (width_->isEnabled() && (!inRange(width_, 48, 252) || !inRange(height_, 48, 252)))
        return;
    if (!inRange(maxPlayers_, 4, 10))
        return;
    // Both sides are rounded once more so the accepted text is a multiple of 4; for example, 99
    // becomes 96.
    RoundSide(*width_);
    RoundSide(*height_);
    QDialog::accept();
}

// Width and height are rounded again with /4*4, so the result is a multiple of 4 even if the text
// was not. Each text is cut to one byte less than its size constant.
MapProperties NewBattlefieldDialog::Result() const {
    MapProperties p;
    p.name = ToMap(name_->text(), CCorvane95Map::kMapPathSize - 1);
    p.width = width_->text().toInt() / 4 * 4;
    p.height = height_->text().toInt() / 4 * 4;
    p.wrapEastWest = wrapEastWest_->isChecked();
    p.wrapNorthSouth = wrapNorthSouth_->isChecked();
    p.maxPlayers = maxPlayers_->text().toInt();
    p.needsCargo = cargo_->isChecked();
    p.needsHercule = hercule_->isChecked();
    p.description = ToMap(description_->toPlainText(), CCorvane95Map::kDescriptionSize - 1);
    p.hints = ToMap(hints_->toPlainText(), CCorvane95Map::kHintsSize - 1);
    return p;
}

TileChooserDialog::TileChooserDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Feld selektieren"));
    resize(DialogUnitSize(*this, 431, 212));
    // The set's tiles at full size, drawn once into one picture.
    const SpriteTables& sprites = Graphics().sprites;
    // Only when zoom level 0's sprites are cut; otherwise tiles_ stays null and paintEvent fills
    // the window black.
    if (sprites.IsCut(0)) {
        const Sprite& first = sprites.Tile(0, 0);
        // The sheet is sized from tile 0 alone, and each tile is placed at multiples of that
        // tile's width and height.
        PicImage sheet(static_cast<std::uint16_t>(first.width * kChooserColumns),
                       static_cast<std::uint16_t>(first.height * kChooserRows), Graphics().Colours());
        // Stops at kTerrainTileCount when the set has fewer than 200 tiles, leaving the remaining
        // cells blank.
        for (int code = 0; code < kChooserColumns * kChooserRows && code < kTerrainTileCount; ++code)
            PutSprite(sheet, sprites.Tile(0, code), code % kChooserColumns * first.width,
                      code / kChooserColumns * first.height);
        tiles_ = ToScreenImage(sheet);
    }
}

// Maps a point proportionally onto the grid. Example: client 400 × 200, point (210, 45) → column
// 210·20/400 = 10, row 45·10/200 = 2, code 10 + 2·20 = 50. max(1, …) avoids dividing by a zero
// size, and the clamp keeps edge pixels inside the grid.
int TileChooserDialog::CodeAt(QPoint point, QSize client) {
    const int column =
        std::clamp(point.x() * kChooserColumns / std::max(1, client.width()), 0, kChooserColumns - 1);
    const int row = std::clamp(point.y() * kChooserRows / std::max(1, client.height()), 0, kChooserRows - 1);
    return column + row * kChooserColumns;
}

// The sheet is stretched over the whole window, matching CodeAt's proportional mapping from window
// size to cell.
void TileChooserDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (tiles_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        DrawCrisp(painter, tiles_, rect());
}

// A single left click both chooses the cell and closes the dialog; other buttons are ignored.
void TileChooserDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    chosen_ = CodeAt(event->position().toPoint(), size());
    accept();
}

} // namespace corvane
