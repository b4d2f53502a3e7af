// How the rules reach the game server. The client's connection, cvtool and tests implement this;
// the world library never touches a socket.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace corvane {

enum class ConnectionState : int { Closed = 0, Connected = 1, LoggedIn = 2, InGame = 3 };

class ServerLink {
public:
    virtual ~ServerLink() = default;
    virtual ConnectionState State() const = 0;
    // One command line, without its line ending.
    virtual void SendLine(const std::string& line) = 0;
    virtual void SendBytes(std::span<const std::uint8_t> bytes) = 0;
};

// A local game: never connected, sends nothing.
class OfflineLink final : public ServerLink {
public:
    ConnectionState State() const override { return ConnectionState::Closed; }
    void SendLine(const std::string&) override {}
    void SendBytes(std::span<const std::uint8_t>) override {}
};

} // namespace corvane
