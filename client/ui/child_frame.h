// One open game: the map view with its radar window and status panel, the management window and the
// floating "Aktionen" toolbar. They all follow the changes the game tells; the game dialogs reach them
// through this frame's GameWindows.
#pragma once

#include "dialogs/dialog_support.h"
#include "game/model/corvane95_doc.h"

#include <QString>
#include <QWidget>

#include "base/clock.h"

#include <memory>
#include <optional>

class QTemporaryDir;
class QToolBar;

namespace corvane {

class CCorvane95View;
class CMainFrame;
class ManagementWindow;
class RadarWindow;
class StatusPanel;
class QtUserPort;
class RulesActions;
class GameCommands;
class HotSeatReportPort;
class MapEditor;

class CChildFrame : public QWidget, public GameWindows {
    Q_OBJECT
public:
    // online: a game fetched from the server, its name in path; what the rules send goes to the server.
    CChildFrame(std::unique_ptr<CCorvane95Doc> doc, QString path, CMainFrame& frame, bool online = false);
    ~CChildFrame() override;

    CCorvane95Doc& Document() const { return *doc_; }
    // A game from the server: 1 right after it was read, 2 once its turn start ran; 0 for a local game.
    bool Online() const { return onlineFlag_ != 0; }
    int OnlineFlag() const { return onlineFlag_; }
    void SetOnlineFlag(int flag) { onlineFlag_ = flag; }
    const QString& Path() const { return path_; }
    // The game was stored under this path: the players' mail and war-report files follow it there, and
    // nothing is left unsaved.
    void SetPath(const QString& path);
    // Whether a command changed the game since it was opened or last stored.
    bool Changed() const { return changed_; }
    void MarkChanged();
    // Closes the window without the question about unsaved changes (a game that cannot go on).
    void CloseWithoutAsking();
    // Where the players' mail and war-report files lie: beside the saved game, or in a scratch folder
    // of this window while the game has never been saved.
    std::string HotSeatGamePath() const;
    GameCommands& Commands() const { return *commands_; }
    RulesActions& Rules() const { return *rules_; }
    // The map editor on this game's battlefield ("Karten Editor").
    MapEditor& Editor() const { return *editor_; }
    // The hand-over between players at one computer: while down, the map, radar, status panel and
    // management window show nothing of anybody.
    void SetCurtain(bool down);
    CCorvane95View& View() const { return *view_; }
    RadarWindow& Radar() const { return *radar_; }
    StatusPanel& Panel() const { return *status_; }
    ManagementWindow& Management() const { return *management_; }
    QWidget& ToolbarWindow() const { return *toolbarWindow_; }
    // Whether the player wants the toolbar and the management window: what they show unless put aside.
    bool ToolbarWanted() const;
    bool ManagementWanted() const;
    void SetToolbarShown(bool shown);
    void SetManagementShown(bool shown);

    // Only the game in front shows its floating windows: a game behind hides its toolbar and management
    // window and brings them back as they were when it comes to the front again.
    void SetInFront(bool front);
    bool InFront() const { return inFront_; }
    // The map editor has no use for the game's toolbar and management window: they stand aside while
    // it is on, as for a game behind, and come back as they were.
    void SetEditing(bool on);
    // The game's name in its window's title and the "Fenster" menu: the saved game's file name, or
    // "Unbenannt" with the battlefield's name until it is stored.
    QString GameTitle() const;

    // Remembers whether the toolbar and the management window are shown, before closing the main
    // window hides them; what is stored when the game closes.
    void CaptureWindowStates();

    // The side windows: status panel at the bottom right, radar above it, the map view on the left.
    void LayoutSideWindows();

    // What the game dialogs ask of the windows.
    void RedrawMap() override;
    void CentreMapOn(int x, int y) override;
    void RefreshRow(std::uint16_t id) override;
    void RebuildLists() override;
    QRect MapOnScreen() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<CCorvane95Doc> doc_;
    SystemClock clock_;
    QString path_;
    CMainFrame& frame_;
    CCorvane95View* view_;
    RadarWindow* radar_;
    StatusPanel* status_;
    ManagementWindow* management_;
    QWidget* toolbarWindow_;
    QtUserPort* userPort_;
    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<HotSeatReportPort> hotSeat_;
    std::unique_ptr<RulesActions> rules_;
    std::unique_ptr<GameCommands> commands_;
    std::unique_ptr<MapEditor> editor_;
    bool placed_ = false;
    int onlineFlag_ = 0;
    bool changed_ = false;
    bool askOnClose_ = true;
    void UpdateTitle();

    bool SideWindowsHidden() const { return !inFront_ || editing_; }
    void SideWindowsHiddenChanged(bool wasHidden);

    bool inFront_ = true;
    bool editing_ = false;
    // What was shown when the side windows were put aside (behind another game, or in the editor).
    bool toolbarKept_ = false;
    bool managementKept_ = false;
    std::optional<bool> toolbarShownAtClose_;
    std::optional<bool> managementShownAtClose_;
};

} // namespace corvane
