// The embedded store: one SQLite database in WAL mode, its schema brought up to date by numbered
// migrations when it is opened. Safe to open from a second process (the admin command) while the
// server runs: writers wait for each other up to a few seconds.
#pragma once

#include "server/storage/storage.h"

#include <string>

struct sqlite3;

namespace corvane::server {

enum class Durability {
    Normal, // committed data survives the server being killed; a power cut may lose the last commits
    Full,   // every commit is on the disk before the next request is read
};

class SqliteStorage final : public Storage {
public:
    SqliteStorage(const std::string& path, Durability durability = Durability::Normal);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    // The newest schema this program knows.
    static int LatestSchemaVersion();

    void Begin() override;
    void Commit() override;
    void Rollback() override;

    std::optional<Account> FindAccount(std::string_view alias) override;
    std::int64_t CreateAccount(const Account& account) override;
    void UpdateAccount(const Account& account) override;
    std::vector<Account> ListAccounts() override;

    std::optional<GameRow> FindGame(std::string_view name) override;
    std::optional<GameRow> GameById(std::int64_t id) override;
    std::vector<GameRow> ListGames() override;
    std::int64_t CreateGame(const GameRow& game, const std::vector<std::uint8_t>& snapshot) override;
    void UpdateGame(const GameRow& game) override;

    void AddMember(const Member& member) override;
    void TouchMember(std::int64_t gameId, std::int64_t accountId, std::int64_t lastPlayed) override;
    void SetOpen(std::int64_t gameId, std::int64_t accountId, bool open) override;
    std::optional<Member> OpenGameOf(std::int64_t accountId) override;
    std::vector<GameRow> GamesDue(std::int64_t now) override;
    std::vector<Member> Members(std::int64_t gameId) override;
    std::vector<Member> MembershipsOf(std::int64_t accountId) override;

    std::pair<std::vector<std::uint8_t>, std::int64_t> LoadSnapshot(std::int64_t gameId) override;
    void StoreSnapshot(std::int64_t gameId, const std::vector<std::uint8_t>& snapshot,
                       std::int64_t seq) override;
    std::int64_t AppendJournal(std::int64_t gameId, const JournalEntry& entry) override;
    std::vector<JournalEntry> JournalAfter(std::int64_t gameId, std::int64_t seq) override;
    std::int64_t LastJournalSeq(std::int64_t gameId) override;

    std::int64_t PostNews(const NewsItem& item) override;
    std::vector<NewsItem> NewsSince(std::int64_t posted) override;

    void BackupTo(const std::string& path) override;
    int SchemaVersion() override;

private:
    sqlite3* db_ = nullptr;
    int depth_ = 0;
    void Exec(const char* sql);
    void Migrate();
};

} // namespace corvane::server
