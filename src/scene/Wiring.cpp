#include "scene/Wiring.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace SceneBuilder {

std::vector<std::string> UnresolvedOperations(qm::World& world) {
    std::vector<std::string> out;
    qm::Registry& reg = world.registry();
    auto visit = [&](qm::GameObject* g) {
        auto* b = g->GetComponent<qm::Button>();
        if (!b || b->operation.empty() || reg.FindOperation(b->operation)) return;
        out.push_back(b->operation);
    };
    world.ForEach(visit, true);
    world.ForEachTemplateObject(visit);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void CheckWiring(qm::World& world) {
    // Operations are registered when their controllers wake.
    world.FlushAwake();
    const std::vector<std::string> missing = UnresolvedOperations(world);
    if (missing.empty()) return;
    std::string all;
    for (const std::string& op : missing) {
        qm::Log::Error("a control is wired to " + op + " but no such operation is registered");
        all += (all.empty() ? "" : ", ") + op;
    }
#ifndef NDEBUG
    throw std::logic_error("controls wired to unregistered operations: " + all);
#endif
}

}  // namespace SceneBuilder
