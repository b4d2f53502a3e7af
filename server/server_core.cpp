/*
 * Holds the server-wide services built from the settings, and maps each account to its live
 * session. Turns start through StartDueTurns, which asks storage for the due games and starts each
 * one through StartTurn inside that game's transaction. UpdateSchedule sets the first due time
 * once enough players have joined.
 */
#include "server/server_core.h"

#include "server/game/turn_schedule.h"
#include "server/server_log.h"

namespace corvane::server {

ServerCore::ServerCore(const ServerSettings& s, Storage& st, Clock& c)
    : settings(s), storage(st), clock(c),
      games(st, s.gameDir, s.snapshotEvery, static_cast<std::size_t>(s.gamesInMemory)),
      battlefields({s.MapsDir(), s.gameDir}), throttle(s.throttle),
      hashPool(static_cast<std::size_t>(s.hashThreads)) {}

ServerCore::~ServerCore() {
    // Waits for the hashing threads to finish before the core's members are destroyed.
    hashPool.join();
}

Session* ServerCore::OnlineSession(std::int64_t accountId) const {
    const auto it = online_.find(accountId);
    return it == online_.end() ? nullptr : it->second;
}

void ServerCore::SetOnline(std::int64_t accountId, Session* session) {
    online_[accountId] = session;
}

void ServerCore::SetOffline(std::int64_t accountId, const Session* session) {
    const auto it = online_.find(accountId);
    // Only the session that is registered may remove the entry, so a replaced session cannot
    // remove its successor.
    if (it != online_.end() && it->second == session)
        online_.erase(it);
}

void ServerCore::UpdateSchedule(GameRow& game, const NewGameOptions& options) {
    // A nextDue of 0 means the clock has not started; once it is set, a later join does not reset
    // it.
    if (game.nextDue == 0 && game.players >= options.minPlayers && !game.finished) {
        game.turnStarted = Now();
        game.nextDue = NextTurnDue(options, game.turnStarted);
    }
}

void ServerCore::StartTurn(std::int64_t gameId) {
    try {
        // Reading the row, advancing the game and writing the row happen in one transaction,
        // keeping the stored row in step with the game in memory.
        games.Transaction(gameId, [&] {
            auto game = storage.GameById(gameId);
            if (!game || game->finished)
                return;
            const auto options = DecodeOptions(game->options);
            const std::int64_t now = Now();
            games.StartTurn(gameId, now);
            AuthoritativeGame& g = games.Game(gameId);
            game->turnNumber = g.Doc().turnNumber;
            game->turnStarted = now;
            // An operator may start a turn of a game still waiting for players; its clock still waits.
            game->nextDue = game->players >= options.minPlayers ? NextTurnDue(options, now) : 0;
            game->finished = g.Finished();
            storage.UpdateGame(*game);
            LogEvent("turn-started",
                     "game=" + LogValue(game->name) + " turn=" + std::to_string(game->turnNumber));
        });
    } catch (const std::exception& e) {
        // The failure is logged and stays with this game, so the scheduler can go on with the
        // others.
        LogEvent("turn-start-failed", "game=" + std::to_string(gameId) + " error=" + LogValue(e.what()));
    }
}

void ServerCore::StartDueTurns() {
    std::vector<GameRow> due;
    try {
        due = storage.GamesDue(Now());
    } catch (const std::exception& e) {
        LogEvent("scheduler-failed", "error=" + LogValue(e.what()));
        return;
    }
    // Each game gets its own StartTurn call, which catches its own errors, so one failure does not
    // stop the rest.
    for (const GameRow& g : due)
        StartTurn(g.id);
}

} // namespace corvane::server
