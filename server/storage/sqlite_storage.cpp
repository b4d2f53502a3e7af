/*
 * Keeps accounts, games, their members, a per-game journal and news in one SQLite database. The
 * constructor opens the file, sets WAL mode, the sync level and foreign keys, and then runs the
 * migration steps numbered by user_version. Each query builds a Statement, binds its parameters by
 * position and reads rows through ReadAccount, ReadGame or ReadMember via AllRows or FirstRow.
 * Begin, Commit and Rollback nest through a depth counter, so only the outermost level issues SQL.
 * A game's state is a snapshot in its row plus journal entries numbered after snapshot_seq, and
 * storing a snapshot deletes the entries it covers.
 */
#include "server/storage/sqlite_storage.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <optional>
#include <utility>

namespace corvane::server {

namespace {

// Each step brings the schema from version i to i + 1. Never edit a step that has shipped: add one.
constexpr std::array kMigrations = {
    // 1: accounts, games, members, the journal, news.
    R"sql(
    CREATE TABLE accounts (
        id INTEGER PRIMARY KEY,
        alias TEXT NOT NULL UNIQUE COLLATE NOCASE,
        password_hash TEXT NOT NULL,
        real_name TEXT NOT NULL DEFAULT '', location TEXT NOT NULL DEFAULT '',
        email TEXT NOT NULL DEFAULT '', referral TEXT NOT NULL DEFAULT '',
        install_a INTEGER NOT NULL DEFAULT 0, install_b INTEGER NOT NULL DEFAULT 0,
        created INTEGER NOT NULL, last_login INTEGER NOT NULL DEFAULT 0,
        banned INTEGER NOT NULL DEFAULT 0, ban_reason TEXT NOT NULL DEFAULT '');
    CREATE TABLE games (
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL UNIQUE COLLATE NOCASE,
        battlefield TEXT NOT NULL, options TEXT NOT NULL, password_hash TEXT NOT NULL DEFAULT '',
        creator INTEGER NOT NULL, created INTEGER NOT NULL, -- 0: made by an operator
        turn_started INTEGER NOT NULL DEFAULT 0, next_due INTEGER NOT NULL DEFAULT 0,
        turn_number INTEGER NOT NULL DEFAULT 0, players INTEGER NOT NULL DEFAULT 0,
        max_players INTEGER NOT NULL, finished INTEGER NOT NULL DEFAULT 0,
        snapshot BLOB NOT NULL, snapshot_seq INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE members (
        game_id INTEGER NOT NULL REFERENCES games(id), account_id INTEGER NOT NULL REFERENCES accounts(id),
        slot INTEGER NOT NULL, joined INTEGER NOT NULL, last_played INTEGER NOT NULL DEFAULT 0,
        open INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (game_id, account_id), UNIQUE (game_id, slot));
    CREATE INDEX members_by_account ON members(account_id);
    CREATE INDEX games_by_due ON games(next_due) WHERE finished = 0 AND next_due > 0;
    CREATE TABLE journal (
        game_id INTEGER NOT NULL REFERENCES games(id), seq INTEGER NOT NULL, at INTEGER NOT NULL,
        slot INTEGER NOT NULL, kind INTEGER NOT NULL, payload BLOB NOT NULL,
        PRIMARY KEY (game_id, seq)) WITHOUT ROWID;
    CREATE TABLE news (
        id INTEGER PRIMARY KEY, posted INTEGER NOT NULL, author TEXT NOT NULL, subject TEXT NOT NULL,
        body TEXT NOT NULL);
    )sql",
};

// A prepared statement that finalises itself; binds by position from 1.
class Statement {
public:
    // The SQL text must end with a NUL because the length is passed as -1. A prepare failure
    // throws with SQLite's message.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw StorageError(std::string("database: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // Copying is deleted because two copies would finalise the same handle.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int i, std::int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& Bind(int i, std::string_view v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so a view into a temporary string may be
        // bound before Step runs.
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, const std::vector<std::uint8_t>& v) {
        // An empty vector may have no data pointer, which SQLite would store as NULL.
        if (v.empty())
            sqlite3_bind_zeroblob(stmt_, i, 0);
        else
            sqlite3_bind_blob(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True while a row is there.
    bool Step() {
        // SQLITE_ROW gives true and SQLITE_DONE gives false. Any other code throws, including a
        // busy database once the five-second busy timeout set in the constructor runs out.
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw StorageError(std::string("database: ") + sqlite3_errmsg(db_));
    }
    // Steps to the end and discards any rows, for statements whose result is not read.
    void Run() {
        while (Step()) {
        }
    }
    std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    // A NULL column gives an empty string. The length comes from sqlite3_column_bytes, so embedded
    // NUL bytes are kept.
    std::string Text(int col) const {
        const auto* p = sqlite3_column_text(stmt_, col);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
                 : std::string();
    }
    // A NULL or zero-length blob gives an empty vector.
    std::vector<std::uint8_t> Blob(int col) const {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, col));
        return p ? std::vector<std::uint8_t>(p, p + sqlite3_column_bytes(stmt_, col))
                 : std::vector<std::uint8_t>();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The column order must match the indexes 0 to 12 that ReadAccount reads.
constexpr const char* kAccountColumns =
    "id, alias, password_hash, real_name, location, email, referral, install_a, "
    "install_b, created, last_login, banned, ban_reason";

Account ReadAccount(const Statement& s) {
    Account a;
    a.id = s.Int(0);
    a.alias = s.Text(1);
    a.passwordHash = s.Text(2);
    a.realName = s.Text(3);
    a.location = s.Text(4);
    a.email = s.Text(5);
    a.referral = s.Text(6);
    a.installA = static_cast<std::uint32_t>(s.Int(7));
    a.installB = static_cast<std::uint32_t>(s.Int(8));
    a.created = s.Int(9);
    a.lastLogin = s.Int(10);
    a.banned = s.Int(11) != 0;
    a.banReason = s.Text(12);
    return a;
}

// The snapshot and snapshot_seq columns are left out, so listing or finding games never loads the
// snapshot blobs; LoadSnapshot reads them.
constexpr const char* kGameColumns =
    "id, name, battlefield, options, password_hash, creator, created, turn_started, "
    "next_due, turn_number, players, max_players, finished";

GameRow ReadGame(const Statement& s) {
    GameRow g;
    g.id = s.Int(0);
    g.name = s.Text(1);
    g.battlefield = s.Text(2);
    g.options = s.Text(3);
    g.passwordHash = s.Text(4);
    g.creator = s.Int(5);
    g.created = s.Int(6);
    g.turnStarted = s.Int(7);
    g.nextDue = s.Int(8);
    g.turnNumber = static_cast<int>(s.Int(9));
    g.players = static_cast<int>(s.Int(10));
    g.maxPlayers = static_cast<int>(s.Int(11));
    g.finished = s.Int(12) != 0;
    return g;
}

// Reads the column order of kMemberSelect. The alias comes from the joined accounts row, and the
// open column is not read.
Member ReadMember(const Statement& s) {
    Member m;
    m.gameId = s.Int(0);
    m.accountId = s.Int(1);
    m.alias = s.Text(2);
    m.slot = static_cast<int>(s.Int(3));
    m.joined = s.Int(4);
    m.lastPlayed = s.Int(5);
    return m;
}

// Sql("SELECT ", kGameColumns, " FROM games") joins the three pieces into one SQL text.
std::string Sql(const char* head, const char* columns, const char* tail) {
    return std::string(head) + columns + tail;
}

// Every row of a query, or its first one, read by a reader above.
template <class Read>
auto AllRows(Statement& s, Read read) {
    // The element type is whatever the reader returns, so reading with ReadGame yields a vector of
    // GameRow.
    std::vector<decltype(read(s))> out;
    while (s.Step())
        out.push_back(read(s));
    return out;
}
template <class Read>
auto FirstRow(Statement& s, Read read) -> std::optional<decltype(read(s))> {
    // Only the first row is stepped; any further rows are left unread.
    if (!s.Step())
        return std::nullopt;
    return read(s);
}

// Members with their alias, narrowed by what follows.
constexpr const char* kMemberSelect =
    "SELECT m.game_id, m.account_id, a.alias, m.slot, m.joined, m.last_played "
    "FROM members m JOIN accounts a ON a.id = m.account_id ";

} // namespace

SqliteStorage::SqliteStorage(const std::string& path, Durability durability) {
    // Opens the file read-write and creates it if it is absent.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open may still hand back a handle, which must be closed. A null handle means
        // SQLite could not allocate one, and closing a null handle does nothing.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StorageError("cannot open the database " + path + ": " + why);
    }
    // A locked database is retried for up to 5000 ms before a statement fails with a busy error.
    sqlite3_busy_timeout(db_, 5000);
    try {
        Exec("PRAGMA journal_mode=WAL");
        Exec(durability == Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
        // SQLite turns foreign key checks off by default on each connection, so they are switched
        // on for this one.
        Exec("PRAGMA foreign_keys=ON");
        Migrate();
    } catch (...) {
        // No destructor runs for a constructor that throws: the handle is closed here.
        sqlite3_close(db_);
        throw;
    }
}

SqliteStorage::~SqliteStorage() {
    sqlite3_close(db_);
}

int SqliteStorage::LatestSchemaVersion() {
    // The schema version is the number of migration steps, so there is 1 version with one step.
    return static_cast<int>(kMigrations.size());
}

void SqliteStorage::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError("database: " + why);
    }
}

int SqliteStorage::SchemaVersion() {
    // user_version is 0 in a new database, so every migration step runs on it.
    Statement s(db_, "PRAGMA user_version");
    s.Step();
    return static_cast<int>(s.Int(0));
}

void SqliteStorage::Migrate() {
    // BEGIN IMMEDIATE: two processes opening an old database at once migrate it once.
    Exec("BEGIN IMMEDIATE");
    try {
        const int version = SchemaVersion();
        // A database from a newer schema is refused instead of being opened with columns this code
        // does not know.
        if (version > LatestSchemaVersion())
            throw StorageError("the database was written by a newer corvanet-server (schema " +
                               std::to_string(version) + ", this program knows up to " +
                               std::to_string(LatestSchemaVersion()) + ")");
        // A new database at version 0 runs step 0 and then sets user_version to 1. Each step and
        // its version bump share the one transaction, so a failing step rolls back both.
        for (int v = version; v < LatestSchemaVersion(); ++v) {
            Exec(kMigrations[static_cast<std::size_t>(v)]);
            Exec(("PRAGMA user_version=" + std::to_string(v + 1)).c_str());
        }
        Exec("COMMIT");
    } catch (...) {
        // The rollback's own result is ignored, so the original exception is the one that
        // propagates.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteStorage::Begin() {
    // Only the step from depth 0 to 1 begins a transaction. A StoreSnapshot called inside an outer
    // transaction only counts a level.
    if (depth_++ == 0)
        Exec("BEGIN IMMEDIATE");
}

void SqliteStorage::Commit() {
    // A Commit with no open Begin does nothing. Otherwise only the call that brings the depth back
    // to 0 commits.
    if (depth_ > 0 && --depth_ == 0)
        Exec("COMMIT");
}

void SqliteStorage::Rollback() {
    // An inner Rollback only lowers the depth. The work stays pending until the outermost level
    // commits or rolls back.
    if (depth_ > 0 && --depth_ == 0)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<Account> SqliteStorage::FindAccount(std::string_view alias) {
    // The alias column uses COLLATE NOCASE, so the lookup ignores ASCII case.
    Statement s(db_, Sql("SELECT ", kAccountColumns, " FROM accounts WHERE alias = ?1").c_str());
    s.Bind(1, alias);
    return FirstRow(s, ReadAccount);
}

std::int64_t SqliteStorage::CreateAccount(const Account& a) {
    // The alias check comes before the insert, and the UNIQUE constraint on the alias also rejects
    // a taken alias.
    if (FindAccount(a.alias))
        throw StorageError("the alias " + a.alias + " is taken");
    Statement s(
        db_, "INSERT INTO accounts (alias, password_hash, real_name, location, email, referral, install_a, "
             "install_b, created, last_login) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    s.Bind(1, a.alias).Bind(2, a.passwordHash).Bind(3, a.realName).Bind(4, a.location).Bind(5, a.email);
    s.Bind(6, a.referral).Bind(7, std::int64_t{a.installA}).Bind(8, std::int64_t{a.installB});
    s.Bind(9, a.created).Bind(10, a.lastLogin);
    s.Run();
    // The id is the row's INTEGER PRIMARY KEY as assigned by the insert.
    return sqlite3_last_insert_rowid(db_);
}

void SqliteStorage::UpdateAccount(const Account& a) {
    // The alias and the created time are never written here; every other stored field is
    // overwritten from a.
    Statement s(db_, "UPDATE accounts SET password_hash = ?2, real_name = ?3, location = ?4, email = ?5, "
                     "referral = ?6, install_a = ?7, install_b = ?8, last_login = ?9, banned = ?10, "
                     "ban_reason = ?11 WHERE id = ?1");
    s.Bind(1, a.id).Bind(2, a.passwordHash).Bind(3, a.realName).Bind(4, a.location).Bind(5, a.email);
    s.Bind(6, a.referral).Bind(7, std::int64_t{a.installA}).Bind(8, std::int64_t{a.installB});
    s.Bind(9, a.lastLogin).Bind(10, std::int64_t{a.banned}).Bind(11, a.banReason);
    s.Run();
}

std::vector<Account> SqliteStorage::ListAccounts() {
    Statement s(db_, Sql("SELECT ", kAccountColumns, " FROM accounts ORDER BY alias").c_str());
    return AllRows(s, ReadAccount);
}

std::optional<GameRow> SqliteStorage::FindGame(std::string_view name) {
    Statement s(db_, Sql("SELECT ", kGameColumns, " FROM games WHERE name = ?1").c_str());
    s.Bind(1, name);
    return FirstRow(s, ReadGame);
}

std::optional<GameRow> SqliteStorage::GameById(std::int64_t id) {
    Statement s(db_, Sql("SELECT ", kGameColumns, " FROM games WHERE id = ?1").c_str());
    s.Bind(1, id);
    return FirstRow(s, ReadGame);
}

std::vector<GameRow> SqliteStorage::ListGames() {
    Statement s(db_, Sql("SELECT ", kGameColumns, " FROM games ORDER BY id").c_str());
    return AllRows(s, ReadGame);
}

std::int64_t SqliteStorage::CreateGame(const GameRow& g, const std::vector<std::uint8_t>& snapshot) {
    // The name check matches names regardless of ASCII case, like the column's NOCASE uniqueness.
    if (FindGame(g.name))
        throw StorageError("the game " + g.name + " exists");
    Statement s(
        db_, "INSERT INTO games (name, battlefield, options, password_hash, creator, created, turn_started, "
             "next_due, turn_number, players, max_players, finished, snapshot, snapshot_seq) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, 0)");
    s.Bind(1, g.name).Bind(2, g.battlefield).Bind(3, g.options).Bind(4, g.passwordHash).Bind(5, g.creator);
    s.Bind(6, g.created).Bind(7, g.turnStarted).Bind(8, g.nextDue).Bind(9, std::int64_t{g.turnNumber});
    s.Bind(10, std::int64_t{g.players})
        .Bind(11, std::int64_t{g.maxPlayers})
        .Bind(12, std::int64_t{g.finished});
    s.Bind(13, snapshot);
    s.Run();
    return sqlite3_last_insert_rowid(db_);
}

void SqliteStorage::UpdateGame(const GameRow& g) {
    // Only the columns that change during play are written; the name, battlefield, password hash,
    // creator and max_players stay as they were created.
    Statement s(db_, "UPDATE games SET turn_started = ?2, next_due = ?3, turn_number = ?4, players = ?5, "
                     "finished = ?6, options = ?7 WHERE id = ?1");
    s.Bind(1, g.id).Bind(2, g.turnStarted).Bind(3, g.nextDue).Bind(4, std::int64_t{g.turnNumber});
    s.Bind(5, std::int64_t{g.players}).Bind(6, std::int64_t{g.finished}).Bind(7, g.options);
    s.Run();
}

void SqliteStorage::AddMember(const Member& m) {
    // The open column takes its default of 0. A second row for the same account, or for the same
    // slot in one game, breaks a key and Step throws.
    Statement s(
        db_,
        "INSERT INTO members (game_id, account_id, slot, joined, last_played) VALUES (?1, ?2, ?3, ?4, ?5)");
    s.Bind(1, m.gameId)
        .Bind(2, m.accountId)
        .Bind(3, std::int64_t{m.slot})
        .Bind(4, m.joined)
        .Bind(5, m.lastPlayed);
    s.Run();
}

void SqliteStorage::TouchMember(std::int64_t gameId, std::int64_t accountId, std::int64_t lastPlayed) {
    // When no row matches, nothing changes and no error is raised.
    Statement s(db_, "UPDATE members SET last_played = ?3 WHERE game_id = ?1 AND account_id = ?2");
    s.Bind(1, gameId).Bind(2, accountId).Bind(3, lastPlayed);
    s.Run();
}

void SqliteStorage::SetOpen(std::int64_t gameId, std::int64_t accountId, bool open) {
    Statement s(db_, "UPDATE members SET open = ?3 WHERE game_id = ?1 AND account_id = ?2");
    s.Bind(1, gameId).Bind(2, accountId).Bind(3, std::int64_t{open});
    s.Run();
}

std::optional<Member> SqliteStorage::OpenGameOf(std::int64_t accountId) {
    Statement s(db_, (std::string(kMemberSelect) + "WHERE m.account_id = ?1 AND m.open = 1 LIMIT 1").c_str());
    s.Bind(1, accountId);
    return FirstRow(s, ReadMember);
}

std::vector<GameRow> SqliteStorage::GamesDue(std::int64_t now) {
    // Only scheduled, unfinished games whose due time has come are returned, the earliest first;
    // these conditions match the partial index games_by_due.
    Statement s(db_,
                Sql("SELECT ", kGameColumns,
                    " FROM games WHERE finished = 0 AND next_due > 0 AND next_due <= ?1 ORDER BY next_due")
                    .c_str());
    s.Bind(1, now);
    return AllRows(s, ReadGame);
}

std::vector<Member> SqliteStorage::Members(std::int64_t gameId) {
    Statement s(db_, (std::string(kMemberSelect) + "WHERE m.game_id = ?1 ORDER BY m.slot").c_str());
    s.Bind(1, gameId);
    return AllRows(s, ReadMember);
}

std::vector<Member> SqliteStorage::MembershipsOf(std::int64_t accountId) {
    Statement s(db_, (std::string(kMemberSelect) + "WHERE m.account_id = ?1 ORDER BY m.game_id").c_str());
    s.Bind(1, accountId);
    return AllRows(s, ReadMember);
}

std::pair<std::vector<std::uint8_t>, std::int64_t> SqliteStorage::LoadSnapshot(std::int64_t gameId) {
    // Returns the snapshot and the journal seq it covers. Replaying JournalAfter(gameId, that seq)
    // on top of it gives the later state.
    Statement s(db_, "SELECT snapshot, snapshot_seq FROM games WHERE id = ?1");
    s.Bind(1, gameId);
    if (!s.Step())
        throw StorageError("no game with id " + std::to_string(gameId));
    return {s.Blob(0), s.Int(1)};
}

void SqliteStorage::StoreSnapshot(std::int64_t gameId, const std::vector<std::uint8_t>& snapshot,
                                  std::int64_t seq) {
    // The update and the delete share one transaction, so journal entries disappear only together
    // with the snapshot that contains them. A snapshot at seq 40 deletes entries 1 to 40 and keeps
    // 41 onwards.
    InTransaction(*this, [&] {
        Statement s(db_, "UPDATE games SET snapshot = ?2, snapshot_seq = ?3 WHERE id = ?1");
        s.Bind(1, gameId).Bind(2, snapshot).Bind(3, seq);
        s.Run();
        Statement d(db_, "DELETE FROM journal WHERE game_id = ?1 AND seq <= ?2");
        d.Bind(1, gameId).Bind(2, seq);
        d.Run();
    });
}

std::int64_t SqliteStorage::LastJournalSeq(std::int64_t gameId) {
    // Takes the larger of the highest journal seq and snapshot_seq, so numbering continues past
    // deleted entries. A snapshot at 40 with an empty journal gives 40, and the next append gets
    // 41. An unknown game gives 0.
    Statement last(db_, "SELECT max(COALESCE((SELECT max(seq) FROM journal WHERE game_id = ?1), 0), "
                        "COALESCE((SELECT snapshot_seq FROM games WHERE id = ?1), 0))");
    last.Bind(1, gameId);
    last.Step();
    return last.Int(0);
}

std::int64_t SqliteStorage::AppendJournal(std::int64_t gameId, const JournalEntry& e) {
    // Reading the last seq and inserting share one write transaction, so two appends cannot take
    // the same number. The key (game_id, seq) would also reject a duplicate.
    return InTransaction(*this, [&] {
        const std::int64_t seq = LastJournalSeq(gameId) + 1;
        Statement s(
            db_,
            "INSERT INTO journal (game_id, seq, at, slot, kind, payload) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        s.Bind(1, gameId)
            .Bind(2, seq)
            .Bind(3, e.at)
            .Bind(4, std::int64_t{e.slot})
            .Bind(5, std::int64_t{e.kind});
        s.Bind(6, e.payload);
        s.Run();
        return seq;
    });
}

std::vector<JournalEntry> SqliteStorage::JournalAfter(std::int64_t gameId, std::int64_t seq) {
    Statement s(
        db_, "SELECT seq, at, slot, kind, payload FROM journal WHERE game_id = ?1 AND seq > ?2 ORDER BY seq");
    s.Bind(1, gameId).Bind(2, seq);
    return AllRows(s, [](const Statement& row) {
        return JournalEntry{row.Int(0), row.Int(1), static_cast<int>(row.Int(2)),
                            static_cast<int>(row.Int(3)), row.Blob(4)};
    });
}

std::int64_t SqliteStorage::PostNews(const NewsItem& n) {
    Statement s(db_, "INSERT INTO news (posted, author, subject, body) VALUES (?1, ?2, ?3, ?4)");
    s.Bind(1, n.posted).Bind(2, n.author).Bind(3, n.subject).Bind(4, n.body);
    s.Run();
    return sqlite3_last_insert_rowid(db_);
}

std::vector<NewsItem> SqliteStorage::NewsSince(std::int64_t posted) {
    // Only news posted strictly after the given time is returned, oldest first.
    Statement s(db_, "SELECT id, posted, author, subject, body FROM news WHERE posted > ?1 ORDER BY posted");
    s.Bind(1, posted);
    return AllRows(s, [](const Statement& row) {
        return NewsItem{row.Int(0), row.Int(1), row.Text(2), row.Text(3), row.Text(4)};
    });
}

void SqliteStorage::BackupTo(const std::string& path) {
    // VACUUM INTO writes a consistent, compact copy while others keep reading and writing.
    Statement s(db_, "VACUUM INTO ?1");
    s.Bind(1, path);
    s.Run();
}

} // namespace corvane::server
