// The lobby dialog.
#include "lobby_dialog.h"

#include "battlefield_download.h"
#include "game_details_dialog.h"
#include "lobby_icons.h"
#include "new_internet_game_sheet.h"
#include "online_connection.h"
#include "private_join_dialog.h"

#include "../app_settings.h"
#include "../dialogs/dialog_support.h"
#include "../dialogs/help_window.h"
#include "../dialogs/mail_windows.h"

#include "client/net/lobby_exchanges.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

namespace corvane {
namespace {

// Keys in this section are a prefix plus a column index, for example "All0" to "All4" and "My0" to
// "My2".
constexpr const char* kWidthSection = "Corvanet/ColWidth";
// Lower bound in pixels for header sections and for widths read back from the settings.
constexpr int kMinimumWidth = 5;
// RowName cuts a game name to this many bytes.
constexpr std::size_t kMaxNameLength = 64;
// Default widths, one per column of the all-games list and of the own-games list.
constexpr std::array<int, 5> kAllWidths = {120, 51, 65, 50, 72};
constexpr std::array<int, 3> kMyWidths = {120, 51, 65};
// Item data: the row's place as listed, the name and the last-turn field as the server sent them.
constexpr int kPositionRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;
// Set only on rows of the own-games list, where Play reads it.
constexpr int kLastTurnRole = Qt::UserRole + 2;

// The first column's header switches between these two texts on each Load.
const QString kAllHeader = QStringLiteral("Alle Spiele");
const QString kJoinHeader = QStringLiteral("Spiele, bei denen ich mitmachen kann");

// Leading digits as a number; a text without any counts as 0.
long LeadingNumber(const QString& text) {
    // Digits stop being added once n passes 100000000, so n stays below 1000000009 and fits a
    // 32-bit long; " 12 Züge" gives 12 and "x5" gives 0.
    long n = 0;
    for (const QChar c : text.trimmed()) {
        if (!c.isDigit() || n > 100000000)
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// A row that sorts its number columns as numbers and the others as text without regard to case.
class LobbyRow : public QTreeWidgetItem {
public:
    LobbyRow(QTreeWidget* tree, const QStringList& texts, unsigned numericColumns)
        : QTreeWidgetItem(tree, texts), numeric_(numericColumns) {}
    // Bit c of numeric_ marks column c as numeric; for example, 0b110 makes columns 1 and 2
    // numeric, and a row outside any tree compares column 0.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (numeric_ & (1u << column))
            return LeadingNumber(text(column)) < LeadingNumber(other.text(column));
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }

private:
    unsigned numeric_;
};

// Each list allows one selection and sorts only when a header is clicked.
QTreeWidget* List(const char* name, const QStringList& headers, QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setHeaderLabels(headers);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setAllColumnsShowFocus(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setIconSize(QSize(kLobbyIconSize, kLobbyIconSize));
    tree->header()->setSectionsClickable(true);
    tree->header()->setSortIndicatorShown(false);
    // The last column takes the room that is left.
    tree->header()->setStretchLastSection(true);
    tree->header()->setMinimumSectionSize(kMinimumWidth);
    // Each click sorts ascending, so clicking the same column again does not reverse the order;
    // the indicator appears only after the first click.
    QObject::connect(tree->header(), &QHeaderView::sectionClicked, tree, [tree](int column) {
        tree->header()->setSortIndicatorShown(true);
        tree->sortItems(column, Qt::AscendingOrder);
    });
    return tree;
}

// A missing key gives the default, and any stored width below kMinimumWidth is raised to it.
template <std::size_t N>
void ReadWidths(QTreeWidget* tree, const char* prefix, const std::array<int, N>& defaults) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::string key = prefix + std::to_string(i);
        tree->header()->resizeSection(
            static_cast<int>(i),
            std::max(kMinimumWidth, ReadSettingInt(kWidthSection, key.c_str(), defaults[i])));
    }
}

// The array only fixes N here; the current section sizes are what gets stored.
template <std::size_t N>
void WriteWidths(const QTreeWidget* tree, const char* prefix, const std::array<int, N>&) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::string key = prefix + std::to_string(i);
        WriteSettingInt(kWidthSection, key.c_str(), tree->header()->sectionSize(static_cast<int>(i)));
    }
}

QLineEdit* HeaderField(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    return field;
}

// The current row counts only while it is also selected, so a deselected list makes Join, Play and
// Details do nothing.
QTreeWidgetItem* Chosen(const QTreeWidget* tree) {
    QTreeWidgetItem* row = tree->currentItem();
    return row && row->isSelected() ? row : nullptr;
}

} // namespace

LobbyDialog::LobbyDialog(OnlineConnection& connection, OpenOnlineGameFn openGame, QWidget* parent)
    : QDialog(parent), connection_(connection), openGame_(std::move(openGame)) {
    setObjectName(QStringLiteral("Lobby"));
    setWindowTitle(QStringLiteral("Corvanet Games"));

    time_ = HeaderField("serverTime", this);
    host_ = HeaderField("serverHost", this);
    // The host text is set once and is not changed by later loads.
    host_->setText(QString::fromStdString(connection.Host()));
    count_ = HeaderField("gameCount", this);
    auto* info = NamedButton(QStringLiteral("?"), "serverInfo", this);
    // Just wide enough for "?" plus 24 pixels.
    info->setFixedWidth(info->fontMetrics().horizontalAdvance(QStringLiteral("?")) + 24);
    // Columns 2 and 6 stay empty as 12-pixel gaps, and the three fields share the spare width
    // 3:2:1.
    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Server Zeit"), this), 0, 0);
    header->addWidget(time_, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Corvanet Server"), this), 0, 3);
    header->addWidget(host_, 0, 4);
    header->addWidget(info, 0, 5);
    header->addWidget(new QLabel(QStringLiteral("Gesamtzahl der Spiele"), this), 0, 7);
    header->addWidget(count_, 0, 8);
    header->setColumnStretch(1, 3);
    header->setColumnStretch(4, 2);
    header->setColumnStretch(8, 1);
    header->setColumnMinimumWidth(2, 12);
    header->setColumnMinimumWidth(6, 12);

    all_ = List("allGames",
                {kJoinHeader, QStringLiteral("Spieler"), QStringLiteral("Schlachtfeld"),
                 QStringLiteral("Begonnen"), QStringLiteral("Typ")},
                this);
    // Centres the "Spieler" header, matching the centred cells set in Fill.
    all_->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    ReadWidths(all_, "All", kAllWidths);
    mine_ =
        List("myGames",
             {QStringLiteral("Meine Spiele"), QStringLiteral("Letzter Zug"), QStringLiteral("Nächster Zug")},
             this);
    ReadWidths(mine_, "My", kMyWidths);
    // Lets eventFilter turn Return and Enter in either list into Join or Play.
    for (QTreeWidget* tree : {all_, mine_})
        tree->installEventFilter(this);

    auto* showAll = NamedButton(QStringLiteral("Alle &zeigen"), "showAll", this);
    auto* showPrivate = NamedButton(QStringLiteral("&Pwt zeigen"), "showPrivate", this);
    auto* update = NamedButton(QStringLiteral("&Update"), "update", this);
    auto* create = NamedButton(QStringLiteral("&Erstellen..."), "create", this);
    auto* join = NamedButton(QStringLiteral("- &Annehmen ->"), "join", this);
    auto* details = NamedButton(QStringLiteral("&Details"), "details", this);
    auto* play = NamedButton(QStringLiteral("&Spielen"), "play", this);
    auto* help = NamedButton(QStringLiteral("&Hilfe"), "help", this);
    auto* close = NamedButton(QStringLiteral("Schließen"), "close", this);

    auto* allBox = new QGroupBox(QStringLiteral("Spiele auf dem Server"), this);
    auto* allButtons = new QHBoxLayout;
    for (QPushButton* b : {showAll, showPrivate, update, create})
        allButtons->addWidget(b);
    allButtons->addStretch(1);
    auto* allLayout = new QVBoxLayout(allBox);
    allLayout->addWidget(all_, 1);
    allLayout->addLayout(allButtons);

    auto* myBox = new QGroupBox(QStringLiteral("Spiele, in denen Sie mitspielen"), this);
    auto* myButtons = new QHBoxLayout;
    myButtons->addWidget(details);
    myButtons->addWidget(play);
    myButtons->addStretch(1);
    auto* myLayout = new QVBoxLayout(myBox);
    myLayout->addWidget(mine_, 1);
    myLayout->addLayout(myButtons);

    auto* lists = new QHBoxLayout;
    lists->addWidget(allBox, 3);
    lists->addWidget(join, 0, Qt::AlignVCenter);
    lists->addWidget(myBox, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(help);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);
    resize(960, 520);
    all_->setFocus();

    // The three list buttons differ only in the kind of list they ask for; Update asks for the
    // same list as Open.
    connect(showAll, &QPushButton::clicked, this, [this] { Load(kAllGames); });
    connect(showPrivate, &QPushButton::clicked, this, [this] { Load(kPrivateGames); });
    connect(update, &QPushButton::clicked, this, [this] { Load(kJoinableGames); });
    connect(create, &QPushButton::clicked, this, &LobbyDialog::Create);
    connect(join, &QPushButton::clicked, this, &LobbyDialog::Join);
    connect(details, &QPushButton::clicked, this, &LobbyDialog::Details);
    connect(play, &QPushButton::clicked, this, &LobbyDialog::Play);
    connect(info, &QPushButton::clicked, this, &LobbyDialog::ShowServerInfo);
    connect(help, &QPushButton::clicked, this, &LobbyDialog::Help);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click in a list does what its button does.
    connect(all_, &QTreeWidget::itemDoubleClicked, this, [this] { Join(); });
    connect(mine_, &QTreeWidget::itemDoubleClicked, this, [this] { Play(); });
}

// Reads the server's own bytes kept under kNameRole, not the displayed text converted by
// RecordText, so the name is sent back unchanged apart from the 64-byte cut.
std::string LobbyDialog::RowName(const QTreeWidgetItem& row) {
    return row.data(0, kNameRole).toByteArray().toStdString().substr(0, kMaxNameLength);
}

// statusText may be empty, and then no status is shown.
void LobbyDialog::Status(const QString& text) {
    if (connection_.statusText)
        connection_.statusText(text);
}

// The first load; a broken connection has already rejected the dialog when this returns false.
bool LobbyDialog::Open() {
    Status(QStringLiteral("Spiel Informationen laden..."));
    if (!Load(kJoinableGames))
        return false;
    Status(QStringLiteral("Fertig!"));
    return true;
}

// The header text changes before the exchange, so it matches the kind of list even if the load
// fails.
bool LobbyDialog::Load(const std::string& kind) {
    all_->headerItem()->setText(0, kind == kAllGames ? kAllHeader : kJoinHeader);
    GameLists lists;
    const bool done = connection_.Exchange([&](CClientSocket& socket) {
        // The count field shows rows received out of the total while the exchange runs, and
        // repaint() draws it at once.
        lists = LoadGameLists(socket, connection_.Key(), kind, [this](int rows, int count) {
            count_->setText(QStringLiteral("%1/%2").arg(rows).arg(count));
            count_->repaint();
        });
    });
    if (!done) {
        ConnectionBroke();
        return false;
    }
    // Fill replaces both lists only after a complete exchange.
    Fill(lists);
    return true;
}

void LobbyDialog::Fill(const GameLists& lists) {
    // The window keeps its title when the server sends none.
    if (!lists.title.empty())
        setWindowTitle(RecordText(lists.title));
    time_->setText(RecordText(lists.serverTime));
    // The plain total replaces the "rows/count" progress text.
    count_->setText(QString::number(lists.count));

    // The last sort would put new rows in its order; rows come as the server lists them.
    mine_->clear();
    mine_->header()->setSortIndicatorShown(false);
    // Rows are numbered 0, 1, 2 … in server order under kPositionRole.
    int position = 0;
    for (const MyGameRow& g : lists.myGames) {
        // The turn columns sort as whole numbers.
        auto* row =
            new LobbyRow(mine_, {RecordText(g.name), RecordText(g.lastTurn), RecordText(g.nextTurn)}, 0b110);
        // The status text drives both the icon and the tooltip.
        row->setIcon(0, OwnGameIcon(MyGameIcon(g.status)));
        row->setToolTip(0, RecordText(g.status));
        row->setData(0, kPositionRole, position++);
        row->setData(0, kNameRole, QByteArray::fromStdString(g.name));
        row->setData(0, kLastTurnRole, QByteArray::fromStdString(g.lastTurn));
    }
    all_->clear();
    all_->header()->setSortIndicatorShown(false);
    position = 0;
    for (const GameListRow& g : lists.games) {
        // "Begonnen" sorts as a number.
        auto* row = new LobbyRow(all_,
                                 {RecordText(g.name), RecordText(g.players), RecordText(g.battlefield),
                                  RecordText(g.turns), RecordText(g.type)},
                                 0b1000);
        // The player count is centred to match its header.
        row->setTextAlignment(1, Qt::AlignCenter);
        row->setData(0, kPositionRole, position++);
        row->setData(0, kNameRole, QByteArray::fromStdString(g.name));
    }
}

// Every broken exchange in the lobby ends here, and RunLobby then returns Rejected.
void LobbyDialog::ConnectionBroke() {
    reject();
}

void LobbyDialog::Join() {
    if (const QTreeWidgetItem* row = Chosen(all_))
        JoinGame(RowName(*row));
}

// The details dialog comes first with its join button; Lost ends the lobby and Closed leaves it as
// it was.
void LobbyDialog::JoinGame(const std::string& name) {
    switch (RunGameDetails(this, connection_, name, true)) {
    case DetailsOutcome::Lost:
        ConnectionBroke();
        return;
    case DetailsOutcome::Closed:
        return;
    case DetailsOutcome::Join:
        break;
    }
    // "None" is sent unless the name contains "(Pwd!)"; a cancelled password prompt abandons the
    // join.
    std::string password = "None";
    if (name.find("(Pwd!)") != std::string::npos) {
        const std::optional<std::string> typed = AskGamePassword(this, name);
        if (!typed)
            return;
        password = *typed;
    }
    std::string error;
    if (!connection_.Exchange([&](CClientSocket& socket) {
            error = corvane::JoinGame(socket, connection_.Key(), name, password);
        })) {
        ConnectionBroke();
        return;
    }
    // An empty error text means the server accepted the join.
    if (!error.empty()) {
        ShowServerText(this, error);
        return;
    }
    // Reloads the joinable list after a join; a break during the reload rejects the dialog inside
    // Load.
    Load(kJoinableGames);
}

void LobbyDialog::Play() {
    const QTreeWidgetItem* row = Chosen(mine_);
    if (!row)
        return;
    const std::string name = RowName(*row);
    // Compared as the raw bytes the server sent, not as displayed text.
    const std::string lastTurn = row->data(0, kLastTurnRole).toByteArray().toStdString();
    // An alliance game is entered through its details and joining, as the server asks.
    if (lastTurn == "Allied" || lastTurn == "Alli\xE9") {
        JoinGame(name);
        return;
    }
    // A game that opens closes the lobby with Accepted; otherwise the lobby stays open unless the
    // connection is no longer logged in.
    if (openGame_ && openGame_(name)) {
        accept();
        return;
    }
    if (!connection_.LoggedIn())
        ConnectionBroke();
}

// Same details dialog, opened from the own-games list without the join button.
void LobbyDialog::Details() {
    if (const QTreeWidgetItem* row = Chosen(mine_))
        if (RunGameDetails(this, connection_, RowName(*row), false) == DetailsOutcome::Lost)
            ConnectionBroke();
}

// The list is reloaded only after a game was created.
void LobbyDialog::Create() {
    switch (CreateInternetGame(this, connection_)) {
    case CreateOutcome::Created:
        Load(kJoinableGames);
        break;
    case CreateOutcome::Lost:
        ConnectionBroke();
        break;
    case CreateOutcome::Cancelled:
        break;
    }
}

// The server's information arrives as sender, date, subject and body and is shown in the mail
// reader.
void LobbyDialog::ShowServerInfo() {
    ServerMessage info;
    if (!connection_.Exchange([&](CClientSocket& socket) { info = FetchServerInfo(socket); })) {
        ConnectionBroke();
        return;
    }
    MailMessage message;
    message.sender = info.sender;
    message.date = info.date;
    message.subject = info.subject;
    message.body = info.body;
    RunMailReader(this, message, false, nullptr, {});
}

void LobbyDialog::Help() {
    // The lobby's page of the manual, in the manual's own window.
    HelpWindow::Show(QString::fromLatin1(help::kLobby));
}

// Return and Enter are taken from both lists, and every other key goes on to QDialog.
bool LobbyDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == all_)
                Join();
            else if (watched == mine_)
                Play();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// accept(), reject() and ConnectionBroke all end in done(), so the column widths are saved on
// every way out.
void LobbyDialog::done(int result) {
    WriteWidths(all_, "All", kAllWidths);
    WriteWidths(mine_, "My", kMyWidths);
    QDialog::done(result);
}

// A failed Open returns Rejected without exec(), and the widths are still saved through done().
int RunLobby(QWidget* parent, OnlineConnection& connection, const OpenOnlineGameFn& openGame) {
    LobbyDialog lobby(connection, openGame, parent);
    // Modal from the start: it shows while its lists load, and exec() cannot make a shown window modal.
    lobby.setModal(true);
    lobby.show();
    if (!lobby.Open())
        return QDialog::Rejected;
    return lobby.exec();
}

} // namespace corvane
