// What all connections of one server process share: the settings, the storage, the games in memory,
// the battlefields, the login throttle, the threads that hash passwords, and who is online where.
#pragma once

#include "base/clock.h"
#include "server/accounts/login_throttle.h"
#include "server/games/game_host.h"
#include "server/lobby/battlefields.h"
#include "server/server_settings.h"
#include "server/storage/storage.h"

#include <asio/thread_pool.hpp>

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace corvane::server {

class Session;

class ServerCore {
public:
    ServerCore(const ServerSettings& settings, Storage& storage, Clock& clock);
    ~ServerCore();

    const ServerSettings& settings;
    Storage& storage;
    Clock& clock;
    GameHost games;
    BattlefieldCatalogue battlefields;
    LoginThrottle throttle;
    asio::thread_pool hashPool;

    std::int64_t Now() { return clock.Now(); }

    // The live session of an account, so a second login can close the first.
    Session* OnlineSession(std::int64_t accountId) const;
    void SetOnline(std::int64_t accountId, Session* session);
    void SetOffline(std::int64_t accountId, const Session* session);

    // Starts every turn that is due; run by the scheduler and after a quick game's last "NEXTTURN".
    void StartDueTurns();
    // Starts the next turn of one game now (scheduled or by an operator), in its own transaction.
    void StartTurn(std::int64_t gameId);
    // After the players changed: a game with enough players starts its turn clock.
    void UpdateSchedule(GameRow& game, const NewGameOptions& options);

private:
    std::unordered_map<std::int64_t, Session*> online_;
};

} // namespace corvane::server
