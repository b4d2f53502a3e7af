// What the server keeps: accounts, games with their members, each game's snapshot and the journal of
// what was applied since, bans and news. One small interface so that a second database fits beside
// the embedded one. Every call may throw StorageError.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace corvane::server {

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Account {
    std::int64_t id = 0;
    std::string alias;
    std::string passwordHash; // argon2id, never the password
    std::string realName, location, email, referral;
    std::uint32_t installA = 0, installB = 0; // the two numbers the client keeps per installation
    std::int64_t created = 0, lastLogin = 0;
    bool banned = false;
    std::string banReason;
};

struct GameRow {
    std::int64_t id = 0;
    std::string name; // as listed, " (Pwd!)" included
    std::string battlefield;
    std::string options;      // the encoded new-game options
    std::string passwordHash; // empty: an open game
    std::int64_t creator = 0; // account id
    std::int64_t created = 0;
    std::int64_t turnStarted = 0; // when the current turn began
    std::int64_t nextDue = 0;     // when the next turn begins at the latest (0: not started yet)
    int turnNumber = 0;
    int players = 0;
    int maxPlayers = 0;
    bool finished = false;
};

struct Member {
    std::int64_t gameId = 0;
    std::int64_t accountId = 0;
    std::string alias;
    int slot = 0;
    std::int64_t joined = 0, lastPlayed = 0;
};

// One applied call on a game, in order; replayed on top of the snapshot after a restart.
struct JournalEntry {
    std::int64_t seq = 0;
    std::int64_t at = 0;
    int slot = -1;
    int kind = 0;
    std::vector<std::uint8_t> payload;
};

struct NewsItem {
    std::int64_t id = 0, posted = 0;
    std::string author, subject, body;
};

class Storage {
public:
    virtual ~Storage() = default;

    // Everything a request changes is written in one transaction; nested scopes join the outer one.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    virtual std::optional<Account> FindAccount(std::string_view alias) = 0; // case-insensitive
    virtual std::int64_t CreateAccount(const Account& account) = 0;         // throws on a taken alias
    virtual void UpdateAccount(const Account& account) = 0;
    virtual std::vector<Account> ListAccounts() = 0;

    virtual std::optional<GameRow> FindGame(std::string_view name) = 0; // case-insensitive
    virtual std::optional<GameRow> GameById(std::int64_t id) = 0;
    virtual std::vector<GameRow> ListGames() = 0;
    virtual std::int64_t CreateGame(const GameRow& game, const std::vector<std::uint8_t>& snapshot) = 0;
    virtual void UpdateGame(const GameRow& game) = 0; // the row's columns, not the snapshot

    virtual void AddMember(const Member& member) = 0;
    virtual void TouchMember(std::int64_t gameId, std::int64_t accountId, std::int64_t lastPlayed) = 0;
    // A player has the game open (fetched and not yet closed): a new connection resumes it.
    virtual void SetOpen(std::int64_t gameId, std::int64_t accountId, bool open) = 0;
    virtual std::optional<Member> OpenGameOf(std::int64_t accountId) = 0;
    // Unfinished games whose next turn is due by now.
    virtual std::vector<GameRow> GamesDue(std::int64_t now) = 0;
    virtual std::vector<Member> Members(std::int64_t gameId) = 0;
    virtual std::vector<Member> MembershipsOf(std::int64_t accountId) = 0;

    // The snapshot and the sequence number of the last journal entry it contains.
    virtual std::pair<std::vector<std::uint8_t>, std::int64_t> LoadSnapshot(std::int64_t gameId) = 0;
    // Replaces the snapshot and drops the journal entries it contains.
    virtual void StoreSnapshot(std::int64_t gameId, const std::vector<std::uint8_t>& snapshot,
                               std::int64_t seq) = 0;
    virtual std::int64_t AppendJournal(std::int64_t gameId, const JournalEntry& entry) = 0; // its seq
    virtual std::vector<JournalEntry> JournalAfter(std::int64_t gameId, std::int64_t seq) = 0;
    // The sequence number of the game's newest journal entry (or of its snapshot): another process that
    // changed the game moved it on.
    virtual std::int64_t LastJournalSeq(std::int64_t gameId) = 0;

    virtual std::int64_t PostNews(const NewsItem& item) = 0;
    virtual std::vector<NewsItem> NewsSince(std::int64_t posted) = 0;

    // A consistent copy of the whole database, taken while the server runs.
    virtual void BackupTo(const std::string& path) = 0;
    virtual int SchemaVersion() = 0;
};

// Runs a function inside one transaction: committed when it returns, rolled back when it throws.
template <class F>
auto InTransaction(Storage& storage, F&& f) {
    storage.Begin();
    try {
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            storage.Commit();
        } else {
            auto result = f();
            storage.Commit();
            return result;
        }
    } catch (...) {
        storage.Rollback();
        throw;
    }
}

} // namespace corvane::server
