// The local new-game dialog and the add-player dialog.
#include "new_game_dialog.h"

#include "../app_settings.h"
#include "../ui_strings.h"

#include "base/text_encoding.h"
#include "game/ai/local_seats.h"
#include "game/play/local_game.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {
namespace {

// Ids of texts fetched through UiText.
constexpr int kPlayerNameColumn = 62249; // "Spieler Name"
constexpr int kNewGameIntro = 20700;     // the paragraph beside the heading
constexpr int kNameColumnWidth = 110;
constexpr int kIconSize = 32;

// The list's icon of a player: his picture ("Human.pic", or a computer player's) with its background
// see-through, so it sits on the list's own background.
QIcon PlayerIcon(const char* picture) {
    // The image is converted to ARGB32 so that pixels can be made fully transparent. A picture
    // that fails to load gives an empty icon.
    QImage image = OptionalDialogPicture(picture).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    // The colour at (0,0) counts as the background and is cleared everywhere it occurs, not just
    // around the edges.
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        // Writing the scan line directly is valid because ARGB32 stores exactly one QRgb per
        // pixel.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] == background)
                row[x] = qRgba(0, 0, 0, 0);
    }
    // Only pictures of another size are scaled, keeping their aspect ratio, so a 48×32 picture
    // becomes 32×21.
    if (image.size() != QSize(kIconSize, kIconSize))
        image = image.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    return QIcon(QPixmap::fromImage(image));
}

PictureFrame* FixedPicture(const QImage& image, int side, QWidget* parent) {
    auto* frame = new PictureFrame(parent);
    frame->SetImage(image);
    frame->setFixedSize(side, side);
    return frame;
}

// The pictures of the kinds of player: a person, and computer players, the strongest with a picture of
// its own.
const char* PictureOf(std::optional<AiLevel> level) {
    if (!level)
        return "Human.pic";
    return *level == AiLevel::Hard ? "Computer2.pic" : "Computer.pic";
}

// The order matches the combo box entries after "Mensch", and Level maps entry n to
// kOfferedLevels[n - 1].
constexpr AiLevel kOfferedLevels[] = {AiLevel::Easy, AiLevel::Medium, AiLevel::Hard};

} // namespace

// For example, with an average character advance of 6 px and a line height of 16 px, 207×81 units
// becomes qRound(207·6/4) = 311 by qRound(81·16/8) = 162 pixels.
QSize DialogUnitSize(const QWidget& dialog, int widthUnits, int heightUnits) {
    const QFontMetricsF metrics(dialog.font());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const qreal baseX = metrics.horizontalAdvance(alphabet) / static_cast<qreal>(alphabet.size());
    const qreal baseY = metrics.height();
    return QSize(qRound(widthUnits * baseX / 4), qRound(heightUnits * baseY / 8));
}

AddPlayerDialog::AddPlayerDialog(const QString& name, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Neuer Spieler"));
    setFixedSize(DialogUnitSize(*this, 207, 81));

    // The suggestion is cut to the input limit, and the text is selected so that typing replaces
    // it.
    name_ = new QLineEdit(name.left(static_cast<int>(kPlayerNameInput)), this);
    name_->setObjectName(QStringLiteral("name"));
    name_->setMaxLength(static_cast<int>(kPlayerNameInput));
    name_->selectAll();
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("kind"));
    kind_->addItem(QStringLiteral("Mensch"));
    for (const AiLevel level : kOfferedLevels)
        kind_->addItem(QStringLiteral("Computer (%1)").arg(QString::fromUtf8(AiLevelName(level))));
    kind_->setCurrentIndex(0);

    auto* fields = new QVBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Geben Sie Ihren Namen ein:"), this));
    fields->addWidget(name_);
    fields->addSpacing(6);
    fields->addWidget(kind_);
    fields->addStretch(1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = NamedButton(QStringLiteral("Abbrechen"), "cancel", this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    auto* picture = FixedPicture(OptionalDialogPicture("Human.pic", true), 2 * kIconSize, this);
    layout->addWidget(picture, 0, Qt::AlignTop);
    // The large picture follows the kind chosen: the person's picture, or the computer picture for
    // that level.
    connect(kind_, &QComboBox::currentIndexChanged, this,
            [this, picture] { picture->SetImage(OptionalDialogPicture(PictureOf(Level()), true)); });
    layout->addSpacing(6);
    layout->addLayout(fields, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // A player without a name could not be told apart, nor given his mail: OK waits for one.
    auto named = [this, ok] { ok->setEnabled(!Name().isEmpty()); };
    connect(name_, &QLineEdit::textChanged, this, named);
    // Called once here so that an empty suggestion starts with OK disabled.
    named();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString AddPlayerDialog::Name() const {
    // Trimmed, so a name made only of spaces counts as empty.
    return name_->text().trimmed();
}

std::optional<AiLevel> AddPlayerDialog::Level() const {
    const int kind = kind_->currentIndex();
    // Entry 0 ("Mensch") and index -1 (no entry chosen) both give no level.
    if (kind < 1 || kind > static_cast<int>(std::size(kOfferedLevels)))
        return std::nullopt;
    return kOfferedLevels[kind - 1];
}

NewGameDialog::NewGameDialog(CCorvane95Doc& doc, SetupSources sources, std::string alias,
                             std::string namesFile, QWidget* parent)
    : QDialog(parent), doc_(doc), sources_(sources), alias_(std::move(alias)),
      namesFile_(std::move(namesFile)) {
    setWindowTitle(QStringLiteral("Neues Spiel - Lokal"));
    setFixedSize(DialogUnitSize(*this, 282, 213));

    auto* heading = new QLabel(QStringLiteral("Corvane Training"), this);
    heading->setFont(HeadingFont());
    auto* intro = new QLabel(QString::fromStdString(UiText(kNewGameIntro)), this);
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(heading);
    texts->addWidget(intro, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(FixedPicture(OptionalDialogPicture("NewGame.pic", true), 64, this), 0, Qt::AlignTop);
    top->addSpacing(10);
    top->addLayout(texts, 1);

    players_ = new QTreeWidget(this);
    players_->setObjectName(QStringLiteral("players"));
    players_->setColumnCount(1);
    players_->setHeaderLabels({QString::fromStdString(UiText(kPlayerNameColumn))});
    players_->header()->resizeSection(0, kNameColumnWidth);
    players_->setRootIsDecorated(false);
    players_->setUniformRowHeights(true);
    players_->setIconSize(QSize(kIconSize, kIconSize));
    players_->setSelectionMode(QAbstractItemView::ExtendedSelection);

    add_ = NamedButton(QStringLiteral("&Neuer Spieler"), "addPlayer", this);
    remove_ = NamedButton(QStringLiteral("&Entfernen"), "removePlayers", this);
    start_ = NamedButton(QStringLiteral("&Start"), "start", this);
    mapEditor_ = NamedButton(QStringLiteral("&Karteneditor"), "mapEditor", this);
    auto* cancel = NamedButton(QStringLiteral("Abbrechen"), "cancel", this);
    start_->setDefault(true);
    // One width for the column, with room around the longest text.
    const int buttonWidth = DialogUnitSize(*this, 64, 0).width();
    for (QPushButton* b : {add_, remove_, start_, mapEditor_, cancel})
        b->setMinimumWidth(buttonWidth);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    buttons->addWidget(mapEditor_);
    buttons->addStretch(1);
    buttons->addWidget(start_);
    buttons->addWidget(cancel);
    auto* middle = new QHBoxLayout;
    middle->addWidget(players_, 1);
    middle->addSpacing(6);
    middle->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(middle, 1);

    // One row per filled slot, so a row's index equals its slot number. RemovePlayers relies on
    // this.
    for (int slot = 0; slot < doc_.playerCount && slot < kPlayerSlots; ++slot)
        AppendRow(slot);
    connect(add_, &QPushButton::clicked, this, &NewGameDialog::AddPlayer);
    connect(remove_, &QPushButton::clicked, this, &NewGameDialog::RemovePlayers);
    // The code passed to done becomes exec's return value in RunNewGameDialog.
    connect(start_, &QPushButton::clicked, this, [this] { done(kNewGameStart); });
    connect(mapEditor_, &QPushButton::clicked, this, [this] { done(kNewGameMapEditor); });
    connect(cancel, &QPushButton::clicked, this, &NewGameDialog::reject);
    connect(players_, &QTreeWidget::itemSelectionChanged, this, &NewGameDialog::UpdateButtons);
    UpdateButtons();
}

// Escape and closing the window also end with kNewGameCancel instead of the standard rejected code
// 0.
void NewGameDialog::reject() {
    done(kNewGameCancel);
}

void NewGameDialog::AppendRow(int slot) {
    const PlayerRecord& player = doc_.players[static_cast<std::size_t>(slot)];
    // A slot with no computer level is shown by its name alone, with the person's icon.
    const std::optional<AiLevel> level = ComputerLevelOf(player);
    auto* row = new QTreeWidgetItem(players_);
    row->setText(0, level ? QStringLiteral("%1 (Computer, %2)")
                                .arg(RecordText(player.Name()), QString::fromUtf8(AiLevelName(*level)))
                          : RecordText(player.Name()));
    row->setIcon(0, PlayerIcon(PictureOf(level)));
}

// Names are suggested only before the first player exists. The dialog is then prefilled from the
// slot at playerCount, the next one to be filled.
void NewGameDialog::AddPlayer() {
    if (!CanAddPlayer(doc_))
        return;
    if (doc_.playerCount == 0)
        SuggestPlayerNames(doc_, sources_, Utf8ToCp1252(alias_), ReadPlayerNames(namesFile_));
    AddPlayerDialog dialog(RecordText(doc_.players[doc_.playerCount].Name()), this);
    const std::optional<AiLevel> level = dialog.exec() == QDialog::Accepted ? dialog.Level() : std::nullopt;
    // A cancelled dialog adds nothing. A person is stored with level 0, and a row is appended for
    // the new last slot only when AddLocalPlayer succeeds.
    if (dialog.result() == QDialog::Accepted &&
        AddLocalPlayer(doc_, sources_, Utf8ToCp1252(dialog.Name().toStdString()),
                       level ? StoredComputerLevel(*level) : 0))
        AppendRow(doc_.playerCount - 1);
    UpdateButtons();
}

void NewGameDialog::RemovePlayers() {
    std::vector<int> rows;
    for (QTreeWidgetItem* item : players_->selectedItems())
        rows.push_back(players_->indexOfTopLevelItem(item));
    // From the last row up, so the rows still to go keep their numbers.
    std::sort(rows.rbegin(), rows.rend());
    for (const int row : rows) {
        // indexOfTopLevelItem gives -1 for an item that is not a top-level row.
        if (row < 0)
            continue;
        // Row and slot numbers coincide, so the row index is passed as the slot to remove.
        RemoveLocalPlayer(doc_, sources_, row);
        delete players_->takeTopLevelItem(row);
    }
    UpdateButtons();
}

// Called after every change to the slots and to the selection, so the buttons always follow the
// local-game rules.
void NewGameDialog::UpdateButtons() {
    add_->setEnabled(CanAddPlayer(doc_));
    start_->setEnabled(CanStartGame(doc_));
    remove_->setEnabled(!players_->selectedItems().isEmpty());
}

int RunNewGameDialog(QWidget* parent, CCorvane95Doc& doc, SetupSources sources) {
    NewGameDialog dialog(doc, sources, ReadSetting("Corvanet", "Alias", ""), "PlayerNames.txt", parent);
    return dialog.exec();
}

} // namespace corvane
