// The game details dialog.
#include "game_details_dialog.h"

#include "battlefield_download.h"
#include "lobby_icons.h"
#include "online_connection.h"

#include "../dialogs/battlefield_list.h"
#include "../dialogs/dialog_support.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvane {
namespace {

// Size given to BattlefieldPreviewPane.
constexpr int kPreviewSide = 150;

// The cursor is set to 0 so that a long value shows from its start; a QLineEdit built with text
// starts with the cursor at its end.
QLineEdit* Field(const char* name, const std::string& value, const QString& tip, QWidget* parent) {
    auto* field = new QLineEdit(RecordText(value), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setToolTip(tip);
    field->setCursorPosition(0);
    return field;
}

} // namespace

// "Classic" is tested before "Double", and any type containing neither is described as quick.
QString GameTypeTip(const std::string& type) {
    if (type.find("Classic") != std::string::npos)
        return QStringLiteral("Das ist ein Classic Spiel: ein Zug alle 24 Stunden");
    if (type.find("Double") != std::string::npos)
        return QStringLiteral("Das ist ein Double Spiel: ein Zug alle 12 Stunden");
    // For "Quick72" the first 'k' is at index 4, so the hours read "72"; a type without any 'k'
    // leaves the number blank.
    const auto k = type.find('k');
    return QStringLiteral("Das ist ein Quick Spiel, der nächste Zug beginnt, wenn jeder Spieler seinen Zug "
                          "gemacht hat (Maximal in %1 Stunden)")
        .arg(RecordText(k == std::string::npos ? std::string() : type.substr(k + 1)));
}

// The details are kept in details_ because LoadBattlefield and ShowPreview need the battlefield
// name after construction.
GameDetailsDialog::GameDetailsDialog(const GameDetails& details, bool joining, OnlineConnection& connection,
                                     const QString& gameDirectory, QWidget* parent)
    : QDialog(parent), details_(details), connection_(connection), directory_(gameDirectory) {
    setObjectName(QStringLiteral("GameDetails"));
    setWindowTitle(QStringLiteral("Spiel Details"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"),
                 Field("name", details.name, QStringLiteral("Der Name dieses Spiels"), this));
    form->addRow(QStringLiteral("Spieler:"),
                 Field("players", details.players,
                       QStringLiteral("Die aktuelle und maximale Zahl der Spieler in diesem Spiel"), this));
    form->addRow(QStringLiteral("Schlachtfeld:"),
                 Field("battlefield", details.battlefield,
                       QStringLiteral("Name und Größe dieses Schlachtfeldes"), this));
    form->addRow(QStringLiteral("Begonnen:"),
                 Field("turns", details.turns,
                       QStringLiteral("Die Zahl der Spielzüge, seit das Spiel begonnen wurde"), this));
    // Unlike the other fields, this tooltip depends on the value.
    form->addRow(QStringLiteral("Typ:"), Field("type", details.type, GameTypeTip(details.type), this));
    form->addRow(QStringLiteral("Min:"),
                 Field("minimum", details.minimum,
                       QStringLiteral("Die benötigte Zahl der Spieler, um dieses Spiel zu starten"), this));
    // Only the exact value "None" gets the normal-game text; any other value is described as team
    // sizes.
    form->addRow(
        QStringLiteral("Allianz:"),
        Field("alliance", details.alliance,
              details.alliance == "None"
                  ? QStringLiteral("Das ist ein normales Spiel, Allianzen-Züge sind nicht erlaubt")
                  : QStringLiteral("Die Zahl der Spieler in jedem Team und die Zahl der Teams in diesem "
                                   "Allierten Spiel"),
              this));
    form->addRow(
        QStringLiteral("Letzter Zug:"),
        Field("lastTurn", details.lastTurn, QStringLiteral("Zeit seit der letzte Zug begonnen hat"), this));

    // Empty until ShowPreview runs at the end of the constructor.
    preview_ = new BattlefieldPreviewPane(this, kPreviewSide);
    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addSpacing(8);
    top->addWidget(preview_, 0, Qt::AlignTop);

    auto* players = new QTreeWidget(this);
    players->setObjectName(QStringLiteral("players"));
    players->setHeaderLabels(
        {QStringLiteral("Spieler"), QStringLiteral("Allianzen"), QStringLiteral("zuletzt gespielt")});
    players->setRootIsDecorated(false);
    players->setUniformRowHeights(true);
    players->setIconSize(QSize(kLobbyIconSize, kLobbyIconSize));
    // The first three columns get fixed widths, and the last one still takes the room that is
    // left.
    players->header()->resizeSection(0, 130);
    players->header()->resizeSection(1, 100);
    players->header()->resizeSection(2, 80);
    players->header()->setStretchLastSection(true);
    // One row per player in server order, with the state icon in the first column.
    for (const DetailPlayer& p : details.playerList) {
        auto* row = new QTreeWidgetItem(
            players, {RecordText(p.name), RecordText(p.alliance), RecordText(p.lastPlayed)});
        row->setIcon(0, PlayerStateIcon(p.icon));
    }

    auto* special = new QPlainTextEdit(this);
    special->setObjectName(QStringLiteral("special"));
    special->setReadOnly(true);
    special->setToolTip(QStringLiteral("Spezielle Einstellungen werden hier aufgelistet"));
    // CRLF line ends from the server are turned into "\n" before display.
    special->setPlainText(RecordText(details.special).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Room for five lines plus 12 pixels; longer text scrolls.
    special->setFixedHeight(5 * fontMetrics().lineSpacing() + 12);

    auto* buttons = new QHBoxLayout;
    // Only a joining dialog can end with Accepted, either through the default button or through
    // the plain J key.
    if (joining) {
        auto* join = NamedButton(QStringLiteral("Mitmachen (j)"), "join", this);
        join->setDefault(true);
        buttons->addWidget(join);
        connect(join, &QPushButton::clicked, this, &QDialog::accept);
        auto* key = new QShortcut(QKeySequence(Qt::Key_J), this);
        connect(key, &QShortcut::activated, this, &QDialog::accept);
    }
    // Messages to players arrive with the mail; until then these two stay shut and say so.
    const QString later = QStringLiteral("Nachrichten an Spieler kommen mit einer späteren Version.");
    auto* message = NamedButton(QStringLiteral("&Nachricht"), "message", this);
    auto* email = NamedButton(QStringLiteral("&E-Mail"), "email", this);
    for (QPushButton* b : {message, email}) {
        b->setEnabled(false);
        b->setToolTip(later);
        buttons->addWidget(b);
    }
    // The only button here that talks to the server; it runs LoadBattlefield.
    auto* loadMap = NamedButton(QStringLiteral("Karte laden"), "loadMap", this);
    buttons->addWidget(loadMap);
    buttons->addStretch(1);
    auto* close = NamedButton(QStringLiteral("Schließen"), "close", this);
    buttons->addWidget(close);
    connect(loadMap, &QPushButton::clicked, this, &GameDetailsDialog::LoadBattlefield);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The player list takes the height left over.
    layout->addWidget(players, 1);
    layout->addWidget(special);
    layout->addLayout(buttons);
    resize(560, 480);
    // Shows the local battlefield file right away if one is already in the directory.
    ShowPreview();
}

// Empty after ShowPreview found no usable file.
QImage GameDetailsDialog::Preview() const {
    return preview_->Image();
}

// The path is built for every name but is used only when the name passes SafeBattlefieldName; an
// unusable name or a missing file shows an empty image.
void GameDetailsDialog::ShowPreview() {
    const QString path =
        QDir(directory_).filePath(RecordText(details_.BattlefieldName()) + QStringLiteral(".Map"));
    // Only a name that stays inside the game directory is looked for.
    preview_->SetImage(SafeBattlefieldName(details_.BattlefieldName()) && QFile::exists(path)
                           ? BattlefieldPreview(path)
                           : QImage());
}

// On Lost, lost_ is set before reject() so that RunGameDetails reports Lost rather than Closed; on
// Written or Failed the preview is read again from the directory, and repaint() draws it at once.
void GameDetailsDialog::LoadBattlefield() {
    const DownloadResult result = DownloadBattlefieldFile(this, connection_, details_.BattlefieldName(),
                                                          directory_, QStringLiteral("Loading Battlefield"));
    if (result == DownloadResult::Lost) {
        lost_ = true;
        reject();
        return;
    }
    ShowPreview();
    repaint();
}

// The details come in one exchange, and a broken connection gives Lost before any dialog opens.
DetailsOutcome RunGameDetails(QWidget* parent, OnlineConnection& connection, const std::string& name,
                              bool joining) {
    std::optional<GameDetails> details;
    std::string error;
    if (!connection.Exchange([&](CClientSocket& socket) { details = FetchGameDetails(socket, name, error); }))
        return DetailsOutcome::Lost;
    // A refusal shows the server's text and gives Closed.
    if (!details) {
        ShowServerText(parent, error);
        return DetailsOutcome::Closed;
    }
    // The game directory is the process's current directory.
    GameDetailsDialog dialog(*details, joining, connection, QDir::currentPath(), parent);
    const int result = dialog.exec();
    // Checked before the result, because a lost dialog ended through reject().
    if (dialog.Lost())
        return DetailsOutcome::Lost;
    // Join needs both an accepted dialog and the join button.
    return result == QDialog::Accepted && joining ? DetailsOutcome::Join : DetailsOutcome::Closed;
}

// The outcome is discarded, so a broken connection here is not passed on to the caller.
void ShowGameDetails(QWidget* parent, OnlineConnection& connection, const std::string& name) {
    RunGameDetails(parent, connection, name, false);
}

} // namespace corvane
