// The main frame: menus with every command, the status bar panes, the open games, the closing
// question and the stored placement.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class QLabel;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QTimer;

namespace corvane {

class CChildFrame;
class CCorvane95Doc;
class OnlineCommands;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    QAction* Action(int command) const;
    // Runs a command by id as the menu would (a posted command as well); false when it is disabled.
    bool RunCommand(int command);
    CChildFrame* ActiveChild() const;
    // Opens a saved game in a new child frame; false (after telling the player) when it cannot be read.
    bool OpenGame(const QString& path);
    // "&Neu": a local game set up in the new-game dialogs, opened and its first turn posted; false when
    // none was started.
    bool NewLocalGame();
    // The new-game dialog's "&Karteneditor": a new battlefield opened with the editor on; false when
    // its dialog was cancelled.
    bool NewEditorDocument(std::unique_ptr<CCorvane95Doc> doc, std::uint32_t now);
    void SetModeText(const QString& text);
    // A game fetched from the server, in its own window titled with the game's name; its turn starts
    // when its map is first shown.
    CChildFrame* ShowOnlineGame(std::unique_ptr<CCorvane95Doc> doc, const QString& name);
    // A map the editor was painting when the client ended without closing it: offered back (Ja opens it
    // in the editor, unsaved; Nein forgets it). True when it was opened.
    bool OfferEditorAutosave();
    // Closes every game without asking to save (a dropped connection, a new login).
    void CloseAllGames();
    // Runs the command once the current one has unwound (menu and internal commands alike).
    void PostCommand(int command);
    OnlineCommands& Online() const { return *online_; }
    // Asks nothing: for the patcher's quit and for tests.
    void QuitWithoutAsking();
    // A game with unsaved changes asks whether to save it first (Ja saves, Nein drops the changes,
    // Abbrechen keeps it open); true when it may close.
    bool MayCloseGame(CChildFrame& child);
    void UpdateCommands();
    // The seed of the fortunes in the next game opened or created: a fresh one each time, unless a
    // test pinned it.
    std::uint32_t NextGameSeed() const;
    void PinGameSeed(std::uint32_t seed) { pinnedSeed_ = seed; }
    // Where the file dialogs start: the player's own games folder in his data directory.
    static QString GamesFolder();
    // The games opened or stored last, newest first (those still there).
    static QStringList RecentGames();

public slots:
    // Something the commands depend on changed (the game, the selection, a window shown or hidden): their
    // states are brought up to date once the current event is done, however many changes it made.
    void CommandsChanged();
    void SetStatusText(const QString& text);
    void SetPositionText(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenus();
    QMenu* AddMenu(int titleId, std::initializer_list<int> commands);
    void BuildWindowMenu();
    void RememberRecentGame(const QString& path);
    void FillRecentGames(QMenu& file);
    void FillWindowMenu();
    // The game in front shows its floating windows; every other game hides its own.
    void BringGameToFront(QMdiSubWindow* front);
    void ArrangeGames();
    QAction* MakeAction(int command);
    void OnCommand(int command);
    void FileOpen();
    // A fresh document with the name files read (their defaults when a file is missing).
    static std::unique_ptr<CCorvane95Doc> MakeDocument();
    // The game's window in the work area, maximised, keys to its map.
    CChildFrame* ShowGame(std::unique_ptr<CCorvane95Doc> doc, const QString& path, bool online = false);
    bool FileSave(CChildFrame& child, bool askName);
    void ShowStatistics();

    QMdiArea* mdi_;
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> windowArrangement_;
    static constexpr int kRecentGameCount = 4;
    QAction* recentSeparator_ = nullptr;
    QList<QAction*> recentGames_;
    QLabel* message_;
    QLabel* mode_;
    QLabel* position_;
    QTimer* commandsDue_;
    std::map<int, QAction*> actions_;
    bool askOnClose_ = true;
    std::optional<std::uint32_t> pinnedSeed_;
    OnlineCommands* online_;
};

} // namespace corvane
