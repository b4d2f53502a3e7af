// Every setting of corvanet-server with its default: read from a configuration file (KEY = VALUE lines)
// and from the command line (--KEY VALUE), the command line winning.
#pragma once

#include "protocol/integrity.h"
#include "server/accounts/login_throttle.h"
#include "server/accounts/password_hash.h"
#include "server/storage/sqlite_storage.h"

#include <chrono>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::server {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ServerSettings {
    std::string listenHost = "127.0.0.1";
    std::uint16_t listenPort = 22220;
    std::string dataDir; // empty: $XDG_STATE_HOME/corvanet (or ~/.local/state)
    std::string gameDir; // shipped battlefields and name files; empty: beside the program
    std::string clientVersion = "Corvane Version 1.81i"; // what "HELLO" must carry
    std::size_t maxLineBytes = 4096;
    std::size_t maxBodyBytes = 16384;
    int requestsPerSecond = 400; // game commands and records, a short burst may go above
    std::chrono::seconds lineTimeout{30};
    std::chrono::seconds idleTimeout{1800};
    int maxConnections = 20000;
    int maxConnectionsPerAddress = 32;
    int hashThreads = 2;
    PasswordCost passwordCost = InteractiveCost();
    Durability durability = Durability::Normal;
    ThrottleSettings throttle;
    int snapshotEvery = 256;
    int maxGamesPerAccount = 20; // unfinished games one account may have created
    int gamesInMemory = 2000;    // games kept loaded; the one used longest ago goes first
    IntegrityKey integrityKey = ParseIntegrityKey(kDefaultIntegrityKeyHex);
    int schedulerSeconds = 5; // how often due turns are looked for

    std::string DatabasePath() const { return dataDir + "/corvanet.db"; }
    std::string MapsDir() const { return dataDir + "/maps"; }
};

// Applies one setting by its name (the names --help lists); throws SettingsError for an unknown name or a
// value out of range.
void ApplySetting(ServerSettings& settings, const std::string& name, const std::string& value);
// Reads KEY = VALUE lines; '#' starts a comment.
void ReadSettingsFile(ServerSettings& settings, const std::string& path);
// Fills what is left empty: the data directory and the game directory.
void ResolveDirectories(ServerSettings& settings, const std::string& programPath);
// One line per setting with its default, for --help.
void PrintSettings(std::ostream& out);

} // namespace corvane::server
