#pragma once
// Persistent named values: 32-bit integers and strings. Every read is served
// from memory; the backing store decides when writes reach the device.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/StorageFault.h"

namespace qm {

class KeyValueStore {
public:
    using Value = std::variant<int32_t, std::string>;

    virtual ~KeyValueStore() = default;

    bool HasKey(const std::string& key) const { return Find(key) != nullptr; }
    // A key holding the other kind reads as the default.
    int32_t GetInt(const std::string& key, int32_t def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    // The stored value with its kind, for inspection tools.
    std::optional<Value> Get(const std::string& key) const;

    void SetInt(const std::string& key, int32_t value) {
        ++version_;
        Set(key, Value(value));
    }
    void SetString(const std::string& key, const std::string& value) {
        ++version_;
        Set(key, Value(value));
    }
    void DeleteKey(const std::string& key) {
        ++version_;
        Erase(key);
    }
    // Grows with every write and deletion (even one that changes nothing), so that callers can keep
    // what they derived from the values until it moves.
    uint64_t version() const { return version_; }

    // All keys, sorted.
    virtual std::vector<std::string> Keys() const = 0;

    // Writes the changes made since the last commit; nothing to do in memory.
    virtual void Commit() {}

    // A whole file (absolute path) to replace together with the next commit: after a crash at any
    // instant the file and the values are either both as of that commit or both as before it.
    // onWritten runs once the file itself is in place. False where the store keeps nothing on
    // disk: the caller then writes the file itself.
    virtual bool StageFile(const std::string& path, std::string bytes, std::function<void()> onWritten) {
        (void)path, (void)bytes, (void)onWritten;
        return false;
    }
    // A file of the saves (absolute path) to keep where it is: found removed or replaced before a
    // commit, restage is asked to hand its current content to StageFile, so that it rides in that
    // commit again; restage returns false when it cannot yet, and is asked again at the next
    // commit. Watching a path again takes the file there now as the one to keep, unless a restage is
    // still owed. Nothing to watch where the store keeps nothing on disk.
    virtual void WatchFile(const std::string& path, std::function<bool()> restage) { (void)path, (void)restage; }
    // Why the last commit (or the file replacement that follows it) failed; None once one succeeds.
    virtual StorageFault Fault() const { return StorageFault::None; }

protected:
    virtual const Value* Find(const std::string& key) const = 0;
    virtual void Set(const std::string& key, Value value) = 0;
    virtual void Erase(const std::string& key) = 0;

private:
    uint64_t version_ = 0;
};

}  // namespace qm
