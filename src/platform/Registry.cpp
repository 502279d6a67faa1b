/*
 * Keeps three name tables, for fields, operations and targets, each entry tied to an owner through
 * a weak pointer. Registering stores closures that read the live variable later, not a snapshot.
 * Each lookup first prunes entries whose owner has expired, which keeps callers from being handed
 * closures over variables that went with their owner.
 */
#include "platform/Registry.h"

namespace qm {

// A second registration under the same name replaces the first, owner included.
void Registry::Put(const std::string& name, Field f) { fields_[name] = std::move(f); }

void Registry::Add(const std::string& name, std::weak_ptr<const void> owner, int32_t* v) {
    Field f;
    f.owner = owner;
    // Captures the raw address, so *v must live at least as long as owner; the weak pointer is the
    // only guard.
    f.value = [v] { return nlohmann::ordered_json(*v); };
    Put(name, std::move(f));
}
void Registry::Add(const std::string& name, std::weak_ptr<const void> owner, bool* v) {
    Field f;
    f.owner = owner;
    f.value = [v] { return nlohmann::ordered_json(*v); };
    Put(name, std::move(f));
}
void Registry::Add(const std::string& name, std::weak_ptr<const void> owner, float* v) {
    Field f;
    f.owner = owner;
    f.value = [v] { return nlohmann::ordered_json(*v); };
    Put(name, std::move(f));
}
void Registry::Add(const std::string& name, std::weak_ptr<const void> owner, double* v) {
    Field f;
    f.owner = owner;
    f.value = [v] { return nlohmann::ordered_json(*v); };
    Put(name, std::move(f));
}
void Registry::Add(const std::string& name, std::weak_ptr<const void> owner, std::string* v) {
    Field f;
    f.owner = owner;
    f.value = [v] { return nlohmann::ordered_json(*v); };
    Put(name, std::move(f));
}

void Registry::AddOperation(const std::string& name, std::weak_ptr<const void> owner, std::function<void()> op) {
    ops_[name] = {std::move(owner), std::move(op)};
}

void Registry::AddTarget(const std::string& kind, std::weak_ptr<const void> owner, TargetFn fn) {
    targets_[kind] = {std::move(owner), std::move(fn)};
}

// Hands out a copy, which stays callable if the entry is replaced or pruned; an unknown kind gives
// an empty function, so test it before calling.
Registry::TargetFn Registry::FindTarget(const std::string& kind) {
    Prune();
    auto it = targets_.find(kind);
    return it == targets_.end() ? nullptr : it->second.fn;
}

void Registry::Prune() {
    // An owner that was empty from the start counts as expired too, so such an entry goes at the
    // next lookup.
    std::erase_if(fields_, [](auto& kv) { return kv.second.owner.expired(); });
    std::erase_if(ops_, [](auto& kv) { return kv.second.owner.expired(); });
    std::erase_if(targets_, [](auto& kv) { return kv.second.owner.expired(); });
}

const Registry::Field* Registry::FindField(const std::string& name) {
    Prune();
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

std::function<void()> Registry::FindOperation(const std::string& name) {
    Prune();
    auto it = ops_.find(name);
    return it == ops_.end() ? nullptr : it->second.fn;
}

std::vector<std::pair<std::string, const Registry::Field*>> Registry::Fields() {
    Prune();
    std::vector<std::pair<std::string, const Field*>> out;
    // The pointers lead into the map: they outlast insertions, but not the pruning of their entry.
    for (auto& [k, f] : fields_) out.push_back({k, &f});
    return out;
}

}  // namespace qm
