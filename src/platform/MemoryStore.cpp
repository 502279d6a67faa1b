/*
 * Keeps values in a hash map, so lookups are by exact key and nothing is written outside memory.
 */
#include "platform/MemoryStore.h"

#include <algorithm>
#include <utility>

namespace qm {

void MemoryStore::Erase(const std::string& key) { values_.erase(key); }

std::vector<std::string> MemoryStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [k, v] : values_) keys.push_back(k);
    // The map's own order is unspecified; sorting makes the listing repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

const KeyValueStore::Value* MemoryStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    // Points into the map, so it is valid only until that key is erased.
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryStore::Set(const std::string& key, Value value) { values_[key] = std::move(value); }

}  // namespace qm
