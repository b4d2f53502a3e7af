/*
 * Turns configuration text into ServerSettings: a static table of named entries, each with its
 * help text and a parser, serves both KEY = VALUE lines from a file and single command-line
 * settings. ApplySetting finds an entry by exact name and runs its parser, which either writes a
 * checked value or throws SettingsError. ReadSettingsFile strips comments and blanks, splits each
 * line at its first '=' and puts the file and line number in front of any error.
 * ResolveDirectories then fills whichever directories are still empty, and PrintSettings lists the
 * same table for --help.
 */
#include "server/server_settings.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace corvane::server {

namespace {

// The whole text must be a base-ten number within [min, max]. from_chars takes no leading blanks
// or '+', and a partly read text such as "12x" fails the end check. For example "100" for max-line
// (256 to 1048576) throws "max-line needs a number from 256 to 1048576".
long long Number(const std::string& name, const std::string& value, long long min, long long max) {
    long long n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc{} || end != value.data() + value.size() || n < min || n > max)
        throw SettingsError(name + " needs a number from " + std::to_string(min) + " to " +
                            std::to_string(max));
    return n;
}

// One setting: its name as written in the file and after "--", its --help text, and a parser that
// gets the settings, the name (for error texts) and the raw value.
struct Entry {
    const char* name;
    const char* help;
    // Writes the parsed value into the settings or throws SettingsError; it must leave no other
    // kind of exception for callers.
    std::function<void(ServerSettings&, const std::string&, const std::string&)> apply;
};

// A number setting: its field, of the settings or of their login throttle, takes the value when it lies
// in range.
template <class T>
Entry NumberEntry(const char* name, const char* help, long long min, long long max,
                  T ServerSettings::*field) {
    // min, max and the member pointer are captured by value, so the entry outlives this call.
    return {name, help, [=](ServerSettings& s, const std::string& n, const std::string& v) {
                s.*field = static_cast<T>(Number(n, v, min, max));
            }};
}
// The same for throttle fields, which live in s.throttle rather than directly in ServerSettings.
template <class T>
Entry NumberEntry(const char* name, const char* help, long long min, long long max,
                  T ThrottleSettings::*field) {
    return {name, help, [=](ServerSettings& s, const std::string& n, const std::string& v) {
                s.throttle.*field = static_cast<T>(Number(n, v, min, max));
            }};
}

// Built once, on first use, and shared. Its order is the order --help prints, and names are looked
// up by a linear search, so every name must be unique.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"listen", "HOST:PORT to accept clients on (default 127.0.0.1:22220; port 0: any free one)",
         [](ServerSettings& s, const std::string& n, const std::string& v) {
             // The last colon splits host from port, so an IPv6 host keeps its colons:
             // "[::1]:22220" gives host "::1" and port 22220. A leading colon (empty host) or no
             // colon at all is refused.
             const auto colon = v.rfind(':');
             if (colon == std::string::npos || colon == 0)
                 throw SettingsError(n + " needs HOST:PORT with a port from 1 to 65535");
             std::string host = v.substr(0, colon);
             if (host.size() > 2 && host.front() == '[' && host.back() == ']')
                 host = host.substr(1, host.size() - 2);
             // The port's own range error is replaced by one that names the whole HOST:PORT form.
             try {
                 s.listenPort = static_cast<std::uint16_t>(Number(n, v.substr(colon + 1), 0, 65535));
             } catch (const SettingsError&) {
                 throw SettingsError(n + " needs HOST:PORT with a port from 1 to 65535 (0: any free port)");
             }
             // The host is stored only after the port has parsed, so a bad value leaves both
             // fields unchanged.
             s.listenHost = host;
         }},
        {"data", "directory of the database and the operator's maps (default $XDG_STATE_HOME/corvanet)",
         [](ServerSettings& s, const std::string&, const std::string& v) { s.dataDir = v; }},
        {"game-dir",
         "directory of the shipped battlefields and name files (default beside the program, else where the "
         "packages put them)",
         [](ServerSettings& s, const std::string&, const std::string& v) { s.gameDir = v; }},
        {"client-version",
         "the version text a client's greeting must carry (default \"Corvane Version 1.81i\")",
         [](ServerSettings& s, const std::string&, const std::string& v) { s.clientVersion = v; }},
        NumberEntry("max-line", "longest request line in bytes (default 4096)", 256, 1 << 20,
                    &ServerSettings::maxLineBytes),
        NumberEntry("max-body", "longest mail body in bytes (default 16384)", 256, 1 << 24,
                    &ServerSettings::maxBodyBytes),
        NumberEntry("requests-per-second",
                    "game commands and records a connection may send per second (default 400)", 1, 1000000,
                    &ServerSettings::requestsPerSecond),
        NumberEntry("line-timeout",
                    "seconds a started request may take to arrive before the sender is dropped (default 30)",
                    1, 86400, &ServerSettings::lineTimeout),
        NumberEntry("idle-timeout", "seconds without a request before a connection is closed (default 1800)",
                    1, 7 * 86400, &ServerSettings::idleTimeout),
        NumberEntry("max-connections", "connections open at once (default 20000)", 1, 10000000,
                    &ServerSettings::maxConnections),
        NumberEntry("max-connections-per-address", "connections open at once from one address (default 32)",
                    1, 10000000, &ServerSettings::maxConnectionsPerAddress),
        NumberEntry("hash-threads", "threads that hash passwords (default 2)", 1, 256,
                    &ServerSettings::hashThreads),
        {"password-cost", "argon2id cost: interactive (default) or OPS,MEGABYTES",
         [](ServerSettings& s, const std::string& n, const std::string& v) {
             if (v == "interactive") {
                 s.passwordCost = InteractiveCost();
                 return;
             }
             if (v == "minimal") { // tests only
                 s.passwordCost = TestCost();
                 return;
             }
             // "OPS,MEGABYTES", e.g. "4,64": 4 operations and 64 << 20 = 67108864 bytes. Each half
             // has its own range, and its error names "operations" or "megabytes".
             const auto comma = v.find(',');
             if (comma == std::string::npos)
                 throw SettingsError(n + " needs interactive or OPS,MEGABYTES");
             s.passwordCost.operations =
                 static_cast<unsigned long long>(Number(n + " operations", v.substr(0, comma), 1, 100));
             s.passwordCost.memoryBytes =
                 static_cast<std::size_t>(Number(n + " megabytes", v.substr(comma + 1), 1, 4096)) << 20;
         }},
        {"durability", "normal (default: commits survive the server being killed) or full (also a power cut)",
         [](ServerSettings& s, const std::string& n, const std::string& v) {
             if (v == "normal")
                 s.durability = Durability::Normal;
             else if (v == "full")
                 s.durability = Durability::Full;
             else
                 throw SettingsError(n + " needs normal or full");
         }},
        NumberEntry("login-failures", "failed logins per account or address before it must wait (default 5)",
                    1, 1000, &ThrottleSettings::failuresAllowed),
        NumberEntry("login-lock",
                    "seconds an account or address waits after too many failed logins (default 300)", 1,
                    86400, &ThrottleSettings::lockSeconds),
        NumberEntry("snapshot-every", "journal entries between two snapshots of a game (default 256)", 1,
                    1000000, &ServerSettings::snapshotEvery),
        NumberEntry("max-games-per-account", "unfinished games one account may create (default 20)", 1,
                    100000, &ServerSettings::maxGamesPerAccount),
        NumberEntry("games-in-memory",
                    "games kept loaded at once; the one used longest ago goes first (default 2000)", 1,
                    10000000, &ServerSettings::gamesInMemory),
        {"integrity-key",
         "64 hexadecimal digits the clients share for the integrity exchange (default: the shipped key)",
         [](ServerSettings& s, const std::string& n, const std::string& v) {
             // ParseIntegrityKey reports a malformed key with std::invalid_argument; here that
             // becomes a SettingsError, so callers need to catch only one type.
             try {
                 s.integrityKey = ParseIntegrityKey(v);
             } catch (const std::invalid_argument&) {
                 throw SettingsError(n + " needs 64 hexadecimal digits");
             }
         }},
        NumberEntry("scheduler-seconds", "how often due turns are looked for, in seconds (default 5)", 1,
                    3600, &ServerSettings::schedulerSeconds),
    };
    return entries;
}

// Removes spaces, tabs and CR from both ends; the CR lets files with CRLF line ends be read. An
// all-blank line gives "", and the end search then cannot fail.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

} // namespace

// Names must match exactly, with no case folding or leading dashes, so the command line has to
// strip "--" before calling.
void ApplySetting(ServerSettings& settings, const std::string& name, const std::string& value) {
    for (const Entry& e : Entries())
        if (name == e.name) {
            e.apply(settings, name, value);
            return;
        }
    throw SettingsError("unknown setting '" + name + "'");
}

// Settings apply in file order, so a key given twice keeps its last value. A bad line stops
// reading at once, with the lines before it already applied.
void ReadSettingsFile(ServerSettings& settings, const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw SettingsError("cannot read the configuration file " + path);
    std::string line;
    // Counts every line, blank and comment lines included, so error numbers match what an editor
    // shows.
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Everything from the first '#' on is a comment, so a value cannot contain '#'; with no
        // '#', find gives npos and the whole line is kept.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        // Only the first '=' splits the line, so a value may itself contain '='.
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            throw SettingsError(path + ":" + std::to_string(number) + ": expected KEY = VALUE");
        try {
            ApplySetting(settings, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
        } catch (const SettingsError& e) {
            // Adds the location, e.g. "server.conf:7: max-line needs a number from 256 to
            // 1048576".
            throw SettingsError(path + ":" + std::to_string(number) + ": " + e.what());
        }
    }
}

void ResolveDirectories(ServerSettings& settings, const std::string& programPath) {
    namespace fs = std::filesystem;
    // An environment variable that is set but empty counts as unset. Without either variable the
    // server has nowhere to keep its database, so this throws.
    if (settings.dataDir.empty()) {
        const char* state = std::getenv("XDG_STATE_HOME");
        const char* home = std::getenv("HOME");
        if (state && *state)
            settings.dataDir = std::string(state) + "/corvanet";
        else if (home && *home)
            settings.dataDir = std::string(home) + "/.local/state/corvanet";
        else
            throw SettingsError("no data directory: give --data DIR");
    }
    if (settings.gameDir.empty()) {
        std::error_code ec;
        // canonical resolves symlinks so the directory is the real program's. If it fails, for
        // instance with a bare name found through PATH, the working directory is used.
        const fs::path self = fs::canonical(programPath, ec);
        settings.gameDir = ec ? std::string(".") : self.parent_path().string();
        // An installed server finds the data where the packages put it: its own package's copy under its
        // prefix (sbin/../share/corvanet-server), else the game's.
        const fs::path candidates[] = {fs::path(settings.gameDir),
                                       fs::path(settings.gameDir).parent_path() / "share/corvanet-server",
                                       "/usr/share/corvanet-server", "/usr/share/games/corvane"};
        // The first candidate holding UnitNames.txt wins. For /usr/sbin/corvanet-server the second
        // candidate is /usr/share/corvanet-server. If none matches, gameDir stays the program's
        // directory.
        for (const fs::path& candidate : candidates)
            if (fs::exists(candidate / "UnitNames.txt")) {
                settings.gameDir = candidate.string();
                break;
            }
    }
}

// The flag column is padded to 34 characters. Longer flags such as "
// --max-connections-per-address VALUE " (38) are left as they are, so their help follows after a
// single space.
void PrintSettings(std::ostream& out) {
    for (const Entry& e : Entries()) {
        std::string flag = std::string("  --") + e.name + " VALUE ";
        if (flag.size() < 34)
            flag.resize(34, ' ');
        out << flag << e.help << "\n";
    }
}

} // namespace corvane::server
