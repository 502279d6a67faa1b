#pragma once
// Key-value store kept in <data dir>/prefs.sqlite3 (one table, WAL journal).
// Everything is loaded into memory at open; writes collect until Commit(),
// which applies them in one transaction, so a crash loses at most the changes
// made since the last commit and never leaves a half-written store.
//
// Files staged with StageFile ride in the same transaction: their new content
// is stored in the table "staged" with the values, and only after that commit
// is the file itself replaced; its row is dropped in the next commit. Open
// finishes any replacement a crash interrupted, from the committed row, so the
// file and the values always come from the same commit.
//
// Before each commit the store looks (one stat each) whether its database, its journal and the
// watched files are still the ones it opened or wrote. One removed or replaced behind its back
// (the folder deleted, say) would otherwise swallow every later commit unseen; instead the store
// makes them again and writes its whole state, values and files together, in that commit.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qm {

class SqliteStore : public KeyValueStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    static constexpr const char* kUnreadableSuffix = ".unreadable";

    // Opens or creates <dir>/prefs.sqlite3. A file that is not a readable store
    // is moved aside to prefs.sqlite3.unreadable (or .unreadable.1, .2, ...: none
    // is overwritten), with a log line, and the store starts empty. Returns
    // nullptr and sets *err to the cause, in plain words, when the store cannot
    // be opened at all (unwritable folder, full storage, file in use, ...); files
    // this call created are removed again then.
    static std::unique_ptr<SqliteStore> Open(const std::string& dir, std::string* err);

    // Uncommitted changes are dropped, exactly as a crash would drop them.
    ~SqliteStore() override;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::vector<std::string> Keys() const override;

    // On failure the changes stay pending for the next commit and the reason is
    // logged once and kept in LastError() and Fault().
    void Commit() override;

    // A commit with something to write, or something owed, always looks for files gone first; a
    // commit with nothing to write looks only every kLookEvery commits: a twelfth of a second of
    // frames, so that a folder taken away at rest is back before a player could act on it.
    static constexpr int kLookEvery = 5;
    // How many times the files were looked for, for tests.
    uint64_t Looks() const { return looks_; }

    bool StageFile(const std::string& path, std::string bytes, std::function<void()> onWritten) override;
    StorageFault Fault() const override { return fault_; }
    void WatchFile(const std::string& path, std::function<bool()> restage) override;

    // The newest content staged for path (absolute) that has not yet landed in the file, or null.
    const std::string* PendingFile(const std::string& path) const;

    bool HasPendingChanges() const { return !dirty_.empty() || !staged_.empty() || !committed_.empty(); }
    const std::string& LastError() const { return lastError_; }
    const std::string& Path() const { return path_; }

protected:
    const Value* Find(const std::string& key) const override;
    void Set(const std::string& key, Value value) override;
    void Erase(const std::string& key) override;

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    enum class OpenResult { Ok, Damaged, Failed };
    // Which file a path names now: a file removed or put in its place reads differently.
    struct FileId {
        uint64_t dev = 0, ino = 0;
        bool operator==(const FileId&) const = default;
    };
    static std::optional<FileId> IdOf(const std::string& path);

    SqliteStore(std::string dir, std::string path);
    // load: read the values in the file (false when making the store again from memory).
    OpenResult OpenDb(std::string* err, bool load = true);
    void CloseDb();
    bool MustLook() const;
    void LookForLostFiles();
    bool Remake(std::string* err, StorageFault* fault);
    OpenResult LoadAll(std::string* err);
    OpenResult LastFailure() const;
    bool Prepare(Stmt& stmt, const char* sql, std::string* err);
    bool ApplyPending(std::string* err);
    bool RollForward(std::string* err);
    void ReplaceFiles();
    void Failed(const std::string& why, StorageFault fault);
    std::string Absolute(const std::string& rel) const;
    std::string Relative(const std::string& path) const;
    static bool MoveDamagedAside(const std::string& path);

    struct Staged {
        std::string bytes;
        std::function<void()> onWritten;
    };

    std::string dir_, path_;
    Db db_;
    Stmt upsert_, delete_, begin_, commit_, rollback_, stageUpsert_, stageDelete_;
    std::unordered_map<std::string, Value> values_;
    // Keys changed since the last commit; their current state is in values_.
    std::unordered_set<std::string> dirty_;
    // Files by path relative to the folder: staged for the next commit; committed but not yet
    // replaced; replaced, their rows still to drop.
    std::map<std::string, Staged> staged_, committed_;
    std::set<std::string> landed_;
    // The files this connection opened; the journal's once it exists.
    std::optional<FileId> dbId_, walId_;
    struct Watched {
        std::function<bool()> restage;
        std::optional<FileId> id;  // the file last seen or written there; none while there is none
        bool owed = false;         // gone, and its content not yet handed over again
    };
    std::map<std::string, Watched> watched_;
    // The database went: the next commit makes a new one and writes everything into it.
    bool remake_ = false;
    int sinceLook_ = kLookEvery;  // the first commit looks
    uint64_t looks_ = 0;
    std::string lastError_;
    StorageFault fault_ = StorageFault::None;
};

}  // namespace qm
