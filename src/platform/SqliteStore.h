#pragma once
// Key-value store kept in <data dir>/prefs.sqlite3 (one table, WAL journal).
// Everything is loaded into memory at open; writes collect until Commit(),
// which applies them in one transaction, so a crash loses at most the changes
// made since the last commit and never leaves a half-written store.
#include <memory>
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
    // is moved aside to prefs.sqlite3.unreadable (with a log line) and the store
    // starts empty. Returns nullptr and sets *err when the store cannot be
    // opened at all (missing or unwritable folder, locked file, ...).
    static std::unique_ptr<SqliteStore> Open(const std::string& dir, std::string* err);

    // Uncommitted changes are dropped, exactly as a crash would drop them.
    ~SqliteStore() override;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void DeleteKey(const std::string& key) override;
    std::vector<std::string> Keys() const override;

    // On failure the changes stay pending for the next commit and the reason is
    // logged once and kept in LastError().
    void Commit() override;

    bool HasPendingChanges() const { return !dirty_.empty(); }
    const std::string& LastError() const { return lastError_; }
    const std::string& Path() const { return path_; }

protected:
    const Value* Find(const std::string& key) const override;
    void Set(const std::string& key, Value value) override;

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

    explicit SqliteStore(std::string path);
    OpenResult OpenDb(std::string* err);
    OpenResult LoadAll(std::string* err);
    OpenResult LastFailure() const;
    bool Prepare(Stmt& stmt, const char* sql, std::string* err);
    bool ApplyPending(std::string* err);
    static bool MoveAside(const std::string& path);

    std::string path_;
    Db db_;
    Stmt upsert_, delete_, begin_, commit_, rollback_;
    std::unordered_map<std::string, Value> values_;
    // Keys changed since the last commit; their current state is in values_.
    std::unordered_set<std::string> dirty_;
    std::string lastError_;
};

}  // namespace qm
