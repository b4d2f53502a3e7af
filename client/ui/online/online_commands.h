// The "Internet" menu and the internal commands of online play, run for the main frame: connect and
// disconnect, the account settings, the lobby, opening a game from the server, the reconnect with its
// resume, dropping the connection, and what leaving the program sends.
#pragma once

#include "../child_frame.h"

#include <QObject>
#include <QPointer>

#include <string>

namespace corvane {

class CMainFrame;
class OnlineConnection;

class OnlineCommands final : public QObject {
    Q_OBJECT
public:
    OnlineCommands(CMainFrame& frame, OnlineConnection& connection);

    // The commands this class answers for (menu and internal ones).
    static bool Handles(int command);
    bool Enabled(int command) const;
    bool Checked(int command) const;
    void Run(int command);

    // "GETGAME" and the game's window. handleResumed: the lobby's way (a "RESUMED" answer closes the open
    // copy and asks again); the command-line start shows any answer but "OK". True when the window stands.
    bool OpenGame(const std::string& name, bool handleResumed);
    // The start with a game name on the command line: log in, then open that game.
    void StartWithGame(const std::string& name);
    // Leaving the program: a turn in hand is ended ("NEXTTURN", no reply awaited), the socket goes.
    void Exit();
    // The window of the open online game, if there is one.
    CChildFrame* Game() const { return game_; }

private:
    void Connect();
    void ShowLobby();
    void AccountSettings();
    void Reconnect();
    void Drop();
    void Resend();
    void ShowMode();

    CMainFrame& frame_;
    OnlineConnection& connection_;
    QPointer<CChildFrame> game_;
    bool inLobby_ = false;
};

} // namespace corvane
