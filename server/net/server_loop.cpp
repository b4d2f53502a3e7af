/*
 * Runs all networking as coroutines on the io_context. Start binds the socket and spawns the
 * accept, sweep and schedule loops, and Accept spawns one Serve per socket. Serve registers its
 * connection, feeds bytes to a RequestReader and passes each request to its Session in turn. It
 * writes each reply before cutting out the next request. Stop sets stopping_, cancels both timers
 * and closes every socket, so each loop ends and io.run can return.
 */
#include "server/net/server_loop.h"

#include "server/net/request_reader.h"
#include "server/server_log.h"
#include "server/session/session.h"

#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <asio/redirect_error.hpp>
#include <asio/steady_timer.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/write.hpp>

#include <array>

namespace corvane::server {

using asio::ip::tcp;

ServerLoop::ServerLoop(asio::io_context& io, ServerCore& core)
    : io_(io), core_(core), acceptor_(io), sweepTimer_(io), scheduleTimer_(io) {}

std::uint16_t ServerLoop::Start() {
    const auto address = asio::ip::make_address(core_.settings.listenHost);
    const tcp::endpoint endpoint(address, core_.settings.listenPort);
    acceptor_.open(endpoint.protocol());
    // reuse_address lets a restarted server bind the port while old connections still linger in
    // TIME_WAIT.
    acceptor_.set_option(tcp::acceptor::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(asio::socket_base::max_listen_connections);
    // The coroutines begin only once io.run runs, after the port has been returned.
    asio::co_spawn(io_, Accept(), asio::detached);
    asio::co_spawn(io_, Sweep(), asio::detached);
    asio::co_spawn(io_, Schedule(), asio::detached);
    return acceptor_.local_endpoint().port();
}

void ServerLoop::Stop() {
    stopping_ = true;
    asio::error_code ignored;
    acceptor_.close(ignored);
    sweepTimer_.cancel();
    scheduleTimer_.cancel();
    registry_.CloseAll();
}

asio::awaitable<void> ServerLoop::Accept() {
    while (!stopping_) {
        asio::error_code ec;
        tcp::socket socket = co_await acceptor_.async_accept(asio::redirect_error(asio::use_awaitable, ec));
        if (ec) {
            // operation_aborted is what a pending accept gets when Stop closes the acceptor.
            if (stopping_ || ec == asio::error::operation_aborted)
                co_return;
            // Out of file descriptors and the like: wait a moment instead of spinning.
            LogEvent("accept-failed", "error=" + LogValue(ec.message()));
            asio::steady_timer pause(io_, std::chrono::milliseconds(100));
            co_await pause.async_wait(asio::use_awaitable);
            continue;
        }
        asio::co_spawn(io_, Serve(std::move(socket)), asio::detached);
    }
}

asio::awaitable<void> ServerLoop::Serve(tcp::socket socket) {
    asio::error_code ec;
    const auto peer = socket.remote_endpoint(ec);
    if (ec)
        co_return;
    const std::string address = peer.address().to_string();
    const ServerSettings& s = core_.settings;
    // A refused client gets a single non-blocking write, so this coroutine never waits on it.
    if (!registry_.Admit(address, s.maxConnections, s.maxConnectionsPerAddress)) {
        static const std::string full = "Der Server ist voll. Bitte versuchen Sie es später noch einmal.\r\n";
        socket.non_blocking(true, ec);
        socket.write_some(asio::buffer(full), ec);
        LogEvent("refused-connection", "addr=" + address);
        co_return;
    }
    const std::uint64_t number = nextNumber_++;
    ConnectionTimes times{std::chrono::steady_clock::now(), {}, false};
    // The registry points into this coroutine's frame. Each break out of the read loop leads to
    // Remove below, before the frame goes away.
    registry_.Add(number, address, &socket, &times);
    socket.set_option(tcp::no_delay(true), ec);
    {
        // The session lives in this inner scope, so it is destroyed before the connection leaves
        // the registry.
        Session session(core_, address, number);
        // kick lets the session close its own socket; it is cleared before the session and socket
        // go.
        session.kick = [&socket] {
            asio::error_code ignored;
            socket.shutdown(tcp::socket::shutdown_both, ignored);
            socket.close(ignored);
        };
        RequestReader reader(s.maxLineBytes);
        std::array<std::uint8_t, 1024> buffer;
        std::string out;
        bool open = true;
        bool partial = false; // a request has begun to arrive since busySince
        while (open) {
            const std::size_t n = co_await socket.async_read_some(
                asio::buffer(buffer), asio::redirect_error(asio::use_awaitable, ec));
            if (ec)
                break;
            reader.Feed(std::span(buffer.data(), n));
            // Every complete request already buffered is handled before the next read, strictly
            // one at a time.
            while (open) {
                auto request = reader.Next();
                if (!request)
                    break;
                times.lastRequest = std::chrono::steady_clock::now();
                partial = false;
                // While a request is handled and its reply is written, the busy deadline applies
                // instead of the idle one.
                times.busy = true;
                times.busySince = times.lastRequest;
                out.clear();
                open = co_await session.Handle(std::move(*request), out);
                // The new offset takes effect before the next request is cut out, so bytes that
                // followed the greeting in the same read are unscrambled too.
                if (auto offset = session.TakeNewOffset())
                    reader.SetOffset(*offset);
                if (!out.empty()) {
                    co_await asio::async_write(socket, asio::buffer(out),
                                               asio::redirect_error(asio::use_awaitable, ec));
                    if (ec)
                        open = false;
                }
                // A long reply (a whole game) should not keep its memory while the player thinks.
                if (out.capacity() > 65536)
                    std::string().swap(out);
            }
            // An overlong line closes the connection without a reply.
            if (reader.Overlong()) {
                session.kick = nullptr;
                LogEvent("line-too-long", "conn=" + std::to_string(number) + " addr=" + address);
                break;
            }
            // A slow sender's clock starts with the first byte of a request, not with each trickle.
            if (reader.Partial() && !partial) {
                partial = true;
                times.busySince = std::chrono::steady_clock::now();
            }
            // Once no request is partial, busy goes false and the idle deadline runs from
            // lastRequest.
            partial = reader.Partial();
            times.busy = partial;
        }
        session.kick = nullptr;
    }
    registry_.Remove(number, address);
    socket.close(ec);
}

asio::awaitable<void> ServerLoop::Sweep() {
    while (!stopping_) {
        // Sweeping once a second enforces the deadlines to within about a second.
        sweepTimer_.expires_after(std::chrono::seconds(1));
        // A cancel from Stop lands in ignoredError_, and the loop condition then ends the loop.
        co_await sweepTimer_.async_wait(asio::redirect_error(asio::use_awaitable, ignoredError_));
        if (const int closed = registry_.Sweep(core_.settings.idleTimeout, core_.settings.lineTimeout))
            LogEvent("connections-timed-out", "count=" + std::to_string(closed));
    }
}

asio::awaitable<void> ServerLoop::Schedule() {
    while (!stopping_) {
        // Due turns are started before the first wait, so one run happens as soon as the loop
        // starts.
        core_.StartDueTurns();
        scheduleTimer_.expires_after(std::chrono::seconds(core_.settings.schedulerSeconds));
        co_await scheduleTimer_.async_wait(asio::redirect_error(asio::use_awaitable, ignoredError_));
    }
}

} // namespace corvane::server
