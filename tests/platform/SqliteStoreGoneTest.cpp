// The store's files taken away or swapped while it is open: the next commit makes them again with
// the whole state, one log line says so, and a store that cannot make them says why until it can.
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

// Reports a failed open with the store's own error text and still returns the null pointer,
// because gtest's ASSERT macros work just in void functions. Tests that reopen a store therefore
// assert on the result before reading from it.
std::unique_ptr<SqliteStore> OpenOrFail(const std::string& dir) {
    std::string err;
    auto store = SqliteStore::Open(dir, &err);
    EXPECT_TRUE(store) << err;
    return store;
}

// Another program's store with a value of its own, written at `path`.
void ForeignStore(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT);"
                           "INSERT INTO kv VALUES('Coin', 0, 1, NULL), ('Foreign', 0, 9, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Counts by adding the comparison itself, which is 0 or 1 for each captured line.
size_t Lines(const PersistLogCapture& log, Log::Level level) {
    size_t n = 0;
    for (const auto& l : log.lines) n += l.level == level;
    return n;
}

// One way to lose files. `make` runs while the store is open, and `name` becomes the test's
// suffix, so it may hold letters, digits and underscores but no spaces.
struct Loss {
    const char* name;
    std::function<void(const PersistTempDir& dir)> make;
};
// gtest finds this by argument lookup and prints the name when a case fails, rather than the raw
// bytes of the struct.
void PrintTo(const Loss& l, std::ostream* os) { *os << l.name; }

class StoreFilesGone : public ::testing::TestWithParam<Loss> {};

TEST_P(StoreFilesGone, TheNextCommitWritesEverythingAgainWithOneLine) {
    PersistTempDir dir;
    const std::string stock = dir / "game_SaveData/Quillmart.text";
    auto store = OpenOrFail(dir.Path());
    store->StageFile(stock, "stock 0", nullptr);
    store->Commit();
    int restaged = 0;
    std::string content = "stock 1";
    // The callback captures `content` by reference, so it stages whatever the string holds when
    // the store asks, not what it held when the watch was set. `restaged` counts how often the
    // store had to ask.
    store->WatchFile(stock, [&] {
        ++restaged;
        return store->StageFile(stock, content, nullptr);
    });
    // Capture starts after the store is open and the first commit is done, so the counts below
    // cover nothing from the setup.
    PersistLogCapture log;
    // The store's own writes and frames with nothing gone cost a look and write nothing again.
    store->SetInt("Coin", 4000);
    store->SetString("signData", "monday");
    store->StageFile(stock, content, nullptr);
    store->Commit();
    store->SetInt("Level", 3);
    store->Commit();
    store->Commit();
    ASSERT_EQ(PersistTempDir::ReadBytes(stock), "stock 1");
    // The commit above replaced the stock file through the store itself, and that must not be
    // taken for a loss: no callback and no log line.
    EXPECT_EQ(restaged, 0);
    EXPECT_TRUE(log.lines.empty());

    GetParam().make(dir);
    // Changed after the loss, so the file can end as "stock 2" only if the callback was run again.
    // A replay of the bytes staged earlier would leave "stock 1".
    content = "stock 2";
    store->SetInt("Earn", 7);
    store->Commit();
    // With the files back after the first commit, the second must find nothing wrong. A store that
    // failed to note its new files would ask twice and warn twice.
    store->Commit();
    EXPECT_EQ(restaged, 1);
    EXPECT_EQ(Lines(log, Log::Level::Warn), 1u);
    EXPECT_TRUE(log.Has(Log::Level::Warn, "writing them again from the game's state"));
    EXPECT_EQ(Lines(log, Log::Level::Error), 0u);
    EXPECT_EQ(store->Fault(), qm::StorageFault::None);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(PersistTempDir::ReadBytes(stock), "stock 2");

    // The state as the game holds it, nothing of what stood in the files' place.
    store.reset();
    // The first store is closed by now, so these values are read from disk. "Coin", "signData" and
    // "Level" were committed before the loss and not set since, so they return only if the whole
    // state was written, not just the pending "Earn".
    auto again = OpenOrFail(dir.Path());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("Coin"), 4000);
    EXPECT_EQ(again->GetString("signData"), "monday");
    EXPECT_EQ(again->GetInt("Level"), 3);
    EXPECT_EQ(again->GetInt("Earn"), 7);
    EXPECT_FALSE(again->HasKey("Foreign"));
}

// Each case runs the same test body with another loss, and the last argument turns the case's name
// into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Files, StoreFilesGone,
    ::testing::Values(Loss{"Folder", [](const PersistTempDir& d) { fs::remove_all(d.Path()); }},
                      Loss{"StoreWithJournal",
                           [](const PersistTempDir& d) {
                               // The slash binds tighter than the plus, so the suffix is glued to
                               // the file name, and the empty one names the database itself.
                               // fs::remove returns false for a file that is not there, so an
                               // absent journal does no harm.
                               for (const char* s : {"", "-wal", "-shm"}) fs::remove(d / "prefs.sqlite3" + s);
                           }},
                      Loss{"StoreOnly", [](const PersistTempDir& d) { fs::remove(d / "prefs.sqlite3"); }},
                      Loss{"JournalOnly", [](const PersistTempDir& d) { fs::remove(d / "prefs.sqlite3-wal"); }},
                      Loss{"StockFile",
                           [](const PersistTempDir& d) { fs::remove(d / "game_SaveData/Quillmart.text"); }},
                      Loss{"StoreReplaced",
                           [](const PersistTempDir& d) {
                               // The old files go first, or sqlite3_open would open the store's
                               // own database instead of making a new one.
                               for (const char* s : {"", "-wal", "-shm"}) fs::remove(d / "prefs.sqlite3" + s);
                               ForeignStore(d / "prefs.sqlite3");
                           }},
                      Loss{"FolderReplaced",
                           [](const PersistTempDir& d) {
                               // Moved aside rather than deleted at once: while the old files
                               // exist, the new ones cannot be given their inode numbers, so the
                               // path is the same but the files are surely others.
                               fs::rename(d.Path(), d.Path() + ".old");
                               // Makes the folder itself as well as the one inside it, which the
                               // two writes below need.
                               fs::create_directories(d / "game_SaveData");
                               ForeignStore(d / "prefs.sqlite3");
                               PersistTempDir::WriteBytes(d / "game_SaveData/Quillmart.text", "another stock");
                               fs::remove_all(d.Path() + ".old");
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreFilesGone, AFileWhoseContentIsNotAtHandYetIsAskedForAgainAtEachCommit) {
    PersistTempDir dir;
    const std::string stock = dir / "Quillmart.text";
    auto store = OpenOrFail(dir.Path());
    // Written past the store and before the watch, so the file is simply there when watching
    // starts.
    PersistTempDir::WriteBytes(stock, "stock 1");
    bool ready = false;
    int asked = 0;
    store->WatchFile(stock, [&] {
        ++asked;
        // While `ready` is false the && stops before StageFile, so the callback returns false and
        // stages nothing.
        return ready && store->StageFile(stock, "stock 2", nullptr);
    });
    PersistLogCapture log;
    fs::remove(stock);
    store->Commit();
    store->Commit();
    // One question per commit, as the file is still owed after a refusal, while the warning
    // counted further down is given once for the whole loss.
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(fs::exists(stock));
    // Watched again meanwhile: still owed, whatever lies there now.
    PersistTempDir::WriteBytes(stock, "stock 0");
    store->WatchFile(stock, [&] {
        ++asked;
        return ready && store->StageFile(stock, "stock 2", nullptr);
    });
    ready = true;
    store->Commit();
    store->Commit();
    // Two commits add one question: the first is answered and settles the debt, the second has
    // nothing to ask. It also shows that the new callback took the place of the old one, as two
    // live callbacks would have counted twice.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(PersistTempDir::ReadBytes(stock), "stock 2");
    EXPECT_EQ(Lines(log, Log::Level::Warn), 1u);

    // Watched again with nothing owed: the file there now is the one to keep.
    PersistTempDir::WriteBytes(stock + ".new", "stock 3");
    fs::rename(stock + ".new", stock);
    // The comma expression counts the call and returns false, so a wrong question would show in
    // `asked`.
    store->WatchFile(stock, [&] { return ++asked, false; });
    store->Commit();
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(Lines(log, Log::Level::Warn), 1u);
}

// At rest nothing is written, so the files are looked for now and then rather than every frame;
// a folder removed then is still made again within that bound, and a write never waits for it.
TEST(StoreFilesGone, AtRestTheFilesAreLookedForRarelyAndAFolderGoneIsStillMadeAgain) {
    PersistTempDir dir;
    const std::string stock = dir / "game_SaveData/Quillmart.text";
    auto store = OpenOrFail(dir.Path());
    store->SetInt("Coin", 4000);
    store->StageFile(stock, "stock 1", nullptr);
    store->Commit();
    store->Commit();  // drops the landed file's rows
    store->WatchFile(stock, [&] { return store->StageFile(stock, "stock 1", nullptr); });
    const int frames = 4 * SqliteStore::kLookEvery;
    uint64_t before = store->Looks();
    for (int i = 0; i < frames; ++i) store->Commit();
    // With frames at four times kLookEvery the limit is 4 + 1 = 5 looks. The extra one allows for
    // the count not starting at zero when the loop begins.
    EXPECT_LE(store->Looks() - before, uint64_t{frames / SqliteStore::kLookEvery + 1});

    PersistLogCapture log;
    fs::remove_all(dir.Path());
    // The loop is capped at `frames`, so a store that never makes the folder again fails the check
    // below instead of hanging the test.
    int commits = 0;
    while (!fs::exists(dir / "prefs.sqlite3") && commits < frames) store->Commit(), ++commits;
    EXPECT_LE(commits, SqliteStore::kLookEvery);
    EXPECT_EQ(PersistTempDir::ReadBytes(stock), "stock 1");
    EXPECT_EQ(Lines(log, Log::Level::Warn), 1u);

    // A change is written only after a look, however recent the last one.
    store->Commit();
    fs::remove_all(dir.Path());
    // The pending change is what forces the look. Without it this commit could rest on the recent
    // one and leave the folder gone.
    store->SetInt("Coin", 3900);
    store->Commit();
    store.reset();
    auto again = OpenOrFail(dir.Path());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("Coin"), 3900);
}

TEST(StoreFilesGone, AFolderThatCannotBeMadeAgainKeepsEverythingAndSaysWhyUntilItCan) {
    PersistTempDir dir;
    auto store = OpenOrFail(dir.Path());
    store->SetInt("Coin", 4000);
    store->SetString("signData", "monday");
    store->Commit();

    PersistLogCapture log;
    fs::remove_all(dir.Path());
    // A plain file at the folder's path makes creating the folder fail, whatever rights the test
    // runs with.
    PersistTempDir::WriteBytes(dir.Path(), "a file where the folder was");
    store->SetInt("Coin", 3500);
    store->Commit();
    store->SetInt("Level", 2);
    store->Commit();
    EXPECT_NE(store->Fault(), qm::StorageFault::None);
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(Lines(log, Log::Level::Warn), 1u);
    // Two commits failed, yet there is one warning and one error: they are logged for the whole
    // outage, not for each try. "Level", set between the two, must be kept along with "Coin".
    EXPECT_EQ(Lines(log, Log::Level::Error), 1u);
    EXPECT_TRUE(log.Has(Log::Level::Error, "progress not saved, will retry"));

    fs::remove(dir.Path());
    // Nothing is set before this commit, so what it writes was held over from the failed ones, and
    // the recovery adds no second warning.
    store->Commit();
    EXPECT_EQ(store->Fault(), qm::StorageFault::None);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(Lines(log, Log::Level::Warn), 1u);
    store.reset();
    auto again = OpenOrFail(dir.Path());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("Coin"), 3500);
    EXPECT_EQ(again->GetInt("Level"), 2);
    // "signData" was saved before the folder went and was not pending afterwards, so its return
    // shows that recovery writes the full state.
    EXPECT_EQ(again->GetString("signData"), "monday");
}

}  // namespace
