// The server's network side on one thread: the listener, one coroutine per connection reading requests
// strictly one after the other, the sweeper of slow and idle connections, and the turn scheduler.
#pragma once

#include "server/net/connection_registry.h"
#include "server/server_core.h"

#include <asio/awaitable.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include <cstdint>

namespace corvane::server {

class ServerLoop {
public:
    ServerLoop(asio::io_context& io, ServerCore& core);
    // Binds the listening socket (throws std::system_error when it cannot) and starts everything;
    // returns the port (useful with port 0).
    std::uint16_t Start();
    // Stops accepting, closes every connection; io.run() then returns once they have wound down.
    void Stop();
    std::size_t Connections() const { return registry_.Count(); }

private:
    asio::io_context& io_;
    ServerCore& core_;
    asio::ip::tcp::acceptor acceptor_;
    ConnectionRegistry registry_;
    std::uint64_t nextNumber_ = 1;
    bool stopping_ = false;
    asio::error_code ignoredError_;
    asio::steady_timer sweepTimer_;
    asio::steady_timer scheduleTimer_;

    asio::awaitable<void> Accept();
    asio::awaitable<void> Serve(asio::ip::tcp::socket socket);
    asio::awaitable<void> Sweep();
    asio::awaitable<void> Schedule();
};

} // namespace corvane::server
