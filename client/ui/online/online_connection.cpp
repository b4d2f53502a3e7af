/*
 * Holds the client's single socket and wraps every use of it. Open connects and shows a readable
 * message on failure. Exchange runs a caller's conversation under a wait cursor and turns
 * exceptions into a false result, while the ServerLink and ReplySource calls absorb
 * ConnectionLost. Attach gives each new socket its waiting hooks and a lost handler that reaches
 * Lost, which may ask about a reconnect and posts command 113 or 114. Changes of socket or state
 * emit Changed, which the menus and the mode text follow.
 */
#include "online_connection.h"
#include "../ui_strings.h"
#include "online_texts.h"

#include "../app_settings.h"
#include "../dialogs/dialog_support.h"

#include "protocol/integrity.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include <cerrno>

namespace corvane {

QString ConnectErrorText(int error) {
    // The player's words for the usual failures; the numbers are the ones the game has always shown,
    // our socket's own error numbers are mapped onto them.
    switch (error) {
    // Each case picks a fixed text, and EADDRNOTAVAIL and EINVAL share one. Any other number, for
    // example 104, gives kOtherError with 104 in place of %1.
    case ECONNREFUSED:
        return QString::fromUtf8(online_text::kRefused);
    case ETIMEDOUT:
        return QString::fromUtf8(online_text::kTimedOut);
    case EADDRNOTAVAIL:
    case EINVAL:
        return QString::fromUtf8(online_text::kBadAddress);
    case EHOSTUNREACH:
    case ENETUNREACH:
        return QString::fromUtf8(online_text::kUnreachable);
    default:
        return QString::fromUtf8(online_text::kOtherError).arg(error);
    }
}

void ShowServerText(QWidget* parent, const std::string& cp1252) {
    ShowGameBox(parent, QMessageBox::Warning, RecordText(cp1252));
}

OnlineConnection& OnlineConnection::Instance() {
    // The object is allocated once and never deleted, so it outlives every window and static
    // destruction order never touches it.
    static OnlineConnection* connection = new OnlineConnection; // lives as long as the program
    return *connection;
}

void OnlineConnection::SetState(ConnectionState state) {
    if (socket_)
        socket_->SetState(state);
    emit Changed();
}

IntegrityKey OnlineConnection::Key() const {
    // Only a non-empty value is parsed; an empty or unparsable one falls back to the default key.
    const std::string hex = ReadSetting("Corvanet", "IntegrityKey", "");
    try {
        if (!hex.empty())
            return ParseIntegrityKey(hex);
    } catch (const std::exception&) {
        // A damaged setting: the server's default key is the best guess.
    }
    return ParseIntegrityKey(kDefaultIntegrityKeyHex);
}

void OnlineConnection::Status(const QString& text) {
    if (statusText)
        statusText(text);
}

void OnlineConnection::Attach(CClientSocket& socket) {
    // While a reply is awaited the windows paint, but the player starts nothing new.
    socket.idle = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 40); };
    // A pause runs a local event loop that a single-shot timer ends, so the windows keep painting
    // instead of the thread blocking.
    socket.pause = [](std::chrono::milliseconds ms) {
        QEventLoop wait;
        QTimer::singleShot(ms, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    };
    socket.lost = [this](const std::string& operation, int error, ConnectionState before) {
        Lost(operation, error, before);
    };
}

bool OnlineConnection::Open(QWidget* parent, const std::string& serverSetting) {
    // Any earlier socket is closed first, so at most one exists.
    Delete();
    const ServerAddress address = SplitServerAddress(serverSetting);
    socket_ = std::make_unique<CClientSocket>();
    Attach(*socket_);
    host_ = address.host;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int error = socket_->Connect(address.host, address.port);
    QApplication::restoreOverrideCursor();
    // A non-zero error is a failure. Socket and host are cleared before the box, so State()
    // already reads Closed while the message is up.
    if (error) {
        socket_.reset();
        host_.clear();
        ShowGameBox(parent, QMessageBox::Warning, ConnectErrorText(error));
        emit Changed();
        return false;
    }
    emit Changed();
    return true;
}

void OnlineConnection::Delete() {
    if (socket_) {
        socket_->Close();
        socket_.reset();
    }
    host_.clear();
    emit Changed();
}

void OnlineConnection::Sync(CClientSocket& socket) {
    Status(QString::fromUtf8(online_text::kSyncing));
    socket.IntegrityExchange(Key());
    Status(QString::fromUtf8(online_text::kSynced));
}

bool OnlineConnection::Exchange(const std::function<void(CClientSocket&)>& exchange) {
    if (!socket_)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool done = false;
    try {
        exchange(*socket_);
        done = true;
    } catch (const ConnectionLost&) {
        // Told and handled by Lost(); the exchange only ends.
    } catch (const std::exception& e) {
        // Anything else (a damaged game from the server) is told; the exchange ends, the connection stays.
        QApplication::restoreOverrideCursor();
        ShowGameBox(window, QMessageBox::Warning, QString::fromUtf8(e.what()));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    // Changed fires whether or not the exchange finished, because the socket's state may have
    // moved either way.
    emit Changed();
    return done;
}

void OnlineConnection::SendLine(const std::string& line) {
    try {
        // Without a socket the line is dropped silently; a loss only refreshes the menus here.
        if (socket_)
            socket_->SendLine(line);
    } catch (const ConnectionLost&) {
        emit Changed();
    }
}

void OnlineConnection::SendBytes(std::span<const std::uint8_t> bytes) {
    try {
        if (socket_)
            socket_->SendBytes(bytes);
    } catch (const ConnectionLost&) {
        emit Changed();
    }
}

std::string OnlineConnection::ReadLine() {
    try {
        // The read is tried only on a live socket. Otherwise, and after a loss, "[END]" closes any
        // list being read.
        if (socket_ && socket_->State() != ConnectionState::Closed)
            return socket_->ReadLine();
    } catch (const ConnectionLost&) {
        emit Changed();
    }
    return "[END]";
}

void OnlineConnection::Lost(const std::string& operation, int error, ConnectionState before) {
    Status(QString::fromUtf8(online_text::kServerLost));
    bool reconnect = false;
    // The question is asked only when the connection was lost during a game; in every other case
    // reconnect stays false and command 114 drops the connection.
    if (before == ConnectionState::InGame) {
        const QString question =
            QString::fromUtf8(online_text::kAskReconnect).arg(QString::fromStdString(operation)).arg(error);
        // When askReconnect is set it answers in place of the message box; otherwise the wait
        // cursor is lifted around the box and set again afterwards.
        if (askReconnect) {
            reconnect = askReconnect(question);
        } else {
            QApplication::restoreOverrideCursor();
            reconnect = ShowGameBox(window, QMessageBox::Question, question,
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    // The command is posted, not run, so the reconnect or drop happens after the failing exchange
    // has unwound.
    if (postCommand)
        postCommand(reconnect ? cmd::kReconnect : cmd::kDropConnection);
}

} // namespace corvane
