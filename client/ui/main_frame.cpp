// The main frame's menus, commands and status bar.
#include "main_frame.h"
#include "command_ids.h"
#include "game/formats/game_stream.h"
#include "game/formats/map_file.h"
#include "game/formats/route_orders_file.h"

#include "app_settings.h"
#include "child_frame.h"
#include "corvane95_view.h"
#include "editor/map_editor.h"
#include "management_window.h"
#include "rules_actions.h"
#include "statistics_dialog.h"
#include "toolbar_icons.h"
#include "ui_strings.h"

#include "dialogs/dialog_support.h"
#include "dialogs/help_window.h"
#include "dialogs/options_dialog.h"
#include "dialogs/tips_dialog.h"
#include "online/online_commands.h"
#include "online/online_connection.h"

#include "base/errors.h"
#include "game/play/play_session.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>

namespace corvane {

namespace {

// The game's one-letter keys reach it from every window, the floating ones included, so they would
// also fire while a menu is open and swallow the letter that picks the menu's entry ("W" for
// "Einheit wählen" instead of "Wüste"). An open menu takes its letters first.
class MenuLettersFirst : public QObject {
public:
    using QObject::QObject;

protected:
    // Runs for each menu it is installed on. Accepting a ShortcutOverride tells Qt to hand the key
    // to the menu as an ordinary key press instead of firing an application shortcut. Returning
    // true ends the event there. For example, a plain "w" or a shifted "W" goes to the open menu,
    // while Strg+W or Alt+W is not plain and still reaches its shortcut.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Only the Shift bit is masked out, so capitals count as plain letters; any other
            // modifier bit makes the key not plain.
            const bool plain = (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
            // Only one printable character qualifies, so Escape, arrows, Return and function keys
            // keep their normal handling in the menu.
            if (plain && key->text().size() == 1 && key->text().at(0).isPrint()) {
                event->accept();
                return true;
            }
        }
        // Every other event goes on unchanged.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace {

// Marks a separator in the lists given to AddMenu, so no command id may be 0 there.
constexpr int kSeparator = 0;

QString Text(int id) {
    // The string table's text is read as UTF-8.
    return QString::fromStdString(UiText(id));
}

// The menu text before the tab, and the key after it in Qt's words.
QKeySequence KeyOf(const QString& menuText) {
    // With no tab the entry has no key and the sequence stays empty, so the action gets no
    // shortcut.
    const qsizetype tab = menuText.indexOf(u'\t');
    if (tab < 0)
        return {};
    QString key = menuText.mid(tab + 1);
    // The German key words are turned into Qt's portable names, e.g. "&Speichern\tStrg+S" yields
    // "Ctrl+S" and "…\tLeertaste" yields "Space".
    key.replace(QStringLiteral("Strg+"), QStringLiteral("Ctrl+"));
    key.replace(QStringLiteral("Leertaste"), QStringLiteral("Space"));
    return QKeySequence(key);
}

// Commands that belong to the view and the frame here; every other one waits for its feature.
bool ViewOnlyCommand(int id) {
    // UpdateCommands enables these whenever a game is open, without asking the game's rules.
    switch (id) {
    case cmd::kZoomIn:
    case cmd::kZoomOut:
    case cmd::kNormalView:
    case cmd::kCentre:
    case cmd::kChooseUnit:
    case cmd::kUnitsOnly:
        return true;
    default:
        return false;
    }
}

} // namespace

// The order matters: the menus and online_ must exist before the final UpdateCommands, which asks
// both, and the labels must exist before SetStatusText.
CMainFrame::CMainFrame() {
    setWindowTitle(Text(ui::kWindowTitle));
    mdi_ = new QMdiArea(this);
    mdi_->setViewMode(QMdiArea::SubWindowView);
    mdi_->setBackground(QColor(72, 80, 72));
    setCentralWidget(mdi_);
    BuildMenus();
    // UpdateCommands and OnCommand hand every online command to this object.
    online_ = new OnlineCommands(*this, OnlineConnection::Instance());

    message_ = new QLabel(this);
    mode_ = new QLabel(Text(ui::kLocalMode), this);
    mode_->setFixedWidth(120);
    // The width is derived from the font, with 8 pixels added for margin.
    position_ = new QLabel(this);
    // 70 pixels, but never so narrow that a three-digit position is cut off.
    position_->setFixedWidth(
        std::max(70, position_->fontMetrics().horizontalAdvance(QStringLiteral("Pos (999,999)")) + 8));
    statusBar()->addWidget(message_, 1);
    statusBar()->addPermanentWidget(mode_);
    statusBar()->addPermanentWidget(position_);
    // The items have no frames, so the three fields read as plain text.
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    SetStatusText(Text(ui::kReady));

    // Qt passes null here when no subwindow is active, which happens while a floating window has
    // the focus.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        // Nothing is active while one of the floating windows has the focus: the game in front stays.
        if (sub)
            BringGameToFront(sub);
        UpdateCommands();
    });
    // A zero-interval single-shot timer merges many CommandsChanged calls in one pass of the event
    // loop into one UpdateCommands.
    commandsDue_ = new QTimer(this);
    commandsDue_->setSingleShot(true);
    commandsDue_->setInterval(0);
    connect(commandsDue_, &QTimer::timeout, this, &CMainFrame::UpdateCommands);
    UpdateCommands();
}

// The geometry is stored under "Settings"/"Window" on the way out.
CMainFrame::~CMainFrame() {
    WriteSettingBytes("Settings", "Window", saveGeometry());
    // Child frames go before the frame's actions they use.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        delete sub;
}

// The text before the tab is the label and the text after it is the key. The key is
// application-wide, so it also works from floating windows and dialogs of the game. The tips drop
// the '&' mnemonic markers. Icons show on toolbars only. The action is filed under its command id
// for Action, UpdateCommands and RunCommand.
QAction* CMainFrame::MakeAction(int command) {
    const QString text = Text(command);
    const qsizetype tab = text.indexOf(u'\t');
    auto* a = new QAction(tab < 0 ? text : text.left(tab), this);
    a->setShortcut(KeyOf(text));
    a->setShortcutContext(Qt::ApplicationShortcut);
    QString tip = a->text();
    tip.remove(u'&');
    a->setStatusTip(tip);
    a->setToolTip(tip);
    a->setIcon(ToolbarIcon(command));
    a->setIconVisibleInMenu(false);
    connect(a, &QAction::triggered, this, [this, command] { OnCommand(command); });
    actions_[command] = a;
    return a;
}

// Returns null for an id that no menu entry was made for.
QAction* CMainFrame::Action(int command) const {
    const auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

// Each menu refreshes every action's enabled and checked state just before it opens, so stale
// states never show.
QMenu* CMainFrame::AddMenu(int titleId, std::initializer_list<int> commands) {
    QMenu* menu = menuBar()->addMenu(Text(titleId));
    for (const int id : commands) {
        if (id == kSeparator)
            menu->addSeparator();
        else
            menu->addAction(MakeAction(id));
    }
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
    return menu;
}

// All actions exist once the menus are built. Later loops rely on that, since actions_[id] would
// otherwise insert a null pointer.
void CMainFrame::BuildMenus() {
    QMenu* file = AddMenu(ui::kMenuFile, {cmd::kFileNew, cmd::kFileOpen, cmd::kFileClose, kSeparator,
                                          cmd::kFileSave, cmd::kFileSaveAs, kSeparator, cmd::kAppExit});
    // The games opened last, above "Beenden", listed anew each time the menu opens.
    recentSeparator_ = file->insertSeparator(actions_[cmd::kAppExit]);
    connect(file, &QMenu::aboutToShow, this, [this, file] { FillRecentGames(*file); });
    FillRecentGames(*file);
    AddMenu(ui::kMenuActions, {cmd::kEstablishBase, cmd::kNextUnit, cmd::kChooseUnit, kSeparator,
                               cmd::kAttackMode, cmd::kGoTo, cmd::kBuildRoad, cmd::kPostFlag, cmd::kHold,
                               cmd::kStay, cmd::kSellUnit, cmd::kUndo, kSeparator, cmd::kFindCity});
    AddMenu(ui::kMenuView,
            {cmd::kZoomIn, cmd::kZoomOut, cmd::kNormalView, cmd::kCentre, cmd::kUnitsOnly, kSeparator,
             cmd::kViewToolbar, cmd::kViewStatusBar, cmd::kShowManagement, cmd::kStatistics});
    AddMenu(ui::kMenuGame, {cmd::kEndTurn, kSeparator, cmd::kExpectedIncome, cmd::kTaxRate, cmd::kBuyFarms,
                            cmd::kPeaceTreaties, cmd::kSendMail, cmd::kReadMail, kSeparator, cmd::kCapitulate,
                            cmd::kDetails});
    AddMenu(ui::kMenuEditor,
            {cmd::kMapEditor,    cmd::kMapProperties, kSeparator,       cmd::kNewMap,       cmd::kLoadMap,
             cmd::kSaveMap,      kSeparator,          cmd::kBrush1,     cmd::kBrush2,       cmd::kBrush4,
             cmd::kBrush8,       cmd::kBrush16,       kSeparator,       cmd::kToolGrass,    cmd::kToolForest,
             cmd::kToolMountain, cmd::kToolRoad,      cmd::kToolOcean,  cmd::kToolDesert,   cmd::kToolSnow,
             kSeparator,         cmd::kToolCity,      cmd::kToolFarm,   cmd::kToolResource, cmd::kToolWreck,
             cmd::kToolBones,    kSeparator,          cmd::kEditorUndo, cmd::kEditorRedo});
    // Editor actions get their longer prompt as status tip, where the table has one. Brushes and
    // terrain tools become checkable so the chosen one shows ticked; the six one-shot commands
    // stay plain.
    for (auto& [id, action] : actions_) {
        if (!MapEditor::Handles(id))
            continue;
        if (const std::string prompt = UiPrompt(id); !prompt.empty())
            action->setStatusTip(QString::fromStdString(prompt));
        action->setCheckable(id != cmd::kMapProperties && id != cmd::kNewMap && id != cmd::kLoadMap &&
                             id != cmd::kSaveMap && id != cmd::kEditorUndo && id != cmd::kEditorRedo);
    }
    AddMenu(ui::kMenuInternet,
            {cmd::kConnect, cmd::kGames, cmd::kConnectionSettings, cmd::kHallOfFame, cmd::kAlliances});
    AddMenu(ui::kMenuOptions, {cmd::kOptions, cmd::kTipOfTheDay});
    BuildWindowMenu();
    AddMenu(ui::kMenuHelp, {cmd::kHelpTopics, cmd::kManual, cmd::kHomePage});
    // One filter, owned by the frame, serves all menus. It runs after every menu, Window and Help
    // included, is built; a menu added later would lack it.
    auto* letters = new MenuLettersFirst(this);
    for (QAction* title : menuBar()->actions())
        if (QMenu* menu = title->menu())
            menu->installEventFilter(letters);
    // Connect is checked while connected, capitulate while the server is told not to wait.
    for (const int id : {cmd::kViewToolbar, cmd::kViewStatusBar, cmd::kShowManagement, cmd::kUnitsOnly,
                         cmd::kAttackMode, cmd::kGoTo, cmd::kConnect, cmd::kCapitulate})
        actions_[id]->setCheckable(true);
    // Every desktop program quits with Strg+Q; the string table gives the menu item no key.
    actions_[cmd::kAppExit]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// Reads the keys File1 to FilekRecentGameCount. Empty keys and files that no longer exist are
// skipped, so the list may be shorter and has no gaps.
QStringList CMainFrame::RecentGames() {
    QStringList games;
    for (int i = 1; i <= kRecentGameCount; ++i) {
        const std::string key = "File" + std::to_string(i);
        const QString path = QString::fromStdString(ReadSetting("Recent File List", key.c_str(), ""));
        if (!path.isEmpty() && QFileInfo::exists(path))
            games << path;
    }
    return games;
}

void CMainFrame::RememberRecentGame(const QString& path) {
    // Battlefields are never listed; the check is case-insensitive.
    if (path.isEmpty() || path.endsWith(QStringLiteral(".Map"), Qt::CaseInsensitive))
        return;
    QStringList games = RecentGames();
    // The absolute path lets the same game reached by another relative path match its old entry.
    const QString full = QFileInfo(path).absoluteFilePath();
    games.removeAll(full);
    games.prepend(full);
    // Every slot is rewritten, and slots past the list are cleared. For example, with [a, b, c]
    // and b opened, the order becomes [b, a, c]; at full length the oldest entry falls off the
    // end.
    for (int i = 1; i <= kRecentGameCount; ++i) {
        const std::string key = "File" + std::to_string(i);
        WriteSetting("Recent File List", key.c_str(), i <= games.size() ? games[i - 1].toStdString() : "");
    }
}

// The previous entries are taken out and deleted first, so refilling each time the menu opens
// never duplicates them.
void CMainFrame::FillRecentGames(QMenu& file) {
    for (QAction* a : recentGames_)
        file.removeAction(a);
    qDeleteAll(recentGames_);
    recentGames_.clear();
    const QStringList games = RecentGames();
    for (qsizetype i = 0; i < games.size(); ++i) {
        // The number gives each entry a mnemonic: "&1 game.Sav" is picked with 1. The actions are
        // owned by the menu.
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(games[i]).fileName()), &file);
        a->setStatusTip(QDir::toNativeSeparators(games[i]));
        // The path is copied into the lambda, so the entry opens the game it showed even after the
        // list changes.
        connect(a, &QAction::triggered, this, [this, path = games[i]] { OpenGame(path); });
        file.insertAction(recentSeparator_, a);
        recentGames_ << a;
    }
    // With no games listed the menu folds the two separators around the list into one.
}

// This is the games folder under the application's local data location. mkpath also succeeds when
// the folder already exists, so every call may create it.
QString CMainFrame::GamesFolder() {
    const QString dir = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                            .filePath(QStringLiteral("Spiele"));
    QDir().mkpath(dir);
    return dir;
}

// "Fenster": arranging the open games and switching between them; the games are listed anew each
// time the menu opens.
void CMainFrame::BuildWindowMenu() {
    // The arrangement actions are owned by the frame, not the menu. QMenu::clear deletes only
    // actions the menu owns and shows nowhere else, so these survive each refill, while the
    // per-game entries do not.
    windowMenu_ = menuBar()->addMenu(Text(ui::kMenuWindow));
    auto add = [this](int textId, QKeySequence key, auto slot) {
        auto* a = new QAction(Text(textId), this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::ApplicationShortcut);
        connect(a, &QAction::triggered, mdi_, slot);
        return a;
    };
    windowArrangement_ = {
        add(ui::kWindowCascade, {}, &QMdiArea::cascadeSubWindows),
        add(ui::kWindowTile, {}, &QMdiArea::tileSubWindows),
        add(ui::kWindowNext, QKeySequence(Qt::CTRL | Qt::Key_F6), &QMdiArea::activateNextSubWindow)};
    connect(windowMenu_, &QMenu::aboutToShow, this, &CMainFrame::FillWindowMenu);
    FillWindowMenu();
}

// Rebuilt on every opening. Arranging is disabled without games, and the game in front is ticked.
void CMainFrame::FillWindowMenu() {
    windowMenu_->clear();
    for (QAction* a : windowArrangement_) {
        a->setEnabled(!mdi_->subWindowList().isEmpty());
        windowMenu_->addAction(a);
    }
    const QList<QMdiSubWindow*> games = mdi_->subWindowList();
    if (!games.isEmpty())
        windowMenu_->addSeparator();
    QMdiSubWindow* front = mdi_->currentSubWindow();
    for (qsizetype i = 0; i < games.size(); ++i) {
        auto* child = qobject_cast<CChildFrame*>(games[i]->widget());
        const QString title = child ? child->GameTitle() : games[i]->windowTitle();
        QAction* a = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        a->setCheckable(true);
        a->setChecked(games[i] == front);
        // If the window closes while the menu is still open, the guarded pointer turns null and
        // the click does nothing.
        QPointer<QMdiSubWindow> target(games[i]);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                mdi_->setActiveSubWindow(target);
        });
    }
}

// One game fills the work area; several get a tab each, named after the game, so the player sees
// which one is in front and switches with a click.
void CMainFrame::ArrangeGames() {
    // Nothing changes while the count stays on the same side of one. Going from one game to two
    // switches to tabs; going back to one shows that game maximized again.
    const QList<QMdiSubWindow*> games = mdi_->subWindowList();
    const QMdiArea::ViewMode wanted = games.size() > 1 ? QMdiArea::TabbedView : QMdiArea::SubWindowView;
    if (mdi_->viewMode() == wanted)
        return;
    mdi_->setViewMode(wanted);
    if (wanted == QMdiArea::TabbedView) {
        mdi_->setDocumentMode(true);
        mdi_->setTabsClosable(true);
        mdi_->setTabsMovable(true);
    } else {
        for (QMdiSubWindow* sub : games)
            sub->showMaximized();
    }
}

// Exactly the given window is told it is in front; every other game learns it is not.
void CMainFrame::BringGameToFront(QMdiSubWindow* front) {
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* child = qobject_cast<CChildFrame*>(sub->widget()))
            child->SetInFront(sub == front);
}

CChildFrame* CMainFrame::ActiveChild() const {
    // The current game stays current while a floating window or a dialog has the focus.
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    // With no current subwindow, the first game in the list serves, so commands keep a target.
    if (!sub && !mdi_->subWindowList().isEmpty())
        sub = mdi_->subWindowList().constFirst();
    // Null also when the subwindow holds something other than a game.
    return sub ? qobject_cast<CChildFrame*>(sub->widget()) : nullptr;
}

void CMainFrame::CommandsChanged() {
    // Restarting a running single-shot timer only re-arms it, so a burst of calls still gives one
    // update.
    commandsDue_->start();
}

// The frame gaining or losing activation, for instance when a dialog closes, may change what is
// allowed.
void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        CommandsChanged();
}

// Editor and online commands are decided by their own owners. The frame's own commands come next,
// and every remaining one is asked of the active game's rules, or disabled without a game. The
// stop cancels a pending deferred update, which this call makes redundant.
void CMainFrame::UpdateCommands() {
    commandsDue_->stop();
    CChildFrame* child = ActiveChild();
    ViewActions* rules = child ? child->View().Actions() : nullptr;
    // While a connection exists the games are the server's: nothing is made, opened or stored here.
    const bool connection = OnlineConnection::Instance().Exists();
    if (child)
        child->Editor().SwitchOffWhereNotAllowed();
    for (auto& [id, action] : actions_) {
        bool enabled = false;
        if (MapEditor::Handles(id)) {
            action->setEnabled(child && child->Editor().Enabled(id));
            action->setChecked(child && child->Editor().Checked(id));
            continue;
        }
        if (OnlineCommands::Handles(id)) {
            action->setEnabled(online_->Enabled(id));
            action->setChecked(online_->Checked(id));
            continue;
        }
        switch (id) {
        case cmd::kFileNew:
        case cmd::kFileOpen:
            enabled = !connection;
            break;
        case cmd::kAppExit:
            enabled = true;
            break;
        case cmd::kFileSave:
        case cmd::kFileSaveAs:
            // A battlefield opened only to look at has no game to store.
            enabled = !connection && child && child->Document().localPlayer < kPlayerSlots;
            break;
        case cmd::kFileClose:
            enabled = !connection && child != nullptr;
            break;
        case cmd::kViewToolbar:
        case cmd::kShowManagement:
        case cmd::kStatistics:
            enabled = child != nullptr;
            break;
        case cmd::kViewStatusBar:
        case cmd::kOptions:
        case cmd::kTipOfTheDay:
        case cmd::kManual:
        case cmd::kHelpTopics:
        case cmd::kHomePage:
            enabled = true;
            break;
        default:
            if (ViewOnlyCommand(id))
                enabled = child != nullptr;
            else
                enabled = rules && rules->Enabled(id);
            break;
        }
        action->setEnabled(enabled);
    }
    // The base command reads by what it will do.
    bool hasBase = false;
    if (child && child->Document().localPlayer < kPlayerSlots)
        hasBase = child->Document().players[child->Document().localPlayer].HasBase();
    // One of two string-table texts is chosen by whether the local player has a base. An empty
    // text falls back to the command's own text.
    QString baseText = Text(hasBase ? 62230 : 62231);
    if (baseText.isEmpty())
        baseText = Text(cmd::kEstablishBase);
    // The label keeps only the part before a tab, e.g. "X\tB" becomes "X"; without a tab the whole
    // text stays.
    baseText.truncate(baseText.indexOf(u'\t') < 0 ? baseText.size() : baseText.indexOf(u'\t'));
    actions_[cmd::kEstablishBase]->setText(baseText);
    // Checked states are set after the loop because they come from the frame and view, not from
    // the enabling switch.
    actions_[cmd::kViewStatusBar]->setChecked(statusBar()->isVisible());
    actions_[cmd::kViewToolbar]->setChecked(child && child->ToolbarWanted());
    actions_[cmd::kShowManagement]->setChecked(child && child->ManagementWanted());
    actions_[cmd::kUnitsOnly]->setChecked(child && child->View().State().unitsOnly);
    actions_[cmd::kAttackMode]->setChecked(child && child->View().State().attackMode);
    actions_[cmd::kGoTo]->setChecked(child && child->View().State().gotoMode);
    actions_[cmd::kCapitulate]->setChecked(rules && rules->Checked(cmd::kCapitulate));
}

// States are refreshed first, so a stale enabled flag never decides. Triggering goes through
// OnCommand as a click would.
bool CMainFrame::RunCommand(int command) {
    UpdateCommands();
    QAction* a = Action(command);
    if (!a || !a->isEnabled())
        return false;
    a->trigger();
    return true;
}

void CMainFrame::PostCommand(int command) {
    // Deferred to the event loop, so the caller finishes first; EndOnlineTurn, for example, closes
    // its game before the games list opens.
    QTimer::singleShot(0, this, [this, command] {
        if (OnlineCommands::Handles(command) && !Action(command))
            online_->Run(command); // an internal command: no menu entry to go through
        else
            RunCommand(command);
    });
}

// Commands are dispatched in order to online, then editor, then the frame's own, then the active
// game's actions. The states are refreshed after each.
void CMainFrame::OnCommand(int command) {
    CChildFrame* child = ActiveChild();
    if (OnlineCommands::Handles(command)) {
        online_->Run(command);
        UpdateCommands();
        return;
    }
    if (MapEditor::Handles(command)) {
        if (child) {
            child->Editor().Run(command);
            // Focus goes back to the map, so the game's keys reach it after a menu click.
            child->View().setFocus();
        }
        UpdateCommands();
        return;
    }
    switch (command) {
    case cmd::kFileNew:
        NewLocalGame();
        break;
    case cmd::kFileOpen:
        FileOpen();
        break;
    case cmd::kFileClose:
        if (QMdiSubWindow* sub = mdi_->activeSubWindow())
            sub->close();
        break;
    case cmd::kFileSave:
    case cmd::kFileSaveAs:
        // Save asks for a name only for "Save as" or a game that has never been stored.
        if (child && FileSave(*child, command == cmd::kFileSaveAs || child->Path().isEmpty()))
            SetStatusText(Text(ui::kGameSaved));
        break;
    case cmd::kAppExit:
        close();
        break;
    case cmd::kViewToolbar:
        if (child)
            child->SetToolbarShown(!child->ToolbarWanted());
        break;
    case cmd::kViewStatusBar:
        statusBar()->setVisible(!statusBar()->isVisible());
        break;
    case cmd::kShowManagement:
        if (child)
            child->SetManagementShown(!child->ManagementWanted());
        break;
    case cmd::kStatistics:
        ShowStatistics();
        break;
    case cmd::kZoomIn:
        if (child)
            child->View().ZoomIn();
        break;
    case cmd::kZoomOut:
        if (child)
            child->View().ZoomOut();
        break;
    case cmd::kNormalView:
        if (child)
            child->View().NormalView();
        break;
    case cmd::kCentre:
        if (child)
            child->View().CentreOnCursor();
        break;
    case cmd::kUnitsOnly:
        if (child)
            child->View().ToggleUnitsOnly();
        break;
    case cmd::kChooseUnit:
        if (child)
            child->View().OpenUnitMenuAtCursor();
        break;
    case cmd::kOptions:
        RunOptionsDialog(this);
        break;
    case cmd::kTipOfTheDay:
        RunTipsDialog(this);
        break;
    case cmd::kManual:
        HelpWindow::Show(QString::fromLatin1(help::kTutorial), QString::fromLatin1(help::kTutorialAnchor));
        break;
    case cmd::kHelpTopics:
        HelpWindow::Show(QString::fromLatin1(help::kContents));
        break;
    case cmd::kHomePage:
        // A page about the game kept beside it: the client needs no web site.
        HelpWindow::Show(QString::fromLatin1(help::kHomePage));
        break;
    default:
        if (child && child->View().Actions())
            child->View().Actions()->Command(command);
        break;
    }
    UpdateCommands();
}

// The name files come from the working directory. Only a missing data file is tolerated; any other
// error goes to the caller.
std::unique_ptr<CCorvane95Doc> CMainFrame::MakeDocument() {
    auto doc = std::make_unique<CCorvane95Doc>();
    try {
        doc->LoadNameFiles(QDir::currentPath().toStdString());
    } catch (const MissingDataFileError&) {
        // The names fall back to their defaults; the game can still be played.
    }
    return doc;
}

CChildFrame* CMainFrame::ShowOnlineGame(std::unique_ptr<CCorvane95Doc> doc, const QString& name) {
    try {
        doc->LoadNameFiles(QDir::currentPath().toStdString());
    } catch (const MissingDataFileError&) {
        // The names fall back to their defaults.
    }
    // The game opens as online, so closing it needs no save question.
    return ShowGame(std::move(doc), name, true);
}

void CMainFrame::CloseAllGames() {
    // Games close without the save question; any other subwindow closes normally.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (auto* child = qobject_cast<CChildFrame*>(sub->widget()))
            child->CloseWithoutAsking();
        else
            sub->close();
    }
}

CChildFrame* CMainFrame::ShowGame(std::unique_ptr<CCorvane95Doc> doc, const QString& path, bool online) {
    auto* child = new CChildFrame(std::move(doc), path, *this, online);
    QMdiSubWindow* sub = mdi_->addSubWindow(child);
    // Closing the subwindow deletes it and the game inside; its destruction then rearranges the
    // rest from the event loop.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    connect(sub, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, &CMainFrame::ArrangeGames); });
    sub->showMaximized();
    // Maximized first, so a single game fills the area; a second game switches the area to tabs.
    ArrangeGames();
    child->View().setFocus();
    UpdateCommands();
    return child;
}

std::uint32_t CMainFrame::NextGameSeed() const {
    // A pinned seed, when set, makes every new game start alike; otherwise each gets a fresh one.
    return pinnedSeed_ ? *pinnedSeed_ : FreshSeed();
}

// Any exception while reading shows its message and opens nothing. Both loaders get native
// separators.
bool CMainFrame::OpenGame(const QString& path) {
    std::unique_ptr<CCorvane95Doc> doc = MakeDocument();
    try {
        // A battlefield opens to be looked at: no players, so every command of play stays disabled.
        if (path.endsWith(QStringLiteral(".Map"), Qt::CaseInsensitive))
            LoadMapFile(*doc, QDir::toNativeSeparators(path).toStdString());
        else
            LoadGameFile(*doc, QDir::toNativeSeparators(path).toStdString());
    } catch (const std::exception& e) {
        ShowGameBox(this, QMessageBox::Warning, QString::fromUtf8(e.what()));
        return false;
    }
    // A battlefield has no route orders file beside it.
    const bool savedGame = !path.endsWith(QStringLiteral(".Map"), Qt::CaseInsensitive);
    CChildFrame* child = ShowGame(std::move(doc), path);
    // The units under standing goto orders go on where they were heading.
    if (savedGame)
        child->Rules().Context().routes =
            ReadRouteOrders(RouteOrdersPath(QDir::toNativeSeparators(path).toStdString()));
    RememberRecentGame(path);
    return true;
}

void CMainFrame::FileOpen() {
    const QString path =
        QFileDialog::getOpenFileName(this, Text(ui::kOpenCaption), GamesFolder(), Text(ui::kOpenFilter));
    // A cancelled dialog gives an empty path.
    if (!path.isEmpty())
        OpenGame(path);
}

// Returns false when the dialog is cancelled or the save fails, so callers keep the game open.
bool CMainFrame::FileSave(CChildFrame& child, bool askName) {
    QString path = child.Path();
    if (askName) {
        // A game never stored (or begun from a battlefield) goes to the player's own games folder.
        const bool stored = !path.isEmpty() && !path.endsWith(QStringLiteral(".Map"), Qt::CaseInsensitive);
        const QString suggestion =
            stored ? path : QDir(GamesFolder()).filePath(Text(ui::kUntitled) + QStringLiteral(".Sav"));
        path = QFileDialog::getSaveFileName(this, Text(ui::kSaveCaption), suggestion, Text(ui::kSavFilter));
        if (path.isEmpty())
            return false;
        // The extension is matched case-insensitively, so "a.sav" stays as it is while "Spiel1"
        // becomes "Spiel1.Sav".
        if (!path.endsWith(QStringLiteral(".Sav"), Qt::CaseInsensitive))
            path += QStringLiteral(".Sav");
    }
    const std::string stored = QDir::toNativeSeparators(path).toStdString();
    try {
        SaveGameFile(child.Document(), stored);
    } catch (const std::exception& e) {
        // On failure the game keeps its old path.
        QMessageBox::warning(this, Text(ui::kWindowTitle), QString::fromUtf8(e.what()));
        return false;
    }
    // The players' files follow the game (and whatever lay beside a game stored over goes) before its
    // goto orders are written beside it.
    child.SetPath(path);
    // A failed route file only warns; the game itself is stored, so the result stays true.
    if (!WriteRouteOrders(RouteOrdersPath(stored), child.Rules().Context().routes))
        QMessageBox::warning(this, Text(ui::kWindowTitle),
                             QString::fromStdString("Error creating file: " + RouteOrdersPath(stored)));
    RememberRecentGame(path);
    return true;
}

void CMainFrame::ShowStatistics() {
    if (CChildFrame* child = ActiveChild()) {
        StatisticsDialog dialog(child->Document(), this);
        dialog.exec();
    }
}

void CMainFrame::SetStatusText(const QString& text) {
    // repaint draws at once instead of waiting for the event loop, so the text shows even during a
    // long blocking step.
    message_->setText(text);
    message_->repaint();
}

void CMainFrame::SetPositionText(const QString& text) {
    position_->setText(text);
}

void CMainFrame::SetModeText(const QString& text) {
    mode_->setText(text);
}

void CMainFrame::QuitWithoutAsking() {
    // Skips both the quit question and the save questions, since closeEvent asks them only in this
    // mode.
    askOnClose_ = false;
    close();
}

bool CMainFrame::MayCloseGame(CChildFrame& child) {
    // A battlefield in the editor is a map, not a game: its own question.
    if (child.Editor().Active())
        return child.Editor().MayClose();
    // An online game is the server's: every move is already there.
    if (!child.Changed() || child.Online())
        return true;
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(child.parentWidget()))
        mdi_->setActiveSubWindow(sub); // the player sees which game the question is about
    switch (ShowGameBox(this, QMessageBox::Question, Text(ui::kAskSaveChanges),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        // The name dialog appears only for a game with no path; cancelling it keeps the game open.
        return FileSave(child, child.Path().isEmpty());
    case QMessageBox::No:
        return true;
    // Cancel, Escape or closing the box keeps the game open.
    default:
        return false;
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (askOnClose_) {
        // The default button is No, so Return does not quit by accident.
        QMessageBox box(QMessageBox::Question, Text(ui::kWindowTitle), Text(ui::kAskQuit),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        box.raise();
        box.activateWindow();
        // Declining the question keeps the program running.
        if (box.exec() != QMessageBox::Yes) {
            event->ignore();
            return;
        }
        // The games go with the frame without closing on their own, so their unsaved turns are
        // offered for saving here.
        for (QMdiSubWindow* sub : mdi_->subWindowList())
            if (auto* child = qobject_cast<CChildFrame*>(sub->widget()); child && !MayCloseGame(*child)) {
                // One game refusing keeps the program running, though games asked before it may
                // already have been saved.
                event->ignore();
                return;
            }
    }
    // Runs in both modes, so each game's window layout is captured before the frame goes.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* child = qobject_cast<CChildFrame*>(sub->widget()))
            child->CaptureWindowStates();
    // The online side is shut down before the frame closes.
    online_->Exit();
    event->accept();
}

// Only the active game's side windows follow the new frame size.
void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (CChildFrame* child = ActiveChild())
        child->LayoutSideWindows();
}

} // namespace corvane
