/*
 * Passes each call to the engine's key-value store, looked up anew every time, so no value is
 * cached here. While the engine has no store, reads return the caller's default, HasKey is false,
 * and writes and deletions are dropped silently.
 */
#include "data/Prefs.h"

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"

namespace {
qm::KeyValueStore* Store() { return qm::Engine::Get().store; }
}  // namespace

namespace Prefs {

bool HasKey(const std::string& key) { return Store() && Store()->HasKey(key); }
int32_t GetInt(const std::string& key, int32_t def) { return Store() ? Store()->GetInt(key, def) : def; }
void SetInt(const std::string& key, int32_t value) {
    if (Store()) Store()->SetInt(key, value);
}
std::string GetString(const std::string& key, const std::string& def) {
    return Store() ? Store()->GetString(key, def) : def;
}
void SetString(const std::string& key, const std::string& value) {
    if (Store()) Store()->SetString(key, value);
}
void DeleteKey(const std::string& key) {
    if (Store()) Store()->DeleteKey(key);
}

}  // namespace Prefs
