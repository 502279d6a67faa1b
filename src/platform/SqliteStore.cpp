#include "platform/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace qm {

namespace {

constexpr int kKindInt = 0;
constexpr int kKindString = 1;

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg + " (code " + std::to_string(rc) + ")";
}

}  // namespace

void SqliteStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
    // Statements before the connection: member order would do it too, but say it.
    upsert_.reset();
    delete_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    db_.reset();
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& dir, std::string* err) {
    std::string path = dir.empty() ? std::string(kFileName) : dir + "/" + kFileName;
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    std::string why;
    OpenResult result = store->OpenDb(&why);
    if (result == OpenResult::Damaged) {
        store.reset(new SqliteStore(path));  // closes the damaged file first
        if (MoveAside(path))
            Log::Warn("preferences store " + path + " is unreadable (" + why + "); moved it to " + path +
                      kUnreadableSuffix + " and starting with empty preferences");
        why.clear();
        result = store->OpenDb(&why);
    }
    if (result != OpenResult::Ok) {
        if (err) *err = "cannot open preferences store " + path + ": " + why;
        return nullptr;
    }
    return store;
}

bool SqliteStore::MoveAside(const std::string& path) {
    const std::string aside = path + kUnreadableSuffix;
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Error("preferences store " + path + " is unreadable and could not be moved to " + aside + ": " +
                   ec.message());
        return false;
    }
    // The journal belongs to the damaged file: keep it paired with it, never
    // let it be replayed into the fresh store.
    std::filesystem::remove(aside + "-wal", ec);
    if (std::filesystem::exists(path + "-wal", ec)) std::filesystem::rename(path + "-wal", aside + "-wal", ec);
    std::filesystem::remove(path + "-shm", ec);
    return true;
}

SqliteStore::OpenResult SqliteStore::OpenDb(std::string* err) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        *err = Describe(raw, rc);
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), 250);

    // Look before changing anything, so a file set aside keeps its bytes.
    // The table is tiny, so checking its pages costs next to nothing; a file
    // that is not a database fails here too.
    {
        Stmt check;
        if (!Prepare(check, "PRAGMA quick_check", err)) return LastFailure();
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) {
            *err = Describe(db_.get(), rc);
            return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
        const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
        if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
            *err = std::string("integrity check: ") + (verdict ? reinterpret_cast<const char*>(verdict) : "no answer");
            return OpenResult::Damaged;
        }
    }

    OpenResult loaded = LoadAll(err);
    if (loaded != OpenResult::Ok) return loaded;

    static constexpr const char* kSetUp[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=NORMAL",
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT)",
    };
    for (const char* sql : kSetUp) {
        rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            *err = Describe(db_.get(), rc);
            return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
    }

    const bool prepared =
        Prepare(upsert_,
                "INSERT INTO kv(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, sval = excluded.sval",
                err) &&
        Prepare(delete_, "DELETE FROM kv WHERE key = ?1", err) && Prepare(begin_, "BEGIN IMMEDIATE", err) &&
        Prepare(commit_, "COMMIT", err) && Prepare(rollback_, "ROLLBACK", err);
    return prepared ? OpenResult::Ok : OpenResult::Failed;
}

SqliteStore::OpenResult SqliteStore::LoadAll(std::string* err) {
    Stmt select;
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
        if (!keyText) continue;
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
            std::string value = text ? std::string(reinterpret_cast<const char*>(text),
                                                   static_cast<size_t>(sqlite3_column_bytes(s, 3)))
                                     : std::string();
            values_[key] = Value(std::move(value));
        } else {
            Log::Warn("preferences: ignoring key \"" + key + "\" of unknown kind " + std::to_string(kind));
        }
    }
    if (rc != SQLITE_DONE) {
        *err = Describe(db_.get(), rc);
        values_.clear();
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

SqliteStore::OpenResult SqliteStore::LastFailure() const {
    return IsDamage(sqlite3_extended_errcode(db_.get())) ? OpenResult::Damaged : OpenResult::Failed;
}

bool SqliteStore::Prepare(Stmt& stmt, const char* sql, std::string* err) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    stmt.reset(raw);
    if (rc != SQLITE_OK) {
        *err = Describe(db_.get(), rc);
        return false;
    }
    return true;
}

const KeyValueStore::Value* SqliteStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SqliteStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return;  // nothing to write
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    dirty_.insert(key);
}

void SqliteStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return;
    dirty_.insert(key);
}

std::vector<std::string> SqliteStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [k, v] : values_) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool SqliteStore::ApplyPending(std::string* err) {
    auto run = [&](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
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
    return true;
}

void SqliteStore::Commit() {
    if (dirty_.empty()) return;
    std::string why;
    bool ok = false;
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
    if (ok) {
        dirty_.clear();
        lastError_.clear();
        return;
    }
    if (!sqlite3_get_autocommit(db_.get())) {
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
    }
    // A store that keeps failing would otherwise log every frame.
    if (why != lastError_) Log::Error("preferences not saved, will retry: " + why);
    lastError_ = why;
}

}  // namespace qm
