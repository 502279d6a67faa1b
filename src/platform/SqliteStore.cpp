/*
 * Serves reads and writes from an in-memory map and saves the changes to SQLite in batches. Set,
 * Erase and StageFile only note what changed; Commit looks for lost files, rebuilds the database
 * if it went, writes the notes in one transaction and then replaces the staged files. A file's
 * content moves from staged_ to committed_ to landed_, each step taken only after the one before
 * it succeeded, so a failure leaves it where the next Commit picks it up. Open checks and loads
 * the database, then finishes replacements left over from an earlier run.
 */
#include "platform/SqliteStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/FaultVfs.h"
#include "platform/Log.h"

namespace qm {

namespace {

// These numbers are stored in the kind column, so changing them would make existing rows read as
// the wrong type.
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

bool IsDamage(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg + " (code " + std::to_string(rc) + ")";
}

StorageFault FaultOf(sqlite3* db, int rc) {
    // An injected fault goes before SQLite's own code.
    if (const int injected = TakeInjectedFault()) return FaultOfErrno(injected);
    switch (rc & 0xff) {
        case SQLITE_FULL: return StorageFault::Full;
        case SQLITE_READONLY: return StorageFault::ReadOnly;
        case SQLITE_PERM:
        case SQLITE_AUTH: return StorageFault::Denied;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return StorageFault::Busy;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN: {
            // These two codes say only that a system call failed; the errno kept by the connection
            // tells a full disk from a denied one. Without it the answer stays a plain IoError.
            const int code = db ? sqlite3_system_errno(db) : 0;
            return code != 0 ? FaultOfErrno(code) : StorageFault::IoError;
        }
        default: return StorageFault::IoError;
    }
}

// Links are not followed, so a dangling link counts as existing. So does a path that cannot be
// examined, which keeps Open from removing something it did not create.
bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

void SqliteStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqliteStore::SqliteStore(std::string dir, std::string path) : dir_(std::move(dir)), path_(std::move(path)) {}

SqliteStore::~SqliteStore() { CloseDb(); }

void SqliteStore::CloseDb() {
    // Statements before the connection.
    upsert_.reset();
    delete_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    stageUpsert_.reset();
    stageDelete_.reset();
    db_.reset();
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& dir, std::string* err) {
    std::string path = dir.empty() ? std::string(kFileName) : dir + "/" + kFileName;
    // What this call creates it takes away again when it fails.
    const std::string own[] = {path, path + "-wal", path + "-shm"};
    bool existed[3];
    // Noted before OpenDb, which may create all three.
    for (int i = 0; i < 3; ++i) existed[i] = Exists(own[i]);

    std::unique_ptr<SqliteStore> store(new SqliteStore(dir, path));
    std::string why;
    StorageFault fault = StorageFault::None;
    OpenResult result = store->OpenDb(&why);
    if (result == OpenResult::Damaged) {
        store.reset(new SqliteStore(dir, path));  // closes the damaged file first
        if (MoveDamagedAside(path)) {
            Log::Warn("preferences store " + path + " is unreadable (" + why +
                      "); set it aside and starting with empty preferences");
            // The damaged files have moved away, so the names are looked up again: whatever the
            // second attempt creates is then removed if it fails too.
            for (int i = 0; i < 3; ++i) existed[i] = Exists(own[i]);
        }
        why.clear();
        result = store->OpenDb(&why);
    }
    // Only a store that opened well may finish leftover files; one that cannot be written makes
    // the whole open fail, and its row stays for the next try.
    if (result == OpenResult::Ok && !store->RollForward(&why)) result = OpenResult::Failed;
    if (result != OpenResult::Ok) {
        fault =
            store->db_ ? FaultOf(store->db_.get(), sqlite3_extended_errcode(store->db_.get())) : StorageFault::IoError;
        // RollForward sets fault_ when a plain file could not be written. The connection's error
        // code knows nothing of that, so fault_ wins. Both are read before the store is reset
        // below.
        if (store->fault_ != StorageFault::None) fault = store->fault_;
        store.reset();
        for (int i = 0; i < 3; ++i) {
            std::error_code ec;
            if (!existed[i]) std::filesystem::remove(own[i], ec);
        }
        if (err) *err = std::string(kFileName) + " cannot be opened, " + FaultWords(fault) + " (" + why + ")";
        return nullptr;
    }
    return store;
}

bool SqliteStore::MoveDamagedAside(const std::string& path) {
    std::string why;
    const std::string aside = MoveAside(path, &why);
    if (aside.empty()) {
        Log::Error("preferences store " + path + " is unreadable and could not be set aside: " + why);
        return false;
    }
    Log::Warn("preferences store " + path + " set aside as " + aside);
    // The journal belongs to the damaged file: keep it paired with it, never
    // let it be replayed into the fresh store.
    std::error_code ec;
    if (std::filesystem::exists(path + "-wal", ec)) std::filesystem::rename(path + "-wal", aside + "-wal", ec);
    // The -shm file is only an index that SQLite rebuilds from the journal, so nothing is lost
    // with it.
    std::filesystem::remove(path + "-shm", ec);
    return true;
}

// Undoes Relative: a path that was kept absolute comes back unchanged.
std::string SqliteStore::Absolute(const std::string& rel) const {
    if (!rel.empty() && rel.front() == '/') return rel;
    return dir_.empty() ? rel : dir_ + "/" + rel;
}

// With dir_ "/data", "/data/a/b" becomes "a/b", while "/database/x" stays whole because the
// character after the prefix is no slash. The result is the key in staged_, committed_, landed_
// and watched_, so each path must go through here before a lookup.
std::string SqliteStore::Relative(const std::string& path) const {
    // Relative names keep working when the folder is moved.
    if (!dir_.empty() && path.size() > dir_.size() + 1 && path.compare(0, dir_.size(), dir_) == 0 &&
        path[dir_.size()] == '/')
        return path.substr(dir_.size() + 1);
    return path;
}

// Writes each row of the staged table into its file. A row may belong to a file that was already
// replaced, since rows are dropped one commit later; the same bytes are then simply written again.
// err must not be null.
bool SqliteStore::RollForward(std::string* err) {
    Stmt select;
    if (!Prepare(select, "SELECT path, bytes FROM staged", err)) return false;
    std::vector<std::pair<std::string, std::string>> rows;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const auto* b = static_cast<const char*>(sqlite3_column_blob(select.get(), 1));
        const int n = sqlite3_column_bytes(select.get(), 1);
        // SQLite returns a null pointer for an empty blob, which stands for an empty file here.
        if (p) rows.emplace_back(p, b ? std::string(b, static_cast<size_t>(n)) : std::string());
    }
    if (rc != SQLITE_DONE) {
        *err = Describe(db_.get(), rc);
        return false;
    }
    for (const auto& [rel, bytes] : rows) {
        const std::string file = Absolute(rel);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
        int code = 0;
        if (!AtomicFile::Write(file, bytes, err, &code)) {
            fault_ = FaultOfErrno(code);
            *err = "cannot finish writing " + rel + ": " + *err;
            return false;
        }
        Log::Info("finished writing " + rel + " from the last commit");
        // The next Commit deletes the rows of the files listed here.
        landed_.insert(rel);
    }
    return true;
}

// Device and inode together identify a file, so a new file under the old name compares unequal.
// Any failure of stat, not just a missing file, gives no id.
std::optional<SqliteStore::FileId> SqliteStore::IdOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// Checks the file, loads it if asked, and only then sets up the journal, the tables and the
// statements. Damaged tells Open that the file may be set aside; Failed means that it must be left
// where it is.
SqliteStore::OpenResult SqliteStore::OpenDb(std::string* err, bool load) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, FaultVfsName());
    // SQLite usually hands back a connection even when opening fails. It is kept so that it gets
    // closed and its error can still be read.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        *err = Describe(raw, rc);
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    // Waits up to 250 ms for another connection's lock before reporting the store as busy.
    sqlite3_busy_timeout(db_.get(), 250);

    // Look before changing anything, so a file set aside keeps its bytes.
    // The table is tiny, so checking its pages costs next to nothing; a file
    // that is not a database fails here too.
    {
        // The enclosing block ends this statement early: the switch to WAL below is refused while
        // another statement is still reading.
        Stmt check;
        if (!Prepare(check, "PRAGMA quick_check", err)) return LastFailure();
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) {
            *err = Describe(db_.get(), rc);
            return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
        const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
        // A sound database answers with the single row "ok"; anything else is a description of the
        // damage.
        if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
            *err = std::string("integrity check: ") + (verdict ? reinterpret_cast<const char*>(verdict) : "no answer");
            return OpenResult::Damaged;
        }
    }

    if (load) {
        OpenResult loaded = LoadAll(err);
        if (loaded != OpenResult::Ok) return loaded;
    }

    static constexpr const char* kSetUp[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=NORMAL",
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT)",
        "CREATE TABLE IF NOT EXISTS staged(path TEXT PRIMARY KEY, bytes BLOB)",
    };
    for (const char* sql : kSetUp) {
        rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            *err = Describe(db_.get(), rc);
            return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
    }

    // The statements name the tables, so they can be compiled only after the set-up above. BEGIN
    // IMMEDIATE takes the write lock at once, so a lock held elsewhere shows up before any row is
    // written.
    const bool prepared =
        Prepare(upsert_,
                "INSERT INTO kv(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, sval = excluded.sval",
                err) &&
        Prepare(delete_, "DELETE FROM kv WHERE key = ?1", err) && Prepare(begin_, "BEGIN IMMEDIATE", err) &&
        Prepare(commit_, "COMMIT", err) && Prepare(rollback_, "ROLLBACK", err) &&
        Prepare(stageUpsert_,
                "INSERT INTO staged(path, bytes) VALUES(?1, ?2) ON CONFLICT(path) DO UPDATE SET bytes = excluded.bytes",
                err) &&
        Prepare(stageDelete_, "DELETE FROM staged WHERE path = ?1", err);
    if (!prepared) return OpenResult::Failed;
    dbId_ = IdOf(path_);
    // The journal may not exist yet; LookForLostFiles then fills in its id once it does.
    walId_ = IdOf(path_ + "-wal");
    return OpenResult::Ok;
}

SqliteStore::OpenResult SqliteStore::LoadAll(std::string* err) {
    Stmt select;
    // Asking for the table first tells a new, empty database from one whose kv table has other
    // columns: the first is fine, the second counts as damaged.
    if (!Prepare(select, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'kv'", err))
        return LastFailure();
    int rc = sqlite3_step(select.get());
    if (rc != SQLITE_ROW) {
        *err = Describe(db_.get(), rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    if (sqlite3_column_int(select.get(), 0) == 0) return OpenResult::Ok;  // a new store

    if (!Prepare(select, "SELECT key, kind, ival, sval FROM kv", err)) {
        // The table exists but has another layout: not a store of ours.
        return OpenResult::Damaged;
    }
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        const unsigned char* keyText = sqlite3_column_text(s, 0);
        // SQLite allows NULL in a TEXT primary key.
        if (!keyText) continue;
        // Taking the length from SQLite keeps keys with embedded zero bytes whole.
        std::string key(reinterpret_cast<const char*>(keyText), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        const int kind = sqlite3_column_int(s, 1);
        if (kind == kKindInt) {
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                // Left as it is on disk; the game only ever writes 32-bit values.
                Log::Warn("preferences: ignoring key \"" + key + "\" with out-of-range value " + std::to_string(v));
                continue;
            }
            values_[key] = Value(static_cast<int32_t>(v));
        } else if (kind == kKindString) {
            const unsigned char* text = sqlite3_column_text(s, 3);
            std::string value =
                text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, 3)))
                     : std::string();
            values_[key] = Value(std::move(value));
        } else {
            Log::Warn("preferences: ignoring key \"" + key + "\" of unknown kind " + std::to_string(kind));
        }
    }
    if (rc != SQLITE_DONE) {
        *err = Describe(db_.get(), rc);
        // A load that broke off must not leave half the values behind.
        values_.clear();
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

// Reads the connection's latest error, so it must be called before anything else uses the
// connection.
SqliteStore::OpenResult SqliteStore::LastFailure() const {
    return IsDamage(sqlite3_extended_errcode(db_.get())) ? OpenResult::Damaged : OpenResult::Failed;
}

bool SqliteStore::Prepare(Stmt& stmt, const char* sql, std::string* err) {
    sqlite3_stmt* raw = nullptr;
    // The persistent flag tells SQLite that the statement will be kept for a long time, as most of
    // them are here.
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    // On failure raw is null, so stmt ends up empty; whatever it held before is finalized either
    // way.
    stmt.reset(raw);
    if (rc != SQLITE_OK) {
        *err = Describe(db_.get(), rc);
        return false;
    }
    return true;
}

// The pointer stays good until the key is erased; inserting other keys does not move it.
const KeyValueStore::Value* SqliteStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SqliteStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Leaving dirty_ alone here means that setting the same value each frame causes no
        // transaction.
        if (it->second == value) return;  // nothing to write
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    dirty_.insert(key);
}

void SqliteStore::Erase(const std::string& key) {
    if (values_.erase(key) == 0) return;
    // The key is now in dirty_ but not in values_, which ApplyPending reads as a deletion. For a
    // key that never reached the disk, that DELETE just matches no row.
    dirty_.insert(key);
}

std::vector<std::string> SqliteStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [k, v] : values_) keys.push_back(k);
    // The map is unordered, so sorting gives callers a stable order.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Must run inside an open transaction. It changes none of the pending sets, so after a failure the
// caller can roll back and try the same work again.
bool SqliteStore::ApplyPending(std::string* err) {
    auto run = [&](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        // A statement must be reset before it can run again, and the bindings are cleared because
        // they point into strings owned by the maps.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc != SQLITE_DONE) {
            *err = Describe(db_.get(), rc);
            return false;
        }
        return true;
    };
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        sqlite3_stmt* s = it == values_.end() ? delete_.get() : upsert_.get();
        // SQLITE_STATIC makes SQLite use the bytes without copying them; the key outlives the step
        // in run.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values_.end()) {
            if (const int32_t* i = std::get_if<int32_t>(&it->second)) {
                sqlite3_bind_int(s, 2, kKindInt);
                sqlite3_bind_int(s, 3, *i);
                sqlite3_bind_null(s, 4);
            } else {
                const std::string& str = std::get<std::string>(it->second);
                sqlite3_bind_int(s, 2, kKindString);
                sqlite3_bind_null(s, 3);
                sqlite3_bind_text(s, 4, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
            }
        }
        if (!run(s)) return false;
    }
    for (const std::string& rel : landed_) {
        if (staged_.count(rel)) continue;  // replaced by the newer row below
        sqlite3_bind_text(stageDelete_.get(), 1, rel.data(), static_cast<int>(rel.size()), SQLITE_STATIC);
        if (!run(stageDelete_.get())) return false;
    }
    for (const auto& [rel, file] : staged_) {
        sqlite3_stmt* s = stageUpsert_.get();
        sqlite3_bind_text(s, 1, rel.data(), static_cast<int>(rel.size()), SQLITE_STATIC);
        sqlite3_bind_blob(s, 2, file.bytes.data(), static_cast<int>(file.bytes.size()), SQLITE_STATIC);
        if (!run(s)) return false;
    }
    return true;
}

// Replaces any earlier content for the path that has not landed, whose onWritten then never runs.
// If that content was already committed, its row stays in the database until the next commit
// overwrites it, so a crash in between still finishes the older version.
bool SqliteStore::StageFile(const std::string& path, std::string bytes, std::function<void()> onWritten) {
    const std::string rel = Relative(path);
    committed_.erase(rel);  // the newer content wins
    staged_[rel] = Staged{std::move(bytes), std::move(onWritten)};
    return true;
}

// Looks at staged_ first because it is newer than committed_. The pointer is good only until the
// next StageFile or Commit.
const std::string* SqliteStore::PendingFile(const std::string& path) const {
    const std::string rel = Relative(path);
    if (auto it = staged_.find(rel); it != staged_.end()) return &it->second.bytes;
    if (auto it = committed_.find(rel); it != committed_.end()) return &it->second.bytes;
    return nullptr;
}

void SqliteStore::Failed(const std::string& why, StorageFault fault) {
    // A store that keeps failing would otherwise log every frame.
    if (why != lastError_) Log::Error("progress not saved, will retry: " + why);
    lastError_ = why;
    fault_ = fault;
}

void SqliteStore::WatchFile(const std::string& path, std::function<bool()> restage) {
    Watched& w = watched_[Relative(path)];
    w.restage = std::move(restage);
    // While the content is owed, the id stays empty until ReplaceFiles writes the file. A file
    // that does not exist yet has no id either and so cannot count as lost.
    if (!w.owed) w.id = IdOf(path);
}

bool SqliteStore::MustLook() const {
    // Nothing may be written into a file that is no longer there.
    if (remake_ || HasPendingChanges() || !landed_.empty()) return true;
    for (const auto& [rel, w] : watched_)
        if (w.owed) return true;
    return false;
}

void SqliteStore::LookForLostFiles() {
    // The counter moves only when MustLook is false. After a look, four idle commits return here
    // and the fifth looks again, as 5 < 5 fails.
    if (!MustLook() && ++sinceLook_ < kLookEvery) return;
    sinceLook_ = 0;
    ++looks_;
    std::vector<std::string> lost;
    auto what = [](const std::string& name, const std::optional<FileId>& now) {
        return name + (now ? " replaced" : " removed");
    };
    bool all = false;
    // If an earlier remake failed, remake_ is still set and the watched files were already marked
    // as owed, so the database is not examined again.
    if (!remake_) {
        const std::optional<FileId> db = IdOf(path_);
        const std::optional<FileId> wal = IdOf(path_ + "-wal");
        if (db != dbId_)
            lost.push_back(what(kFileName, db));
        else if (walId_ && wal != walId_)
            lost.push_back(what(std::string(kFileName) + "-wal", wal));
        else if (!walId_)
            walId_ = wal;  // made by the first write
        // Every file rides in the new store's first commit, so that they come from one commit.
        all = remake_ = !lost.empty();
    }
    for (auto& [rel, w] : watched_) {
        if (!w.owed) {
            // Only a file that was once seen or written can be gone; the stat is spared for the
            // others.
            const std::optional<FileId> now = w.id ? IdOf(Absolute(rel)) : std::nullopt;
            const bool gone = w.id && now != w.id;
            if (gone) lost.push_back(what(rel, now));
            // When the database is lost, files that are still in place are marked as well.
            if (!gone && !all) continue;
            w.id.reset();
            w.owed = true;
        }
        // A restage that returns false leaves the file owed, and MustLook then makes the next
        // commit ask again.
        if (w.restage && w.restage()) w.owed = false;
    }
    if (lost.empty()) return;
    std::string line;
    for (const std::string& l : lost) line += (line.empty() ? "" : ", ") + l;
    if (!IdOf(dir_)) line += ", the folder " + dir_ + " removed";
    Log::Warn("saves went while the game ran (" + line + "); writing them again from the game's state");
}

// Makes an empty database and queues the whole state for it. On failure the pending sets are
// untouched and remake_ stays set, so the next Commit starts over.
bool SqliteStore::Remake(std::string* err, StorageFault* fault) {
    CloseDb();
    // Nothing of the old store is needed: every value is in memory.
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    // An old journal must not stay beside the new database, where SQLite would take it as
    // belonging to it. Removing a file that is not there is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (ec) break;
        std::filesystem::remove(path_ + suffix, ec);
    }
    if (ec) {
        *err = "cannot make " + path_ + " again: " + ec.message();
        *fault = FaultOfErrno(ec.value());
        return false;
    }
    if (OpenDb(err, /*load=*/false) != OpenResult::Ok) {
        *fault = db_ ? FaultOf(db_.get(), sqlite3_extended_errcode(db_.get())) : StorageFault::IoError;
        CloseDb();
        return false;
    }
    // Keys erased since the last commit are in dirty_ already; their DELETE finds nothing in the
    // new file.
    for (const auto& [key, value] : values_) dirty_.insert(key);
    landed_.clear();  // the new file has no rows to drop
    // Committed into the old file but not yet in place: the new one must be able to finish them.
    for (auto& [rel, file] : committed_) staged_.try_emplace(rel, std::move(file));
    // try_emplace above kept any newer staged content, so what is left here is empty or outdated.
    committed_.clear();
    return true;
}

void SqliteStore::Commit() {
    // Comes first because it may set remake_ and stage files again, both of which are handled
    // below.
    LookForLostFiles();
    bool remade = false;
    if (remake_) {
        std::string why;
        StorageFault fault = StorageFault::IoError;
        if (!Remake(&why, &fault)) {
            Failed(why, fault);
            return;
        }
        remake_ = false;
        remade = true;
    }
    if (!dirty_.empty() || !staged_.empty() || !landed_.empty()) {
        std::string why;
        bool ok = false;
        // A staged file is replaced right after this commit, so the commit must reach the disk
        // first, even through a power cut; other commits may wait for the next checkpoint. A store
        // made again holds everything only once this commit is on disk.
        const bool durable = !staged_.empty() || remade;
        // Drops an injected fault left from earlier, so that FaultOf below reports only one from
        // this transaction.
        TakeInjectedFault();
        // SQLite does not let this setting change inside a transaction, so it is raised before
        // BEGIN and lowered after the end.
        if (durable) sqlite3_exec(db_.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        int rc = sqlite3_step(begin_.get());
        sqlite3_reset(begin_.get());
        if (rc != SQLITE_DONE) {
            why = Describe(db_.get(), rc);
        } else if (ApplyPending(&why)) {
            rc = sqlite3_step(commit_.get());
            sqlite3_reset(commit_.get());
            if (rc == SQLITE_DONE)
                ok = true;
            else
                why = Describe(db_.get(), rc);
        }
        // Taken before the rollback, which would overwrite the connection's error.
        const StorageFault fault = ok ? StorageFault::None : FaultOf(db_.get(), sqlite3_extended_errcode(db_.get()));
        // Some errors, such as a full disk, make SQLite roll back by itself. Autocommit is then on
        // again, and a second ROLLBACK would only fail.
        if (!ok && !sqlite3_get_autocommit(db_.get())) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        if (durable) sqlite3_exec(db_.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (!ok) {
            Failed(why, fault);
            // Returning here keeps the files from getting ahead of the values; everything pending
            // stays for the next Commit.
            return;
        }
        dirty_.clear();
        landed_.clear();
        // From here on the rows are in the database, so the replacement can be finished from them
        // after a crash.
        for (auto& [rel, file] : staged_) committed_[rel] = std::move(file);
        staged_.clear();
    }
    // Runs even when there was nothing to commit, to retry files that failed before.
    ReplaceFiles();
}

// Stops at the first file that fails and leaves it and the rest in committed_. Files already done
// are in landed_, so the next Commit runs one more transaction to drop their rows.
void SqliteStore::ReplaceFiles() {
    for (auto it = committed_.begin(); it != committed_.end();) {
        const std::string file = Absolute(it->first);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
        std::string why;
        int code = 0;
        if (ec) {
            why = "cannot create the folder of " + file + ": " + ec.message();
            code = ec.value();
        }
        if (code != 0 || !AtomicFile::Write(file, it->second.bytes, &why, &code)) {
            // Committed already: a restart would finish it; until then, retried every frame.
            Failed(why, FaultOfErrno(code));
            return;
        }
        if (it->second.onWritten) it->second.onWritten();
        // The write may have put a new file in place; without the new id the next look would take
        // the store's own write for a loss.
        if (auto w = watched_.find(it->first); w != watched_.end()) w->second.id = IdOf(file);
        landed_.insert(it->first);
        it = committed_.erase(it);
    }
    // Reached only when no file is left waiting, so an error is cleared only after everything has
    // landed.
    lastError_.clear();
    fault_ = StorageFault::None;
}

}  // namespace qm
