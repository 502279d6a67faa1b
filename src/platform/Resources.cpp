/*
 * Keeps one process-wide table from path to template, held by Ref so that an entry doesn't keep
 * its template alive.
 */
#include "platform/Resources.h"

#include <map>

namespace qm {

namespace {
std::map<std::string, Ref<GameObject>>& Table() {
    static std::map<std::string, Ref<GameObject>> t;
    return t;
}
}  // namespace

void Resources::Add(const std::string& path, GameObject* original) {
    if (original)
        Table()[path] = RefTo(original);
    else
        Table().erase(path);
}

GameObject* Resources::Find(const std::string& path) {
    auto& t = Table();
    auto it = t.find(path);
    if (it == t.end()) return nullptr;
    GameObject* g = it->second.get();
    // Dead entries are cleared only when their path is looked up.
    if (!g) t.erase(it);
    return g;
}

}  // namespace qm
