// The embedded store: the schema at its newest version, accounts and games found without regard to case,
// members, the journal after a snapshot, a transaction rolled back, an online backup, and a database
// from a newer server refused.
#include "server/storage/sqlite_storage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace corvane::server {
namespace {

namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
protected:
    // Named by process id and test name, so tests run in parallel or side by side never share a
    // database file.
    fs::path dir =
        fs::temp_directory_path() / ("corvanet-storage-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // Clears anything an earlier run left under the same name before the test creates its
        // database.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Db() const { return (dir / "corvanet.db").string(); }
};

// Only the alias is used for lookups below; realName is read back to check that the row came
// through the reopening whole.
Account Anna() {
    Account a;
    a.alias = "Anna";
    a.passwordHash = "$argon2id$...";
    a.realName = "Anna Berg";
    a.created = 100;
    return a;
}

TEST_F(StorageTest, KeepsAccountsAndGamesAcrossOpenings) {
    std::int64_t gameId = 0;
    {
        SqliteStorage s(Db());
        EXPECT_EQ(s.SchemaVersion(), SqliteStorage::LatestSchemaVersion());
        const auto anna = s.CreateAccount(Anna());
        // A second account with the same alias is refused with StorageError rather than added.
        EXPECT_THROW(s.CreateAccount(Anna()), StorageError);
        GameRow g;
        g.name = "Abend";
        g.battlefield = "Borelia";
        g.options = "o";
        g.creator = anna;
        g.maxPlayers = 6;
        // The bytes {1, 2, 3} are the game's first snapshot, read back below with LoadSnapshot.
        gameId = s.CreateGame(g, {1, 2, 3});
        s.AddMember({gameId, anna, "Anna", 0, 100, 0});
        s.SetOpen(gameId, anna, true);
    }
    SqliteStorage s(Db());
    // Looked up as "aNNA" and later "abend", so both accounts and games are found whatever the
    // case.
    const auto anna = s.FindAccount("aNNA");
    ASSERT_TRUE(anna);
    EXPECT_EQ(anna->realName, "Anna Berg");
    ASSERT_TRUE(s.FindGame("abend"));
    EXPECT_EQ(s.Members(gameId).at(0).alias, "Anna");
    EXPECT_EQ(s.OpenGameOf(anna->id)->gameId, gameId);
    EXPECT_EQ(s.LoadSnapshot(gameId).first, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(StorageTest, JournalContinuesAfterTheSnapshotAndRollsBackWithItsTransaction) {
    SqliteStorage s(Db());
    const auto anna = s.CreateAccount(Anna());
    GameRow g;
    g.name = "Abend";
    g.creator = anna;
    const auto id = s.CreateGame(g, {0});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.AppendJournal(id, {0, 10, 0, 3, {std::uint8_t(i)}}), i + 1);
    // A snapshot taken at sequence 2, so JournalAfter(2) leaves only entry 3.
    s.StoreSnapshot(id, {9}, 2);
    const auto after = s.JournalAfter(id, 2);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].seq, 3);
    // Numbering carries on at 4 after the snapshot instead of starting again.
    EXPECT_EQ(s.AppendJournal(id, {0, 11, 0, 3, {}}), 4);
    // The append inside would have been 5; the thrown error rolls it back and InTransaction passes
    // the error on, so the last sequence is still 4.
    EXPECT_THROW(InTransaction(s,
                               [&] {
                                   s.AppendJournal(id, {0, 12, 0, 3, {}});
                                   throw StorageError("the request failed");
                               }),
                 StorageError);
    EXPECT_EQ(s.LastJournalSeq(id), 4);
}

TEST_F(StorageTest, BacksUpWhileOpenAndRefusesANewerSchema) {
    {
        SqliteStorage s(Db());
        s.CreateAccount(Anna());
        // The backup is taken while this storage still holds the database open.
        s.BackupTo((dir / "copy.db").string());
    }
    EXPECT_TRUE(SqliteStorage((dir / "copy.db").string()).FindAccount("Anna"));
    sqlite3* db = nullptr;
    sqlite3_open(Db().c_str(), &db);
    // Raises the stored schema version past any this server knows, so opening the file again
    // throws StorageError.
    sqlite3_exec(db, "PRAGMA user_version=999", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_THROW(SqliteStorage{Db()}, StorageError);
}

} // namespace
} // namespace corvane::server
