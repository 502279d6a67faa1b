/*
 * Checks what the SQLite store leaves on disk: which changes survive, which rows a commit touches,
 * and what happens when the file is locked, damaged or cannot be opened. Most tests write through
 * one store, close it and open another on the same folder, so that values must come from the file
 * and not from memory. A raw SQLite connection plays the other process: it reads rows directly,
 * changes them or holds the lock. Each test works in its own temporary folder.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include "PersistLogCapture.h"
#include "PersistTempDir.h"
#include "platform/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using qm::Log;
using qm::SqliteStore;

// A second connection to the same file, as another process would have.
class RawDb {
public:
    explicit RawDb(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db_); }
    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    std::string One(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        std::string out = "<none>";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            out = t ? reinterpret_cast<const char*>(t) : "<null>";
        }
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Uses EXPECT because ASSERT works only in functions returning void, so a failed open is recorded
// and null is still returned.
std::unique_ptr<SqliteStore> OpenOrFail(const std::string& dir) {
    std::string err;
    auto store = SqliteStore::Open(dir, &err);
    EXPECT_TRUE(store) << err;
    return store;
}

TEST(SqliteStore, OnlyCommittedChangesSurvive) {
    PersistTempDir dir;
    {
        auto store = OpenOrFail(dir.Path());
        store->SetInt("Coin", 5000);
        store->SetString("signData", "first");
        store->Commit();
        // The frame in progress when the process dies:
        store->SetInt("Coin", 1);
        store->SetInt("Level", 9);
        store->DeleteKey("signData");
        // The store is destroyed with these changes pending, and closing must not write them: Coin
        // has to come back as 5000, not 1.
        EXPECT_TRUE(store->HasPendingChanges());
    }
    auto store = OpenOrFail(dir.Path());
    EXPECT_EQ(store->GetInt("Coin"), 5000);
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->GetString("signData"), "first");
}

TEST(SqliteStore, UsesWalAndWritesOnlyChangedKeys) {
    PersistTempDir dir;
    const std::string file = dir / SqliteStore::kFileName;
    {
        auto store = OpenOrFail(dir.Path());
        store->SetInt("Coin", 5000);
        store->SetInt("Earn", 10);
        store->Commit();
    }
    RawDb raw(file);
    // WAL mode is recorded in the database file, so a separate connection can see it.
    EXPECT_EQ(raw.One("PRAGMA journal_mode"), "wal");
    // A row from a newer build, and a value changed behind the store's back.
    ASSERT_EQ(raw.Exec("INSERT INTO kv VALUES('future', 7, NULL, 'x')"), SQLITE_OK);
    auto store = OpenOrFail(dir.Path());
    EXPECT_FALSE(store->HasKey("future"));
    // Changed after the store loaded 10. If the commit rewrote Earn, the row would go back to 10
    // and the check for 1234 would fail.
    ASSERT_EQ(raw.Exec("UPDATE kv SET ival = 1234 WHERE key = 'Earn'"), SQLITE_OK);

    store->SetInt("Earn", 10);  // same value as loaded: nothing to write
    store->SetInt("Coin", 4000);
    store->Commit();
    EXPECT_EQ(raw.One("SELECT ival FROM kv WHERE key = 'Earn'"), "1234");
    EXPECT_EQ(raw.One("SELECT ival FROM kv WHERE key = 'Coin'"), "4000");
    // The row the store did not recognise must outlast a commit, so saving may not rewrite or
    // clear the whole table.
    EXPECT_EQ(raw.One("SELECT sval FROM kv WHERE key = 'future'"), "x");
}

TEST(SqliteStore, FailedCommitKeepsChangesForTheNextOne) {
    PersistTempDir dir;
    auto store = OpenOrFail(dir.Path());
    PersistLogCapture log;
    store->SetInt("Coin", 42);
    {
        RawDb other(dir / SqliteStore::kFileName);
        // IMMEDIATE takes the write lock at once, while a plain BEGIN would wait for the first
        // write.
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock
        store->Commit();
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_NE(store->LastError(), "");
        store->Commit();  // still locked: the same reason is not logged again
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.Has(Log::Level::Error, "not saved"));
        other.Exec("ROLLBACK");
    }
    // No value is set again here: the 42 kept from the failed commits is what gets written.
    store->Commit();
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(store->LastError(), "");
    // Closed first, so the 42 read next can only come from the file.
    store.reset();
    EXPECT_EQ(OpenOrFail(dir.Path())->GetInt("Coin"), 42);
}

// One way to spoil a database: make receives the path of the file and leaves the bad content
// there.
struct Damage {
    const char* name;
    std::function<void(const std::string& file)> make;
};

// Writes 400 values of 200 bytes, about 80,000 bytes, so the file spans many pages. The store
// closes on return, when SQLite by default moves the WAL into the main file, and the caller can
// then read it as plain bytes.
void FillStore(const std::string& dir) {
    auto store = SqliteStore::Open(dir, nullptr);
    ASSERT_TRUE(store);
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    store->Commit();
}

// Found by GoogleTest through the argument's namespace; without it a failure would print the
// struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class SqliteStoreDamaged : public testing::TestWithParam<Damage> {};

TEST_P(SqliteStoreDamaged, MovesTheFileAsideAndStartsEmpty) {
    PersistTempDir dir;
    const std::string file = dir / SqliteStore::kFileName;
    GetParam().make(file);
    // Taken after the damage and before Open, to prove that the file set aside is the same byte
    // for byte.
    const std::string before = PersistTempDir::ReadBytes(file);
    PersistLogCapture log;

    std::string err;
    auto store = SqliteStore::Open(dir.Path(), &err);
    ASSERT_TRUE(store) << err;
    EXPECT_TRUE(store->Keys().empty());
    // Compared inside EXPECT_TRUE so that a mismatch does not print both files in full.
    EXPECT_TRUE(PersistTempDir::ReadBytes(file + ".unreadable") == before) << "the file set aside changed";
    EXPECT_TRUE(log.Has(Log::Level::Warn, "prefs.sqlite3.unreadable"));

    store->SetInt("Coin", 77);
    store->Commit();
    store.reset();
    EXPECT_EQ(OpenOrFail(dir.Path())->GetInt("Coin"), 77);
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteStoreDamaged,
                         testing::Values(Damage{"NotADatabase",
                                                [](const std::string& f) {
                                                    PersistTempDir::WriteBytes(f, std::string(8192, 'Q') + "garbage");
                                                }},
                                         Damage{"TruncatedHeader",
                                                [](const std::string& f) {
                                                    // The length 16 keeps the closing zero byte, which
                                                    // belongs to SQLite's signature. With 40 more bytes
                                                    // the file has 56, short of the full 100-byte
                                                    // header.
                                                    PersistTempDir::WriteBytes(f, std::string("SQLite format 3\0", 16) +
                                                                                      std::string(40, '\x01'));
                                                }},
                                         Damage{"ForeignTable",
                                                [](const std::string& f) {
                                                    // A sound database, but its kv table lacks the ival
                                                    // and sval columns.
                                                    RawDb raw(f);
                                                    raw.Exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB)");
                                                }},
                                         Damage{"ScrambledPages",
                                                [](const std::string& f) {
                                                    // FillStore wants the folder, since the store adds
                                                    // the file name itself.
                                                    FillStore(fs::path(f).parent_path().string());
                                                    std::string bytes = PersistTempDir::ReadBytes(f);
                                                    ASSERT_GT(bytes.size(), 3 * 4096u);
                                                    // Leaves the first 4096 bytes alone, so the header
                                                    // still looks right and the damage lies further in.
                                                    // Every seventh byte is then overwritten: offset
                                                    // 4096 gets 0x00, offset 4103 gets 0xD9.
                                                    for (size_t i = 4096; i < bytes.size(); i += 7)
                                                        bytes[i] = static_cast<char>(i * 31);
                                                    PersistTempDir::WriteBytes(f, bytes);
                                                }}),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// One path has no parent folder, the other is a file where a folder is needed. Open must return
// null for both, without creating the folders or changing the file.
TEST(SqliteStore, OpenFailureIsReportedAndTouchesNothing) {
    PersistTempDir dir;
    PersistTempDir::WriteBytes(dir / "plainfile", "keep");
    for (const std::string& where : {dir / "missing/folder", dir / "plainfile"}) {
        SCOPED_TRACE(where);
        std::string err;
        EXPECT_EQ(SqliteStore::Open(where, &err), nullptr);
        EXPECT_NE(err.find("prefs.sqlite3 cannot be opened"), std::string::npos) << err;
    }
    EXPECT_EQ(PersistTempDir::ReadBytes(dir / "plainfile"), "keep");
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
