// The application's one connection to the game server, and what every window does with it: connecting
// with the connect error messages, the wait while an exchange runs (windows keep painting, the user can
// start nothing), the status texts, and what a broken connection does (commands 113 and 114).
#pragma once

#include "client/net/client_socket.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace corvane {

// Internal commands posted to the main window, so that they run once the exchange in hand has unwound.
namespace cmd {
inline constexpr int kReconnect = 113;      // reconnect and resume the online game
inline constexpr int kDropConnection = 114; // close and delete the socket, close every game
inline constexpr int kResumed = 115;        // resend the player's own objects after a resume
} // namespace cmd

// The message for a failed connect by the socket's error number (the player's words for the usual ones).
QString ConnectErrorText(int error);

// It is also the server link of an online game's play session: the socket can go and come back (a
// reconnect makes a new one) while the game window stays. A send or read that breaks the connection has
// been told and handled before the rule that sent it finishes locally; the resume puts the server right.
// A reply that is not the expected keyword is the server's own German text (Windows-1252): it is shown
// as it stands.
void ShowServerText(QWidget* parent, const std::string& cp1252);

class OnlineConnection final : public QObject, public ServerLink, public ReplySource {
    Q_OBJECT
public:
    // The process-wide connection of the client.
    static OnlineConnection& Instance();

    // The socket, or null while there is none (local mode).
    CClientSocket* Socket() const { return socket_.get(); }
    ConnectionState State() const override { return socket_ ? socket_->State() : ConnectionState::Closed; }
    void SendLine(const std::string& line) override;
    void SendBytes(std::span<const std::uint8_t> bytes) override;
    // The reply to a rule's request; "[END]" once the connection is gone, so a list being read ends.
    std::string ReadLine() override;
    bool Exists() const { return socket_ != nullptr; }
    bool LoggedIn() const { return State() >= ConnectionState::LoggedIn; }
    bool InGame() const { return State() >= ConnectionState::InGame; }
    void SetState(ConnectionState state);
    const std::string& Host() const { return host_; }
    // The key of the integrity exchange (the setting "IntegrityKey" of section "Corvanet", else the
    // server's default).
    IntegrityKey Key() const;

    // A new socket connected to the address setting; on failure the connect error message is shown and
    // no socket is left. parent: where the message box stands.
    bool Open(QWidget* parent, const std::string& serverSetting);
    // Closes and deletes the socket (no message to the server).
    void Delete();

    // Runs one exchange with the wait cursor; true when it finished. A ConnectionLost raised inside has
    // already been told to the player (and the reconnect or drop posted); it ends the exchange here.
    bool Exchange(const std::function<void(CClientSocket&)>& exchange);
    // The integrity exchange with this connection's key.
    void Sync(CClientSocket& socket);
    // A text in the main window's status line.
    void Status(const QString& text);

    // Where the posted commands go (the main window's command handler) and the status line.
    std::function<void(int command)> postCommand;
    std::function<void(const QString&)> statusText;
    // The question after a lost connection in a game; tests answer it themselves. True: reconnect.
    std::function<bool(const QString& question)> askReconnect;
    // Who the message boxes stand over.
    QWidget* window = nullptr;
    // Tells the companion program that an online turn was ended (the program's own layer knows how).
    std::function<void()> turnEnded;

signals:
    // The socket came or went, or its state changed: the menus and the status line's mode follow.
    void Changed();

private:
    OnlineConnection() = default;
    void Attach(CClientSocket& socket);
    void Lost(const std::string& operation, int error, ConnectionState before);

    std::unique_ptr<CClientSocket> socket_;
    std::string host_;
};

} // namespace corvane
