// The child frame of a game and its side windows.
#include "child_frame.h"
#include "command_ids.h"
#include "editor/map_editor.h"

#include "app_settings.h"
#include "corvane95_view.h"
#include "game_commands.h"
#include "main_frame.h"
#include "management_window.h"
#include "qt_user_port.h"
#include "radar_window.h"
#include "rules_actions.h"
#include "status_panel.h"
#include "ui_strings.h"

#include "online/online_connection.h"

#include "game/formats/hotseat_files.h"
#include "game/play/hotseat_reports.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace corvane {
namespace {

// The radar window with its title above it, as a small framed pane.
class RadarPane : public QFrame {
public:
    RadarPane(RadarWindow* radar, QWidget* parent) : QFrame(parent) {
        setFrameShape(QFrame::StyledPanel);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(2, 2, 2, 2);
        l->setSpacing(2);
        auto* title = new QLabel(radar->windowTitle(), this);
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        l->addWidget(title);
        l->addWidget(radar, 1);
        connect(radar, &QWidget::windowTitleChanged, title, &QLabel::setText);
    }
};

} // namespace

CChildFrame::CChildFrame(std::unique_ptr<CCorvane95Doc> doc, QString path, CMainFrame& frame, bool online)
    : QWidget(nullptr), doc_(std::move(doc)), path_(std::move(path)), frame_(frame),
      onlineFlag_(online ? 1 : 0) {
    view_ = new CCorvane95View(*doc_, this);
    radar_ = new RadarWindow(*doc_, *view_);
    auto* radarPane = new RadarPane(radar_, this);
    radarPane->setObjectName(QStringLiteral("radarPane"));
    status_ = new StatusPanel(*doc_, *view_, this);
    status_->setFixedSize(status_->sizeHint().expandedTo(QSize(190, 0)));
    management_ = new ManagementWindow(*doc_, *view_, &frame_);
    management_->setWindowFlag(Qt::Tool);
    connect(management_, &ManagementWindow::ChosenChanged, radar_, &RadarWindow::SetChosen);
    // Whether the management window and the toolbar show is part of what the frame's commands tell.
    management_->installEventFilter(this);
    connect(view_, &CCorvane95View::StatusText, &frame_, &CMainFrame::SetStatusText);

    // The rules talk to the player through this window; their options are read once per game.
    userPort_ = new QtUserPort(frame_, *view_);
    userPort_->setParent(this);
    connect(userPort_, &QtUserPort::Status, &frame_, &CMainFrame::SetStatusText);
    // Every window follows what the game changed, the moment it changes.
    connect(userPort_, &QtUserPort::Changed, view_, &CCorvane95View::Follow);
    connect(userPort_, &QtUserPort::Changed, radar_, &RadarWindow::Follow);
    connect(userPort_, &QtUserPort::Changed, status_, &StatusPanel::Follow);
    connect(userPort_, &QtUserPort::Changed, management_, &ManagementWindow::Follow);
    connect(userPort_, &QtUserPort::Changed, &frame_, &CMainFrame::CommandsChanged);
    connect(userPort_, &QtUserPort::Changed, this, [this] { MarkChanged(); });
    connect(view_, &CCorvane95View::SelectionChanged, &frame_, &CMainFrame::CommandsChanged);
    RuleOptions options;
    options.tips = ReadSettingInt("Settings", "bTips", 1) != 0;
    options.selectAfterLoad = ReadSettingInt("Settings", "bSelectAfterLoad", 1) != 0;
    options.selectAfterStop = ReadSettingInt("Settings", "bSelectAfterStop", 1) != 0;
    options.gotoIsDefault = ReadSettingInt("Settings", "bGotoIsDefault", 1) != 0;
    // Mail and war reports of players at one computer go to files beside the saved game; a game not yet
    // saved keeps them in a scratch folder until it is.
    hotSeat_ = std::make_unique<HotSeatReportPort>(*doc_, clock_);
    if (online || path_.isEmpty() || path_.endsWith(QStringLiteral(".Map"), Qt::CaseInsensitive)) {
        scratch_ = std::make_unique<QTemporaryDir>();
        hotSeat_->SetGamePath(QDir(scratch_->path()).filePath(QStringLiteral("Unbenannt.Sav")).toStdString());
    } else {
        hotSeat_->SetGamePath(QDir::toNativeSeparators(path_).toStdString());
    }
    // Online, every command, record and report line goes to the server; at this computer the reports
    // and mail go to the players' files.
    OnlineConnection* server = online ? &OnlineConnection::Instance() : nullptr;
    rules_ = std::make_unique<RulesActions>(*doc_, *view_, *userPort_, frame_.NextGameSeed(), options,
                                            online ? nullptr : hotSeat_.get(), server, server);
    // The view and the rules act on one cursor, selection and set of modes: the session's.
    view_->SharePlay(rules_->Context().play);
    view_->ShareRoutes(&rules_->Context().routes);
    // The objects that enter and leave the game reach the windows through the session, like every
    // other change.
    doc_->changeListener = &rules_->Context();
    userPort_->SetDialogEnv(&rules_->Context(), this);
    management_->SetRules(&rules_->Context(), this);
    commands_ = std::make_unique<GameCommands>(*this, *rules_, *hotSeat_);
    connect(commands_.get(), &GameCommands::CommandsFree, &frame_, &CMainFrame::CommandsChanged);
    connect(userPort_, &QtUserPort::HandOverConfirmed, commands_.get(), &GameCommands::HandOverConfirmed);
    connect(commands_.get(), &GameCommands::StatusText, &frame_, &CMainFrame::SetStatusText);
    connect(view_, &CCorvane95View::OpenRequested, commands_.get(), &GameCommands::OpenObject);
    // An online turn starts once the game is on screen, never inside the reading of it.
    connect(view_, &CCorvane95View::FirstPainted, commands_.get(), &GameCommands::MapShown,
            Qt::QueuedConnection);
    view_->SetActions(commands_.get());
    MapEditor::Hooks editorHooks;
    editorHooks.online = [this] { return Online(); };
    editorHooks.terrainChanged = [this](const CellArea& area, bool follow) {
        if (follow && !view_->Geometry().WindowCellOf(area.x0, area.y0))
            view_->CentreOn((area.x0 + area.x1) / 2, (area.y0 + area.y1) / 2);
        radar_->RebuildTerrain();
        view_->RedrawAll();
    };
    editorHooks.gridReplaced = [this] {
        view_->MapChanged();
        radar_->RebuildTerrain();
        view_->RedrawAll();
        UpdateTitle();
        frame_.CommandsChanged();
    };
    editorHooks.status = [this](const QString& text) { frame_.SetStatusText(text); };
    editorHooks.modeChanged = [this](bool on) { SetEditing(on); };
    editor_ = std::make_unique<MapEditor>(*doc_, this, std::move(editorHooks));
    view_->SetEditor(editor_.get());
    connect(view_, &CCorvane95View::PositionChanged, &frame_, &CMainFrame::SetPositionText);

    // The floating toolbar: a small tool window of its own, never docked.
    toolbarWindow_ = new QWidget(&frame_, Qt::Tool);
    toolbarWindow_->setWindowTitle(QString::fromStdString(UiText(ui::kToolbarTitle)));
    auto* tl = new QVBoxLayout(toolbarWindow_);
    tl->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(toolbarWindow_);
    bar->setIconSize(QSize(32, 31));
    bar->setMovable(false);
    for (const int id :
         {cmd::kEstablishBase, cmd::kNextUnit, cmd::kAttackMode, cmd::kBuildRoad, cmd::kPostFlag, cmd::kGoTo,
          cmd::kHold, cmd::kSellUnit, cmd::kUndo, cmd::kTaxRate, cmd::kBuyFarms, cmd::kEndTurn})
        bar->addAction(frame_.Action(id));
    tl->addWidget(bar);
    toolbarWindow_->adjustSize();
    // A floating window is seldom the active one: its buttons still explain themselves on hovering.
    toolbarWindow_->setAttribute(Qt::WA_AlwaysShowToolTips);
    toolbarWindow_->installEventFilter(this);
    if (ReadWindowPlace("Settings", "Toolbar", *toolbarWindow_))
        toolbarWindow_->adjustSize(); // its place as left, its size from its buttons
    else
        toolbarWindow_->move(80, 280);
    // The main frame shows the application name only; the game's own window carries the game's name.
    UpdateTitle();
}

CChildFrame::~CChildFrame() {
    WriteWindowPlace("Settings", "Toolbar", *toolbarWindow_);
    WriteSettingInt("Settings", "ShowToolbar", toolbarShownAtClose_.value_or(ToolbarWanted()) ? 1 : 0);
    WriteSettingInt("Management Lab", "ShowState",
                    managementShownAtClose_.value_or(ManagementWanted()) ? 5 : 0);
    doc_->changeListener = nullptr;
    frame_.SetPositionText(QString()); // the game in front next tells its own on its next step
    management_->removeEventFilter(this);
    toolbarWindow_->removeEventFilter(this);
    delete toolbarWindow_;
    delete management_;
    view_->SetActions(nullptr);
    view_->SetEditor(nullptr);
    userPort_->SetDialogEnv(nullptr, nullptr);
    delete view_; // before the document it shows
    commands_.reset();
    rules_.reset();
}

void CChildFrame::SetPath(const QString& path) {
    const std::string stored = QDir::toNativeSeparators(path).toStdString();
    if (stored != hotSeat_->GamePath()) {
        MoveHotSeatFiles(*doc_, hotSeat_->GamePath(), stored);
        hotSeat_->SetGamePath(stored);
    }
    path_ = path;
    changed_ = false;
    UpdateTitle();
}

void CChildFrame::MarkChanged() {
    changed_ = true;
    setWindowModified(true);
}

QString CChildFrame::GameTitle() const {
    if (Online())
        return path_; // the game's name on the server
    const QFileInfo file(path_);
    if (!path_.isEmpty() && !path_.endsWith(QStringLiteral(".Map"), Qt::CaseInsensitive))
        return file.fileName();
    const QString untitled = QString::fromStdString(UiText(ui::kUntitled));
    return path_.isEmpty() ? untitled : QStringLiteral("%1 (%2)").arg(untitled, file.completeBaseName());
}

void CChildFrame::UpdateTitle() {
    // "[*]" is where the work area shows the mark of unsaved turns.
    setWindowTitle(GameTitle() + QStringLiteral("[*]"));
    setWindowModified(changed_);
}

void CChildFrame::SetInFront(bool front) {
    if (front == inFront_)
        return;
    const bool wasHidden = SideWindowsHidden();
    inFront_ = front;
    SideWindowsHiddenChanged(wasHidden);
}

void CChildFrame::SetEditing(bool on) {
    const bool wasHidden = SideWindowsHidden();
    editing_ = on;
    SideWindowsHiddenChanged(wasHidden);
}

void CChildFrame::SideWindowsHiddenChanged(bool wasHidden) {
    const bool hidden = SideWindowsHidden();
    if (hidden == wasHidden)
        return;
    if (hidden) {
        toolbarKept_ = toolbarWindow_->isVisible();
        managementKept_ = management_->isVisible();
        toolbarWindow_->hide();
        management_->hide();
        return;
    }
    SetToolbarShown(toolbarKept_);
    SetManagementShown(managementKept_);
}

bool CChildFrame::ToolbarWanted() const {
    return SideWindowsHidden() ? toolbarKept_ : toolbarWindow_->isVisible();
}

bool CChildFrame::ManagementWanted() const {
    return SideWindowsHidden() ? managementKept_ : management_->isVisible();
}

std::string CChildFrame::HotSeatGamePath() const {
    return hotSeat_->GamePath();
}

void CChildFrame::SetCurtain(bool down) {
    view_->SetCurtain(down);
    management_->SetCurtain(down);
    status_->Describe(nullptr);
    status_->repaint();
    radar_->repaint();
    if (down) {
        // Nothing the last player was told stays up for the next one to read.
        frame_.SetPositionText(QString());
        frame_.SetStatusText(QString::fromStdString(UiText(ui::kReady)));
        frame_.statusBar()->clearMessage();
    }
    frame_.CommandsChanged();
}

void CChildFrame::SetToolbarShown(bool shown) {
    if (SideWindowsHidden()) {
        toolbarKept_ = shown;
        return;
    }
    toolbarWindow_->setVisible(shown);
}

void CChildFrame::SetManagementShown(bool shown) {
    if (SideWindowsHidden()) {
        managementKept_ = shown;
        return;
    }
    management_->setVisible(shown);
    if (shown)
        management_->Rebuild();
}

void CChildFrame::CaptureWindowStates() {
    toolbarShownAtClose_ = ToolbarWanted();
    managementShownAtClose_ = ManagementWanted();
}

void CChildFrame::LayoutSideWindows() {
    const int w = status_->width();
    const int h = status_->height();
    const int width = this->width();
    const int height = this->height();
    status_->move(width - w, height - h);
    if (QWidget* radarPane = findChild<QWidget*>(QStringLiteral("radarPane")))
        radarPane->setGeometry(width - w, 0, w, std::max(0, height - h));
    view_->setGeometry(0, 0, std::max(0, width - w), height);
}

void CChildFrame::RedrawMap() {
    view_->RedrawAll();
}

void CChildFrame::CentreMapOn(int x, int y) {
    view_->CentreOn(x, y);
}

void CChildFrame::RefreshRow(std::uint16_t id) {
    management_->RefreshRow(id);
}

void CChildFrame::RebuildLists() {
    management_->Rebuild();
}

QRect CChildFrame::MapOnScreen() const {
    return QRect(view_->mapToGlobal(QPoint(0, 0)), view_->size());
}

void CChildFrame::CloseWithoutAsking() {
    askOnClose_ = false;
    if (QWidget* sub = parentWidget())
        sub->close();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    // The work area closes the game through this window: unsaved turns are offered for saving first.
    if (askOnClose_ && !frame_.MayCloseGame(*this)) {
        event->ignore();
        return;
    }
    // The server keeps an online game; closing its window hands it back, and we are in the lobby again.
    OnlineConnection& connection = OnlineConnection::Instance();
    if (Online() && connection.InGame()) {
        connection.SendLine("SAVEGAME");
        if (connection.InGame())
            connection.SetState(ConnectionState::LoggedIn);
    }
    QWidget::closeEvent(event);
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event) {
    // The toolbar floats apart from the main frame, so its buttons' fly-by texts are passed on to the
    // frame's status line, as the menus' are.
    if (watched == toolbarWindow_ && event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (tip.isEmpty())
            frame_.statusBar()->clearMessage();
        else
            frame_.statusBar()->showMessage(tip);
        return true;
    }
    if ((watched == management_ || watched == toolbarWindow_) &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        frame_.CommandsChanged();
    return QWidget::eventFilter(watched, event);
}

void CChildFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutSideWindows();
}

void CChildFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    LayoutSideWindows();
    if (placed_)
        return;
    placed_ = true;
    SetToolbarShown(ReadSettingInt("Settings", "ShowToolbar", 1) != 0);
    // Shown at the first start, so that a new player finds the lists; later as it was left.
    const bool placedBefore = !ReadSettingBytes("Management Lab", "Window").isEmpty();
    if (!placedBefore) {
        const QRect f = frame_.geometry();
        management_->move(std::max(f.x(), f.right() - status_->width() - management_->width() - 24),
                          f.y() + 64);
    }
    SetManagementShown(ReadSettingInt("Management Lab", "ShowState", 5) == 5);
    view_->setFocus();
    // A saved game of several players continues with a hand-over to the player whose turn it is.
    if (!Online())
        QTimer::singleShot(0, commands_.get(), [this] { commands_->ResumeSavedTurn(); });
}

} // namespace corvane
