/*
 * Routes the main frame's online commands to the shared connection. The constructor hooks the
 * connection's window, command posting and status line to the frame, and follows its Changed
 * signal to update the mode text and the menus. Run dispatches each handled command and then
 * refreshes the frame's commands. Login, lobby and reconnect go through blocking helpers, and
 * server talk runs inside connection_.Exchange, whose false result means the failure has already
 * been handled. Follow-up steps, such as the lobby after a login or a drop after a refused resume,
 * are posted rather than called, so they run once the current exchange has unwound.
 */
#include "online_commands.h"
#include "account_windows.h"
#include "identity_settings.h"
#include "lobby_dialog.h"
#include "login_flow.h"
#include "online_connection.h"

#include "../child_frame.h"
#include "../command_ids.h"
#include "../main_frame.h"
#include "../rules_actions.h"
#include "../ui_strings.h"

#include "client/net/online_game.h"
#include "game/play/record_sending.h"

#include <QApplication>
#include <QMessageBox>

namespace corvane {

OnlineCommands::OnlineCommands(CMainFrame& frame, OnlineConnection& connection)
    : QObject(&frame), frame_(frame), connection_(connection) {
    // These hooks let the connection place its message boxes, post commands 113 to 115 and write
    // status texts without knowing the frame; while postCommand is empty, Lost posts nothing.
    connection_.window = &frame_;
    connection_.postCommand = [this](int command) { frame_.PostCommand(command); };
    connection_.statusText = [this](const QString& text) { frame_.SetStatusText(text); };
    connect(&connection_, &OnlineConnection::Changed, this, &OnlineCommands::ShowMode);
    connect(&connection_, &OnlineConnection::Changed, &frame_, &CMainFrame::CommandsChanged);
}

bool OnlineCommands::Handles(int command) {
    switch (command) {
    case cmd::kConnect:
    case cmd::kGames:
    case cmd::kConnectionSettings:
    case cmd::kHallOfFame:
    case cmd::kAlliances:
    case cmd::kReconnect:
    case cmd::kDropConnection:
    case cmd::kResumed:
        return true;
    default:
        return false;
    }
}

bool OnlineCommands::Enabled(int command) const {
    switch (command) {
    case cmd::kConnect:
        return !connection_.InGame();
    case cmd::kGames:
        return connection_.State() == ConnectionState::LoggedIn;
    case cmd::kConnectionSettings:
        return true;
    case cmd::kHallOfFame:
    case cmd::kAlliances:
        return false; // they come with the scores and alliances
    default:
        // The internal commands kReconnect, kDropConnection and kResumed fall through to here and
        // are always enabled.
        return true;
    }
}

bool OnlineCommands::Checked(int command) const {
    // The item is checked for any socket past Closed, for example one that is connected but not
    // yet logged in, even though only a logged-in state makes Connect disconnect.
    return command == cmd::kConnect && connection_.State() != ConnectionState::Closed;
}

void OnlineCommands::Run(int command) {
    switch (command) {
    case cmd::kConnect:
        Connect();
        break;
    case cmd::kGames:
        ShowLobby();
        break;
    case cmd::kConnectionSettings:
        AccountSettings();
        break;
    case cmd::kReconnect:
        Reconnect();
        break;
    case cmd::kDropConnection:
        Drop();
        break;
    case cmd::kResumed:
        Resend();
        break;
    default:
        break;
    }
    // Every run refreshes the menus, handled command or not, because most of these commands change
    // the connection state.
    frame_.CommandsChanged();
}

void OnlineCommands::ShowMode() {
    frame_.SetModeText(connection_.State() != ConnectionState::Closed
                           ? QString::fromStdString(connection_.Host())
                           : QString::fromStdString(UiText(ui::kLocalMode)));
}

void OnlineCommands::Connect() {
    // Logged in, the same command disconnects, without a word to the server.
    if (connection_.State() == ConnectionState::LoggedIn) {
        connection_.Delete();
        return;
    }
    // Every open game window is closed before the login. A successful login posts the lobby
    // instead of calling it, so the lobby opens only after the login has unwound.
    frame_.CloseAllGames();
    if (RunLogin(&frame_, connection_, true))
        frame_.PostCommand(cmd::kGames);
}

void OnlineCommands::ShowLobby() {
    // One lobby at a time: a list posted while one is open (after a login, a turn) finds it there.
    if (connection_.State() != ConnectionState::LoggedIn || inLobby_)
        return;
    inLobby_ = true;
    // RunLobby blocks until the lobby closes; a game chosen there opens the lobby's way, with a
    // RESUMED answer handled.
    RunLobby(&frame_, connection_, [this](const std::string& name) { return OpenGame(name, true); });
    inLobby_ = false;
}

void OnlineCommands::AccountSettings() {
    bool connectAfter = false;
    // The sheet reports through connectAfter whether a connect should follow; posting it lets the
    // sheet close first.
    RunAccountSheet(&frame_, connection_, connectAfter);
    if (connectAfter)
        frame_.PostCommand(cmd::kConnect);
}

bool OnlineCommands::OpenGame(const std::string& name, bool handleResumed) {
    // States compare by order, so both LoggedIn and InGame pass this check.
    if (connection_.State() < ConnectionState::LoggedIn)
        return false;
    FetchedGame fetched;
    const bool talked = connection_.Exchange(
        [&](CClientSocket& socket) { fetched = FetchOnlineGame(socket, name, handleResumed); });
    // False means the connection broke mid-exchange, or an exception has already been shown in a
    // box.
    if (!talked)
        return false;
    // A fetch without a document carries the server's own refusal text, which is shown as it
    // stands.
    if (!fetched.doc) {
        ShowServerText(&frame_, fetched.error);
        return false;
    }
    game_ = frame_.ShowOnlineGame(std::move(fetched.doc), RecordText(name));
    // game_ is a QPointer, so it becomes null again when the window closes, and Resend then does
    // nothing.
    return game_ != nullptr;
}

void OnlineCommands::StartWithGame(const std::string& name) {
    if (RunLogin(&frame_, connection_, true))
        OpenGame(name, false);
}

void OnlineCommands::Reconnect() {
    // A failed login, or one that gets no further than Connected, drops the connection and closes
    // every game.
    if (!RunLogin(&frame_, connection_, false) || connection_.State() <= ConnectionState::Connected) {
        frame_.PostCommand(cmd::kDropConnection);
        return;
    }
    std::string refused;
    const bool talked = connection_.Exchange(
        [&](CClientSocket& socket) { refused = ResumeOnlineGame(socket, connection_.Key()); });
    if (!talked)
        return; // the loss posted the drop
    // After a refused resume the server's text is shown, then the drop and the lobby are posted,
    // in that order.
    if (!refused.empty()) {
        ShowServerText(&frame_, refused);
        frame_.PostCommand(cmd::kDropConnection);
        frame_.PostCommand(cmd::kGames);
        return;
    }
    // The state is marked InGame before kResumed is posted, so Resend passes its InGame check.
    connection_.SetState(ConnectionState::InGame);
    frame_.PostCommand(cmd::kResumed);
}

void OnlineCommands::Drop() {
    connection_.Delete();
    frame_.CloseAllGames();
}

void OnlineCommands::Resend() {
    if (!game_ || !connection_.InGame())
        return;
    // After a resume, the player's own objects are sent to the server again from the open game's
    // rule context.
    ResendAllObjects(game_->Rules().Context());
}

void OnlineCommands::Exit() {
    if (CClientSocket* socket = connection_.Socket())
        socket->lost = nullptr; // nothing is asked on the way out
    if (connection_.InGame())
        connection_.SendLine("NEXTTURN"); // errors are of no concern any more
    connection_.Delete();
}

} // namespace corvane
