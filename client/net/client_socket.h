// The client's one connection to the game server: plain lines until the greeting, then every byte sent
// with the greeting's offset; replies read line by line with the retry rule, or byte by byte for a
// download. No Qt: the windows, cvtool and the tests use it alike. A failure raises ConnectionLost.
#pragma once

#include "game/play/play_session.h"
#include "game/play/server_link.h"
#include "protocol/integrity.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

namespace corvane {

// The connection broke while talking to the server ("Send" or "Read" and the socket's error number).
class ConnectionLost : public std::runtime_error {
public:
    static constexpr int kStringId = 61256;
    ConnectionLost(std::string what, int number)
        : std::runtime_error("connection lost (" + what + " error " + std::to_string(number) + ")"),
          operation(std::move(what)), error(number) {}
    std::string operation;
    int error;
};

// Splits a "host:port" setting at the first ':'; the port is the leading digits after it (none: 0).
struct ServerAddress {
    std::string host;
    int port = 0;
};
ServerAddress SplitServerAddress(const std::string& setting);

class CClientSocket final : public ServerLink, public ReplySource {
public:
    CClientSocket();
    ~CClientSocket() override;
    CClientSocket(const CClientSocket&) = delete;
    CClientSocket& operator=(const CClientSocket&) = delete;

    // Resolves and connects; 0 and state 1 on success, else the socket's error number and state 0.
    int Connect(const std::string& host, int port);
    ConnectionState State() const override { return state_; }
    void SetState(ConnectionState state) { state_ = state; }

    // From the greeting on, every byte goes out offset (the greeting itself is the last plain line).
    void StartScrambling(std::uint8_t greetingNumber);
    void SendLine(const std::string& line) override; // adds CR LF
    void SendBytes(std::span<const std::uint8_t> bytes) override;
    // One reply line without its line end; a line ends at LF, or at CR with the byte after it. When the
    // stream has ended the read is tried again after pauses of 500, 500, 500, 1000 and 1000 ms; after
    // the sixth failure the connection is dropped and ConnectionLost raised.
    std::string ReadLine() override;
    std::uint8_t ReadByte();
    // "SENDSYNC", the server's "SYNC" challenge (lines before it are passed over), the keyed answer.
    void IntegrityExchange(const IntegrityKey& key);

    void Close();      // state 0, then the socket closes
    void Disconnect(); // unsent bytes are dropped, then Close

    // How the retries wait; the windows keep painting, tests do not wait at all.
    std::function<void(std::chrono::milliseconds)> pause;
    // Called again and again while a read waits for the server (every 50 ms or so), so the windows of
    // whoever waits keep painting. Nothing is sent or read from inside it.
    std::function<void()> idle;
    // Told first when the connection breaks, before it is dropped and ConnectionLost raised: what broke
    // ("Send" or "Read"), the error number and the state the connection was in.
    std::function<void(const std::string& operation, int error, ConnectionState before)> lost;
    // A reply that does not come within this time counts as a failed read (so a silent server never
    // blocks for ever).
    std::chrono::milliseconds readTimeout{60000};

private:
    asio::io_context io_;
    asio::ip::tcp::socket socket_;
    ConnectionState state_ = ConnectionState::Closed;
    bool scrambling_ = false;
    std::uint8_t sendOffset_ = 0;
    std::array<std::uint8_t, 4096> readBuffer_{};
    std::size_t readPos_ = 0, readEnd_ = 0;
    std::array<std::uint8_t, 4096> sendBuffer_{};
    bool Fill();         // false when nothing could be read
    bool WaitReadable(); // false when the read timeout passed first
    [[noreturn]] void Lost(const char* operation, int error);
};

} // namespace corvane
