/*
 * Maps paths to weak references, so registering a template does not keep it alive.
 */
#include "platform/Resources.h"

namespace qm {

void Resources::Add(const std::string& path, GameObject* original) {
    // A null original unregisters the path.
    if (original)
        table_[path] = RefTo(original);
    else
        table_.erase(path);
}

GameObject* Resources::Find(const std::string& path) {
    auto it = table_.find(path);
    if (it == table_.end()) return nullptr;
    GameObject* g = it->second.get();
    // A dead template's entry is dropped only when looked up.
    if (!g) table_.erase(it);
    return g;
}

}  // namespace qm
