/*
 * Keeps games in memory, built from each game's newest snapshot plus the journal entries after it,
 * and journals every change it applies so that a later load replays the same calls. Each public
 * call applies to the game first and then calls Journal, which also stores a snapshot every
 * snapshotEvery_ entries and at each turn start. Replay turns a stored entry back into the same
 * call.
 */
#include "server/games/game_host.h"

namespace corvane::server {

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}
std::string_view Text(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

GameHost::Loaded& GameHost::Load(std::int64_t gameId) {
    if (auto it = games_.find(gameId); it != games_.end()) {
        // Another process (an operator's command, a second server) may have moved the game on.
        if (storage_.LastJournalSeq(gameId) == it->second.lastSeq) {
            it->second.lastUse = ++uses_;
            return it->second;
        }
        games_.erase(it);
    }
    // Finds the smallest lastUse, which is the game used longest ago because uses_ only grows.
    // Capacity is at least 1, so the map is not empty at this point.
    if (games_.size() >= capacity_) {
        const auto oldest = std::min_element(games_.begin(), games_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        games_.erase(oldest);
    }
    auto [snapshot, seq] = storage_.LoadSnapshot(gameId);
    // sinceSnapshot counts the replayed entries, so the next snapshot comes snapshotEvery_ entries
    // after the stored one.
    Loaded loaded{AuthoritativeGame::Restore(snapshot, dataDir_), 0, seq, ++uses_};
    for (const JournalEntry& entry : storage_.JournalAfter(gameId, seq)) {
        Replay(*loaded.game, entry);
        ++loaded.sinceSnapshot;
        loaded.lastSeq = entry.seq;
    }
    // gameId is absent by now, so emplace inserts. The reference stays valid until Forget,
    // eviction or a stale reload erases the entry.
    return games_.emplace(gameId, std::move(loaded)).first->second;
}

AuthoritativeGame& GameHost::Game(std::int64_t gameId) {
    return *Load(gameId).game;
}

void GameHost::Replay(AuthoritativeGame& game, const JournalEntry& e) {
    const auto at = static_cast<std::uint32_t>(e.at);
    // Results are dropped. Only applied lines, records, kills and wins, and only joins that got a
    // slot, were journaled.
    switch (static_cast<JournalKind>(e.kind)) {
    case JournalKind::Join:
        game.Join(std::string(Text(e.payload)), at);
        break;
    // StreamFor changes the server's copy because it runs the player's turn start, so a fetch is
    // journaled and replayed like any other change.
    case JournalKind::Fetch:
        game.StreamFor(e.slot);
        break;
    case JournalKind::Line:
        game.ApplyLine(e.slot, Text(e.payload));
        break;
    case JournalKind::Record:
        game.ApplyRecord(e.slot, e.payload);
        break;
    case JournalKind::EndTurn:
        game.EndTurn(e.slot);
        break;
    case JournalKind::StartTurn:
        game.StartNextTurn(at);
        break;
    case JournalKind::Kill: {
        ApplyResult ignored;
        game.Kill(e.slot, Text(e.payload), ignored);
        break;
    }
    case JournalKind::Win:
        game.Win(e.slot);
        break;
    }
}

void GameHost::Journal(std::int64_t gameId, JournalKind kind, int slot, std::int64_t at,
                       std::vector<std::uint8_t> payload) {
    // The caller's transaction holds the write lock since it loaded the game: nobody came in between.
    Loaded& loaded = games_.at(gameId);
    // The entry's sequence is passed as 0. The one storage returns becomes lastSeq, which keeps
    // Load's staleness check in step.
    const std::int64_t seq =
        storage_.AppendJournal(gameId, {0, at, slot, static_cast<int>(kind), std::move(payload)});
    loaded.lastSeq = seq;
    // A snapshot now and then keeps the replay after a restart short.
    if (++loaded.sinceSnapshot >= snapshotEvery_ || kind == JournalKind::StartTurn) {
        // The snapshot is stored with this sequence, so Load replays only the entries after it.
        storage_.StoreSnapshot(gameId, loaded.game->Snapshot(), seq);
        loaded.sinceSnapshot = 0;
    }
}

int GameHost::Join(std::int64_t gameId, const std::string& alias, std::int64_t now) {
    // Replay passes only the alias, so the entry's slot is -1; a negative slot, a refused join, is
    // not journaled.
    const int slot = Game(gameId).Join(alias, static_cast<std::uint32_t>(now));
    if (slot >= 0)
        Journal(gameId, JournalKind::Join, -1, now, Bytes(alias));
    return slot;
}

std::vector<std::uint8_t> GameHost::Fetch(std::int64_t gameId, int slot, std::int64_t now) {
    auto stream = Game(gameId).StreamFor(slot);
    Journal(gameId, JournalKind::Fetch, slot, now, {});
    return stream;
}

ApplyResult GameHost::Line(std::int64_t gameId, int slot, std::string_view line, std::int64_t now) {
    ApplyResult r = Game(gameId).ApplyLine(slot, line);
    if (r.applied)
        Journal(gameId, JournalKind::Line, slot, now, Bytes(line));
    return r;
}

ApplyResult GameHost::Record(std::int64_t gameId, int slot, std::span<const std::uint8_t> record,
                             std::int64_t now) {
    ApplyResult r = Game(gameId).ApplyRecord(slot, record);
    if (r.applied)
        Journal(gameId, JournalKind::Record, slot, now, {record.begin(), record.end()});
    return r;
}

void GameHost::EndTurn(std::int64_t gameId, int slot, std::int64_t now) {
    Game(gameId).EndTurn(slot);
    Journal(gameId, JournalKind::EndTurn, slot, now, {});
}

void GameHost::StartTurn(std::int64_t gameId, std::int64_t now) {
    Game(gameId).StartNextTurn(static_cast<std::uint32_t>(now));
    Journal(gameId, JournalKind::StartTurn, -1, now, {});
}

std::vector<std::string> GameHost::Kill(std::int64_t gameId, int slot, std::string_view victim,
                                        std::int64_t now, ApplyResult& result) {
    auto lines = Game(gameId).Kill(slot, victim, result);
    if (result.applied)
        Journal(gameId, JournalKind::Kill, slot, now, Bytes(victim));
    return lines;
}

ApplyResult GameHost::Win(std::int64_t gameId, int slot, std::int64_t now) {
    ApplyResult r = Game(gameId).Win(slot);
    if (r.applied)
        Journal(gameId, JournalKind::Win, slot, now, {});
    return r;
}

} // namespace corvane::server
