// corvanet-server: the game server the client talks to. Reads its settings, opens its database and serves
// until it is told to stop (SIGINT, SIGTERM); `admin ...` runs an operator's command instead.
#include "server/admin/admin_commands.h"
#include "server/net/server_loop.h"
#include "server/server_core.h"
#include "server/server_log.h"
#include "server/server_settings.h"
#include "server/storage/sqlite_storage.h"

#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace corvane::server;

// The usage text is assembled from fixed lines plus the settings and admin help. It is printed to
// stdout for --help and to stderr after a usage error.
void PrintUsage(std::ostream& out) {
    out << "usage: corvanet-server [--config FILE] [--SETTING VALUE ...]\n"
           "       corvanet-server admin [--config FILE] [--data DIR] COMMAND ...\n"
           "       corvanet-server --help | --version\n"
           "\n"
           "Serves Corvane games over TCP: accounts, the lobby, and the authoritative copy of every game.\n"
           "Settings come from the configuration file (SETTING = VALUE lines) and the command line:\n";
    PrintSettings(out);
    out << "\n";
    PrintAdminUsage(out);
    out << "\nThe server logs one event a line on standard error and stops cleanly on SIGINT or SIGTERM.\n";
}

// Exit status 2 marks a usage error, set apart from 1 for a failure while serving.
int UsageError(const std::string& message) {
    std::cerr << "corvanet-server: " << message << "\n";
    PrintUsage(std::cerr);
    return 2;
}

// The order matters here. The directories must exist before the database is opened in them, and
// the core must exist before the loop that borrows it. All of these live on this frame until
// io.run returns.
int Serve(const ServerSettings& settings) {
    std::filesystem::create_directories(settings.dataDir);
    std::filesystem::create_directories(settings.MapsDir());
    SqliteStorage storage(settings.DatabasePath(), settings.durability);
    corvane::SystemClock clock;
    ServerCore core(settings, storage, clock);
    // The concurrency hint of 1 matches running the whole server on this one thread.
    asio::io_context io(1);
    ServerLoop loop(io, core);
    // Start binds before anything is logged, so a bind failure throws out of Serve and main
    // returns 1.
    const std::uint16_t port = loop.Start();
    asio::signal_set signals(io, SIGINT, SIGTERM);
    // The handler runs on the io thread. A non-zero code, such as a cancelled wait, does nothing.
    // Stop lets io.run return once the connections have ended.
    signals.async_wait([&](const asio::error_code& ec, int) {
        if (!ec) {
            LogEvent("stopping");
            loop.Stop();
        }
    });
    LogEvent("listening", "address=" + settings.listenHost + ":" + std::to_string(port) +
                              " data=" + LogValue(settings.dataDir) +
                              " battlefields=" + std::to_string(core.battlefields.All().size()));
    // Blocks until no work is left, which after Stop means every coroutine has finished.
    io.run();
    LogEvent("stopped");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ServerSettings settings;
    std::vector<std::string> admin;
    bool isAdmin = false;
    try {
        // The configuration file first, so the command line wins over it.
        for (std::size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "--config")
                ReadSettingsFile(settings, args[i + 1]);
        // This second pass applies each "--NAME VALUE" pair over the file's values and collects
        // the admin words.
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            // After "admin", bare words form the command and its arguments, while "--" options are
            // still settings. Example: "admin --config F cmd x" yields admin = {cmd, x}.
            if (isAdmin && !arg.starts_with("--")) {
                admin.push_back(arg);
                continue;
            }
            if (arg == "--help") {
                PrintUsage(std::cout);
                return 0;
            }
            if (arg == "--version") {
                std::cout << "corvanet-server " << CORVANE_VERSION << "\n";
                return 0;
            }
            // Only the first "admin" switches the mode; a later one is already taken as a command
            // word by the check above.
            if (arg == "admin" && !isAdmin) {
                isAdmin = true;
                continue;
            }
            if (!arg.starts_with("--"))
                return UsageError("unexpected argument '" + arg + "'");
            // Every option takes the next argument as its value, so an option given as the last
            // argument is an error.
            if (i + 1 == args.size())
                return UsageError(arg + " needs a value");
            const std::string value = args[++i];
            // The configuration file was read in the first pass; here only its value is stepped
            // over.
            if (arg == "--config")
                continue;
            try {
                ApplySetting(settings, arg.substr(2), value);
            } catch (const SettingsError& e) {
                const std::string what = e.what();
                // An unknown setting is reported by the option as typed. Any other message is
                // shown with "--" put in front of it.
                if (what.starts_with("unknown setting"))
                    return UsageError("unknown option '" + arg + "'");
                return UsageError("--" + what);
            }
        }
        // Directories are resolved only once every setting is in, and a SettingsError from here
        // reaches the outer catch.
        ResolveDirectories(settings, argv[0]);
    } catch (const SettingsError& e) {
        return UsageError(e.what());
    }
    // Admin mode never opens the listener.
    if (isAdmin)
        return RunAdmin(settings, admin, std::cout, std::cerr);
    try {
        // Any exception from serving, a bind failure included, ends the program with status 1.
        return Serve(settings);
    } catch (const std::exception& e) {
        std::cerr << "corvanet-server: " << e.what() << "\n";
        return 1;
    }
}
