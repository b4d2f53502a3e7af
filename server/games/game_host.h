// The games the server holds in memory, each backed by its snapshot and the journal of what was applied
// since. Every call that changes a game is journaled inside the caller's transaction, so a restart
// replays exactly what was committed and nothing else.
#pragma once

#include "server/game/authoritative_game.h"
#include "server/storage/storage.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane::server {

// What the journal records, in the order they happened.
enum class JournalKind : int {
    Join = 1,
    Fetch = 2,
    Line = 3,
    Record = 4,
    EndTurn = 5,
    StartTurn = 6,
    Kill = 7,
    Win = 8
};

class GameHost {
public:
    // At most `capacity` games stay in memory; the one used longest ago goes first (it is read back
    // exactly from its snapshot and journal when it is wanted again).
    GameHost(Storage& storage, std::string dataDir, int snapshotEvery, std::size_t capacity = 2000)
        : storage_(storage), dataDir_(std::move(dataDir)), snapshotEvery_(snapshotEvery),
          capacity_(std::max<std::size_t>(capacity, 1)) {}

    // The game of a row, loaded from its snapshot and journal on first use.
    AuthoritativeGame& Game(std::int64_t gameId);

    int Join(std::int64_t gameId, const std::string& alias, std::int64_t now);
    std::vector<std::uint8_t> Fetch(std::int64_t gameId, int slot, std::int64_t now);
    ApplyResult Line(std::int64_t gameId, int slot, std::string_view line, std::int64_t now);
    ApplyResult Record(std::int64_t gameId, int slot, std::span<const std::uint8_t> record, std::int64_t now);
    void EndTurn(std::int64_t gameId, int slot, std::int64_t now);
    void StartTurn(std::int64_t gameId, std::int64_t now);
    std::vector<std::string> Kill(std::int64_t gameId, int slot, std::string_view victim, std::int64_t now,
                                  ApplyResult& result);
    ApplyResult Win(std::int64_t gameId, int slot, std::int64_t now);

    // Runs f in one transaction of the storage. When it fails, the game's copy in memory may be ahead of
    // what was committed, so it is forgotten (and read back when wanted). gameId is read only then, so
    // a game the transaction itself creates can name its id as it goes.
    template <class F>
    auto Transaction(const std::int64_t& gameId, F&& f) {
        try {
            return InTransaction(storage_, std::forward<F>(f));
        } catch (...) {
            Forget(gameId);
            throw;
        }
    }
    void Forget(std::int64_t gameId) { games_.erase(gameId); }
    std::size_t LoadedCount() const { return games_.size(); }

private:
    struct Loaded {
        std::unique_ptr<AuthoritativeGame> game;
        int sinceSnapshot = 0;
        std::int64_t lastSeq = 0; // the newest journal entry this copy contains
        std::uint64_t lastUse = 0;
    };
    Storage& storage_;
    std::string dataDir_;
    int snapshotEvery_;
    std::size_t capacity_;
    std::uint64_t uses_ = 0;
    std::unordered_map<std::int64_t, Loaded> games_;

    Loaded& Load(std::int64_t gameId);
    void Journal(std::int64_t gameId, JournalKind kind, int slot, std::int64_t at,
                 std::vector<std::uint8_t> payload);
    static void Replay(AuthoritativeGame& game, const JournalEntry& entry);
};

} // namespace corvane::server
