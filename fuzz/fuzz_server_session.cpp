// Fuzz target for what a client can send corvanet-server: the bytes are cut into requests by the
// server's own reader (the send offset taken off after a greeting, records of every kind) and answered
// by a real session on an in-memory database. Nothing may crash, hang, or grow without bound.
#include "base/clock.h"
#include "server/net/request_reader.h"
#include "server/server_core.h"
#include "server/server_log.h"
#include "server/session/session.h"
#include "server/storage/sqlite_storage.h"

#include <asio/co_spawn.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane::server;
    static const ServerSettings settings = [] {
        SetLogQuiet(true);
        ServerSettings s;
        s.dataDir = "/nonexistent";
        s.gameDir = "/nonexistent";
        s.passwordCost = TestCost();
        s.hashThreads = 1;
        s.maxLineBytes = 512;
        s.maxBodyBytes = 1024;
        return s;
    }();
    SqliteStorage storage(":memory:");
    corvane::FixedClock clock(1800000000);
    ServerCore core(settings, storage, clock);
    Session session(core, "127.0.0.1", 1);
    RequestReader reader(settings.maxLineBytes);
    reader.Feed(std::span(data, size));
    asio::io_context io(1);
    std::string out;
    for (int handled = 0; handled < 200; ++handled) {
        auto request = reader.Next();
        if (!request)
            break;
        bool finished = false, keep = true;
        asio::co_spawn(io, session.Handle(std::move(*request), out), [&](std::exception_ptr e, bool open) {
            if (e)
                std::abort(); // Handle answers every failure itself
            keep = open;
            finished = true;
        });
        io.restart();
        while (!finished)
            io.run_one();
        if (auto offset = session.TakeNewOffset())
            reader.SetOffset(*offset);
        if (!keep)
            break;
        if (out.size() > (1u << 20))
            std::abort(); // no request of this size may produce a megabyte of answer
        out.clear();
    }
    return 0;
}
