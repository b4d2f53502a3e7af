// corvanet-server under load on loopback, all in one run: requests per second of "GETTIME" with 1, 64 and
// 1,024 connections against a plain asio line server of the same shape (target: at least half its rate);
// memory per idle connection with 10,000 open (target: all of them in under 300 MB); logins per second at
// the server's argon2id cost; applied game actions per second with each durability.
#include "game/testing/server_process.h"
#include "server/testing/scripted_client.h"

#include <asio/co_spawn.hpp>
#include <asio/connect.hpp>
#include <asio/detached.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read_until.hpp>
#include <asio/steady_timer.hpp>
#include <asio/streambuf.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/write.hpp>
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/resource.h>
#include <thread>

namespace {

using namespace corvane::server;
using asio::ip::tcp;
using corvane::test::ServerProcess;

// The process id and the bench name go into the directory name, so two runs at once, or two
// benches of one run, never share a server directory.
std::string BenchDir(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("corvanet-bench-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// The caller's options come first; the raised per-address and per-second limits follow, so 10,000
// loopback connections or a tight request loop are not throttled by the server's own limits.
std::unique_ptr<ServerProcess> StartBenchServer(const char* name, std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--max-connections-per-address", "30000", "--requests-per-second", "1000000"});
    return std::make_unique<ServerProcess>(SERVER, BenchDir(name), CORVANE_GAME_DIR, extra);
}

// Raises the soft limit on open files to the hard one, since one bench holds 10,000 sockets in
// this process; the results of getrlimit and setrlimit are not checked.
void RaiseFileLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Reads the resident size in kilobytes from the "VmRSS:" line of the process's status file, or -1
// when no such line is found.
long RssKilobytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == "VmRSS:") {
            in >> value;
            return value;
        }
        // Skips the rest of a line that is not the wanted key, so the next read starts at the next
        // key.
        in.ignore(1 << 20, '\n');
    }
    return -1;
}

// The same shape as the server's connections: one coroutine each, a line in, a line out.
class PlainLineServer {
public:
    // Port 0 lets the system pick a free port, read back by Port(); the acceptor is built from
    // io_, which is declared before it.
    PlainLineServer() : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {
        asio::co_spawn(io_, Accept(), asio::detached);
        thread_ = std::thread([this] { io_.run(); });
    }
    // Stopping first makes run() return, so the join cannot wait forever on the endless accept
    // loop.
    ~PlainLineServer() {
        io_.stop();
        thread_.join();
    }
    std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }

private:
    asio::io_context io_{1};
    tcp::acceptor acceptor_;
    std::thread thread_;
    asio::awaitable<void> Accept() {
        while (true) {
            tcp::socket s = co_await acceptor_.async_accept(asio::use_awaitable);
            asio::co_spawn(io_, Serve(std::move(s)), asio::detached);
        }
    }
    // A read or write error, including the client closing, throws out of the loop and ends the
    // coroutine, which closes the socket.
    static asio::awaitable<void> Serve(tcp::socket s) {
        static const std::string reply = "13.12.2026 14:05:09 UTC\r\n";
        asio::streambuf in;
        try {
            while (true) {
                const std::size_t n = co_await asio::async_read_until(s, in, '\n', asio::use_awaitable);
                // Consumes just the line up to and including its newline; any bytes after it stay
                // in the buffer for the next read.
                in.consume(n);
                co_await asio::async_write(s, asio::buffer(reply), asio::use_awaitable);
            }
        } catch (const std::exception&) {
        }
    }
};

// Requests answered per second by connections that each send "GETTIME" and wait for its line.
double RequestRate(std::uint16_t port, int connections, double seconds) {
    // One thread drives every client connection, so stop and answered need no locking.
    asio::io_context io(1);
    std::vector<tcp::socket> sockets;
    for (int i = 0; i < connections; ++i) {
        sockets.emplace_back(io);
        sockets.back().connect({asio::ip::make_address("127.0.0.1"), port});
        // Without no_delay, small request lines could wait for acknowledgements, and the round
        // trips would measure that delay instead of the server.
        sockets.back().set_option(tcp::no_delay(true));
    }
    bool stop = false;
    std::uint64_t answered = 0;
    for (auto& s : sockets)
        asio::co_spawn(
            io,
            [&s, &stop, &answered]() -> asio::awaitable<void> {
                static const std::string request = "GETTIME\r\n";
                asio::streambuf in;
                // Stop is checked only between round trips, so each connection finishes the
                // request it has in flight before its coroutine ends.
                while (!stop) {
                    co_await asio::async_write(s, asio::buffer(request), asio::use_awaitable);
                    const std::size_t n = co_await asio::async_read_until(s, in, '\n', asio::use_awaitable);
                    in.consume(n);
                    ++answered;
                }
            },
            asio::detached);
    const auto length = std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    asio::steady_timer timer(io, length);
    const auto start = std::chrono::steady_clock::now();
    timer.async_wait([&](auto) { stop = true; });
    // run_for returns once every coroutine has ended and the timer has fired; the 5 extra seconds
    // bound the wait when a reply never comes.
    io.run_for(length + std::chrono::seconds(5));
    // Elapsed runs to the end of the drain after stop, and replies during the drain are counted
    // too: 90,000 answers in 1.5 s give 60,000 per second.
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return static_cast<double>(answered) / elapsed;
}

void BM_ServerGetTimeAgainstPlainLineServer(benchmark::State& state) {
    RaiseFileLimit();
    const int connections = static_cast<int>(state.range(0));
    auto server = StartBenchServer("gettime");
    PlainLineServer plain;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        // Taken in turns, so both see the same machine.
        theirs = RequestRate(plain.Port(), connections, 1.5);
        ours = RequestRate(server->Port(), connections, 1.5);
    }
    state.counters["server_req_per_s"] = ours;
    state.counters["plain_req_per_s"] = theirs;
    // With 40,000 requests per second for the server and 60,000 for the plain one, the ratio is
    // about 0.67, which meets the target.
    state.counters["ratio"] = ours / theirs; // target >= 0.5
}
BENCHMARK(BM_ServerGetTimeAgainstPlainLineServer)
    ->Arg(1)
    ->Arg(64)
    ->Arg(1024)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_ServerIdleConnections(benchmark::State& state) {
    RaiseFileLimit();
    const int connections = static_cast<int>(state.range(0));
    auto server = StartBenchServer("idle");
    asio::io_context io(1);
    std::vector<tcp::socket> sockets;
    long before = 0, after = 0;
    for (auto _ : state) {
        // Taken before any bench connection is opened, so the difference covers only what those
        // connections cost the server.
        before = RssKilobytes(server->Pid());
        for (int i = 0; i < connections; ++i) {
            sockets.emplace_back(io);
            sockets.back().connect({asio::ip::make_address("127.0.0.1"), server->Port()});
        }
        // Every connection answered once, so each is really open and served.
        for (auto& s : sockets) {
            asio::write(s, asio::buffer(std::string("GETTIME\r\n")));
            asio::streambuf in;
            asio::read_until(s, in, '\n');
        }
        after = RssKilobytes(server->Pid());
    }
    state.counters["connections"] = connections;
    state.counters["server_rss_MB"] = static_cast<double>(after) / 1024; // target < 300
    // Growth in kilobytes times 1024 over the count: 50,000 KB more for 10,000 connections gives
    // 5,120 bytes each.
    state.counters["bytes_per_connection"] = static_cast<double>(after - before) * 1024 / connections;
}
BENCHMARK(BM_ServerIdleConnections)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ServerLogins(benchmark::State& state) {
    // The names run from 'a' to 'p', one letter per account.
    const int accounts = 16;
    auto server = StartBenchServer("logins", {"--password-cost", "interactive"});
    // Each account logs in once before the timed round, one connection at a time.
    for (int i = 0; i < accounts; ++i) {
        ScriptedClient c(server->Port(), 60);
        c.LogIn("Spieler" + std::string(1, static_cast<char>('a' + i)), "geheim");
    }
    double rate = 0;
    for (auto _ : state) {
        std::atomic<int> done{0};
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                // Thread t takes accounts t, t+4, t+8 and t+12, so four threads share the 16
                // logins evenly.
                for (int i = t; i < accounts; i += 4) {
                    ScriptedClient c(server->Port(), 60);
                    if (c.LogIn("Spieler" + std::string(1, static_cast<char>('a' + i)), "geheim") == "OK")
                        ++done;
                }
            });
        for (auto& t : threads)
            t.join();
        // For example, 16 logins in 2 seconds give 8 logins per second; a failed login is left out
        // of the count and marks the run as failed.
        rate = done / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (done != accounts)
            state.SkipWithError("a login failed");
    }
    state.counters["logins_per_s"] = rate;
}
BENCHMARK(BM_ServerLogins)->Iterations(1)->Unit(benchmark::kSecond);

// A player's own status sent again and again: checked, applied and journaled like any game action.
void BM_ServerGameActions(benchmark::State& state) {
    // Argument 1 runs the full durability, argument 0 the normal one, each in its own server
    // directory.
    const bool full = state.range(0) == 1;
    auto server = StartBenchServer(full ? "actions-full" : "actions-normal",
                                   {"--durability", full ? "full" : "normal", "--snapshot-every", "1000"});
    ScriptedClient anna(server->Port(), 60);
    anna.LogIn("Anna", "geheim");
    anna.Request("NEWGAME Abend,Borelia,6,2,1,None,18,0,0,0,0,0,0,0,0,0,29,35,43");
    anna.Request("GETGAME Abend");
    corvane::CCorvane95Doc doc;
    anna.ReadGame(doc);
    const auto& me = doc.PlayerAt(doc.localPlayer);
    // The status is the player's own current values, read back from the game, so each send changes
    // nothing yet is still handled as an action.
    const std::string status = "UPDSTAT " + me.Name() + "," + std::to_string(me.Status()) + "," +
                               std::to_string(me.DefaultTax()) + "," + std::to_string(me.UnitsLost()) + "," +
                               std::to_string(me.UnitsDestroyed());
    const int actions = 3000;
    double rate = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < actions; ++i)
            anna.Send(status);
        anna.Request("GETTIME"); // answered only after every action before it was applied and committed
        rate = actions / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The log is searched only after timing, so a refused action still marks the run as failed.
    if (server->Log().find("refused") != std::string::npos)
        state.SkipWithError("the server refused the action");
    state.counters["actions_per_s"] = rate;
}
BENCHMARK(BM_ServerGameActions)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
