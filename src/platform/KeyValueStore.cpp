/*
 * Typed reads on top of the virtual Find.
 */
#include "platform/KeyValueStore.h"

namespace qm {

int32_t KeyValueStore::GetInt(const std::string& key, int32_t def) const {
    const Value* v = Find(key);
    // A missing key and a value of the other kind both leave a null pointer here, so either gives
    // the default; a stored 0 is returned as 0.
    if (const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr) return *i;
    return def;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
    const Value* v = Find(key);
    if (const std::string* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return def;
}

std::optional<KeyValueStore::Value> KeyValueStore::Get(const std::string& key) const {
    if (const Value* v = Find(key)) return *v;
    return std::nullopt;
}

}  // namespace qm
