// The battlefield selection, local or from the server, with its preview and the download.
#include "battlefield_list.h"
#include "game/formats/map_file.h"

#include "new_game_dialog.h"

#include "../client_graphics.h"
#include "../online/battlefield_download.h"
#include "../online/online_connection.h"

#include "client/net/lobby_exchanges.h"

#include "game/model/corvane95_map.h"
#include "game/play/local_game.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvane {
namespace {

// Side of the square preview area in pixels; the pane adds one pixel of border on each side.
constexpr int kPreviewSide = 180;

} // namespace

BattlefieldPreviewPane::BattlefieldPreviewPane(QWidget* parent, int side) : QWidget(parent) {
    setObjectName(QStringLiteral("preview"));
    setFixedSize(side + 2, side + 2);
}

// A null image leaves the pane empty; update schedules the repaint.
void BattlefieldPreviewPane::SetImage(const QImage& image) {
    image_ = image;
    update();
}

// Paints a one-pixel dark border and a slightly darker inside. It then scales the image to fit the
// inside with its aspect kept, and centres it. Example: a 64 x 32 map in the 180 x 180 inside
// becomes 180 x 90, set 45 pixels down.
void BattlefieldPreviewPane::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().dark());
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    p.fillRect(inside, palette().window().color().darker(115));
    if (image_.isNull())
        return;
    const QSize fitted = image_.size().scaled(inside.size(), Qt::KeepAspectRatio);
    const QRect target(inside.x() + (inside.width() - fitted.width()) / 2,
                       inside.y() + (inside.height() - fitted.height()) / 2, fitted.width(), fitted.height());
    DrawCrisp(p, image_, target);
}

namespace {

// Readable files matching *.Map in one directory, sorted by name without regard to case.
QFileInfoList MapFilesOf(const QString& directory) {
    return QDir(directory).entryInfoList({QStringLiteral("*.Map")}, QDir::Files | QDir::Readable,
                                         QDir::Name | QDir::IgnoreCase);
}

} // namespace

// Game-directory files come first. A file from the own directory is added only when no
// game-directory file has the same name ignoring case, so the game directory wins. Each file is
// loaded in full for its size and description. A file whose load throws stays in the list, without
// readable being set, and with the exception text in its description.
std::vector<BattlefieldEntry> ListLocalBattlefields(const QString& directory, const QString& ownDirectory) {
    std::vector<BattlefieldEntry> maps;
    QFileInfoList files = MapFilesOf(directory);
    // Skipped when the own directory is empty or is the game directory itself, which would list
    // every file twice.
    if (!ownDirectory.isEmpty() && QFileInfo(ownDirectory) != QFileInfo(directory)) {
        QStringList names;
        for (const QFileInfo& file : files)
            names << file.fileName().toLower();
        for (const QFileInfo& file : MapFilesOf(ownDirectory))
            if (!names.contains(file.fileName().toLower()))
                files << file;
    }
    for (const QFileInfo& file : files) {
        BattlefieldEntry entry;
        entry.path = file.filePath();
        entry.name = file.completeBaseName();
        try {
            CCorvane95Map map;
            LoadMapFile(map, QDir::toNativeSeparators(entry.path).toStdString());
            // Shown as width x height, for example 64 x 32.
            entry.size = QStringLiteral("%1 x %2").arg(map.width).arg(map.height);
            entry.description = RecordText(map.Description());
            entry.readable = true;
        } catch (const std::exception& e) {
            // A damaged file stays in the list with its reason, so the player knows why it cannot be used.
            entry.size = QStringLiteral("-");
            entry.description = QStringLiteral("Unbrauchbar: ") + QString::fromUtf8(e.what());
        }
        maps.push_back(std::move(entry));
    }
    return maps;
}

// A Karten folder under the application's local data location. It is created if missing, and the
// path is returned whether or not creating it worked.
QString OwnBattlefieldDirectory() {
    const QString dir = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                            .filePath(QStringLiteral("Karten"));
    QDir().mkpath(dir);
    return dir;
}

// The game directory when it exists and is writable, else the own directory.
QString BattlefieldStoreDirectory(const QString& gameDirectory) {
    const QFileInfo dir(gameDirectory);
    return dir.isDir() && dir.isWritable() ? gameDirectory : OwnBattlefieldDirectory();
}

// Reads only the map's preview grid, not the whole map. It gives a null image when the grid cannot
// be read, when the graphics fail to load, or when no sprite has been cut. Otherwise each cell
// becomes one pixel in its terrain class colour. Copying stops at the shorter of the grid and the
// pixel buffer.
QImage BattlefieldPreview(const QString& path) {
    const auto grid = ReadMapPreviewFile(QDir::toNativeSeparators(path).toStdString());
    if (!grid)
        return {};
    ClientGraphics& g = Graphics();
    try {
        g.EnsureLoaded();
    } catch (const std::exception&) {
        return {};
    }
    if (!g.sprites.AnyCut())
        return {};
    PicImage cells(static_cast<std::uint16_t>(grid->width), static_cast<std::uint16_t>(grid->height),
                   g.Colours());
    auto pixels = cells.Pixels();
    for (std::size_t i = 0; i < grid->classes.size() && i < pixels.size(); ++i)
        pixels[i] = g.sprites.TerrainClassColour(static_cast<int>(grid->classes[i]));
    return ToScreenImage(cells);
}

// Offline form: with no connection the list is read from disk.
BattlefieldList::BattlefieldList(const QString& directory, QWidget* parent)
    : BattlefieldList(directory, nullptr, parent) {}

// A connection counts only in state Connected or later. Otherwise the dialog lists local files as
// if offline.
BattlefieldList::BattlefieldList(const QString& directory, OnlineConnection* online, QWidget* parent)
    : QDialog(parent), directory_(directory),
      online_(online && online->State() >= ConnectionState::Connected ? online : nullptr) {
    if (online_)
        ListServerBattlefields();
    else
        maps_ = ListLocalBattlefields(directory, OwnBattlefieldDirectory());
    setWindowTitle(QStringLiteral("Schlachtfeld wählen"));
    resize(DialogUnitSize(*this, 380, 160));

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("maps"));
    list_->setHeaderLabels(
        {QStringLiteral("Karten Name"), QStringLiteral("Größe"), QStringLiteral("Beschreibung")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->resizeSection(0, DialogUnitSize(*this, 56, 0).width());
    list_->header()->resizeSection(1, DialogUnitSize(*this, 40, 0).width());
    list_->header()->setStretchLastSection(true);
    // Rows are added in maps_ order, so a row's index is its index in maps_. SelectionChanged,
    // Download and Choose rely on that.
    for (const BattlefieldEntry& map : maps_) {
        auto* row = new QTreeWidgetItem(list_, {map.name, map.size, map.description});
        row->setToolTip(2, map.description);
        // An unusable file can still be selected, but its description is greyed.
        if (!map.readable)
            row->setForeground(2, palette().brush(QPalette::Disabled, QPalette::Text));
    }

    preview_ = new BattlefieldPreviewPane(this, kPreviewSide);
    auto* status = new QLabel((online_ ? QStringLiteral("Der Corvanet Kartograph hat %1 Karten gefunden.")
                                       : QStringLiteral("Der Kartograph hat %1 Schlachtfelder gefunden."))
                                  .arg(static_cast<int>(maps_.size())),
                              this);
    status->setObjectName(QStringLiteral("status"));

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);

    auto* side = new QVBoxLayout;
    side->addWidget(preview_);
    side->addStretch(1);
    if (online_) {
        // Our own label: the button fetches the chosen battlefield into the game directory.
        download_ = new QPushButton(QStringLiteral("Karte &laden"), this);
        download_->setObjectName(QStringLiteral("download"));
        download_->setAutoDefault(false);
        side->addWidget(download_);
        connect(download_, &QPushButton::clicked, this, &BattlefieldList::Download);
    }
    side->addWidget(ok_);
    side->addWidget(cancel);
    // The whole description of the chosen battlefield, which the column may cut short.
    details_ = new QLabel(this);
    details_->setObjectName(QStringLiteral("details"));
    details_->setWordWrap(true);
    details_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    details_->setMinimumHeight(2 * fontMetrics().lineSpacing());
    auto* left = new QVBoxLayout;
    left->addWidget(list_, 1);
    left->addWidget(details_);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addSpacing(6);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(status);

    connect(list_, &QTreeWidget::itemSelectionChanged, this, &BattlefieldList::SelectionChanged);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { Choose(); });
    connect(ok_, &QPushButton::clicked, this, &BattlefieldList::Choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The battlefield a game without a choice is played on is chosen already (or else the first usable
    // one), so OK alone starts a game.
    int first = -1;
    // Trace: for entries bad.Map (unreadable), a.Map and then the kDefaultLocalMap file, a.Map
    // becomes first at index 1. The default map replaces it at index 2, and the loop stops.
    // Without the default map, the first readable entry stays chosen.
    for (std::size_t i = 0; i < maps_.size(); ++i) {
        if (!maps_[i].readable)
            continue;
        const bool standard = QFileInfo(maps_[i].path)
                                  .fileName()
                                  .compare(QLatin1String(kDefaultLocalMap), Qt::CaseInsensitive) == 0;
        if (first < 0 || standard)
            first = static_cast<int>(i);
        if (standard)
            break;
    }
    // With no readable entry nothing is selected and OK stays off.
    if (first >= 0)
        list_->setCurrentItem(list_->topLevelItem(first));
    // Called directly as well, so OK, details and preview are set even when no row was selected.
    SelectionChanged();
}

// A row counts only when the current item is also selected. OK needs a readable entry, the
// description shows for any row, and the download button needs only a row. The preview is read
// from the file on every change.
void BattlefieldList::SelectionChanged() {
    const int row = list_->currentItem() && list_->currentItem()->isSelected()
                        ? list_->indexOfTopLevelItem(list_->currentItem())
                        : -1;
    const bool usable = row >= 0 && maps_[static_cast<std::size_t>(row)].readable;
    ok_->setEnabled(usable);
    details_->setText(row >= 0 ? maps_[static_cast<std::size_t>(row)].description : QString());
    // Online, the picture shows once the battlefield is here.
    preview_->SetImage(usable ? BattlefieldPreview(maps_[static_cast<std::size_t>(row)].path) : QImage());
    if (download_)
        download_->setEnabled(row >= 0);
}

// Asks the server for its list through the connection; a failed exchange sets lost_. Each server
// entry keeps its raw name for the download request. It is marked readable without being loaded.
void BattlefieldList::ListServerBattlefields() {
    std::vector<Battlefield> server;
    lost_ = !online_->Exchange([&](CClientSocket& socket) { server = ListBattlefields(socket); });
    const QDir dir(directory_);
    const QDir store(BattlefieldStoreDirectory(directory_));
    for (const Battlefield& b : server) {
        BattlefieldEntry entry;
        entry.serverName = b.name;
        entry.name = RecordText(b.name);
        // A battlefield already here is shown from where it lies; a new one comes to where it may be stored.
        const QString file = entry.name + QStringLiteral(".Map");
        // Example: for a server map Alpha, Alpha.Map in the game directory is used if it is there.
        // Otherwise the path lies in the store directory, which is the game directory only when
        // that is writable.
        entry.path = QFileInfo::exists(dir.filePath(file)) ? dir.filePath(file) : store.filePath(file);
        entry.size = RecordText(b.size);
        entry.description = RecordText(b.description);
        entry.readable = true;
        maps_.push_back(std::move(entry));
    }
}

// Takes the current row even if it is not selected, and downloads into the folder of that row's
// path. A lost connection sets lost_ and closes the dialog as cancelled. Any other result reruns
// SelectionChanged, so a file now present gets its preview.
void BattlefieldList::Download() {
    const int row = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
    if (row < 0 || !online_)
        return;
    const DownloadResult result =
        DownloadBattlefieldFile(this, *online_, maps_[static_cast<std::size_t>(row)].serverName,
                                QFileInfo(maps_[static_cast<std::size_t>(row)].path).absolutePath(),
                                QStringLiteral("Schlachtfeld laden"));
    if (result == DownloadResult::Lost) {
        lost_ = true;
        reject();
        return;
    }
    SelectionChanged();
}

// Ignores a missing or unreadable row; otherwise stores the path and accepts. Online, every entry
// counts as readable, even before its file is downloaded.
void BattlefieldList::Choose() {
    const int row = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
    if (row < 0 || !maps_[static_cast<std::size_t>(row)].readable)
        return;
    chosen_ = maps_[static_cast<std::size_t>(row)].path;
    accept();
}

// Empty when the dialog was cancelled or closed by a lost connection; otherwise the chosen map's
// path.
std::optional<QString> RunBattlefieldList(QWidget* parent, const QString& directory,
                                          OnlineConnection* online) {
    BattlefieldList list(directory, online, parent);
    if (list.exec() != QDialog::Accepted)
        return std::nullopt;
    return list.Chosen();
}

} // namespace corvane
