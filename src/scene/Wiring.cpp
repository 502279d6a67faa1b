/*
 * Finds buttons wired to operation names that the registry does not hold, and reports them. Both
 * forms of CheckWiring wake the built objects, collect the unresolved names, from the whole world
 * with its templates or from one subtree, and pass them to Report. Checking before the waking
 * would report operations whose controllers had not yet registered them.
 */
#include "scene/Wiring.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace SceneBuilder {

namespace {

// An empty operation means the button is not wired and is passed over.
void Unresolved(qm::GameObject* g, std::vector<std::string>& out) {
    auto* b = g->GetComponent<qm::Button>();
    if (b && !b->operation.empty() && !g->world().registry().FindOperation(b->operation)) out.push_back(b->operation);
}

std::vector<std::string> SortedOnce(std::vector<std::string> ops) {
    // std::unique drops neighbouring equals, so sorting comes first: B, A, B becomes A, B, B and
    // then A, B.
    std::sort(ops.begin(), ops.end());
    ops.erase(std::unique(ops.begin(), ops.end()), ops.end());
    return ops;
}

void Report(const std::vector<std::string>& missing) {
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

}  // namespace

std::vector<std::string> UnresolvedOperations(const qm::World& world) {
    std::vector<std::string> out;
    auto visit = [&](qm::GameObject* g) { Unresolved(g, out); };
    world.ForEach(visit, true);
    world.ForEachTemplateObject(visit);
    return SortedOnce(std::move(out));
}

std::vector<std::string> UnresolvedOperations(const qm::GameObject& root) {
    std::vector<std::string> out;
    std::vector<qm::Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    for (qm::Button* b : buttons) Unresolved(b->gameObject(), out);
    return SortedOnce(std::move(out));
}

void CheckWiring(qm::World& world) {
    // Operations are registered when their controllers wake.
    world.FlushAwake();
    Report(UnresolvedOperations(world));
}

void CheckWiring(qm::GameObject& root) {
    root.world().FlushAwake();
    Report(UnresolvedOperations(root));
}

}  // namespace SceneBuilder
