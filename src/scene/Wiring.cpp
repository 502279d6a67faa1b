/*
 * Finds buttons wired to an operation the registry lacks, and buttons whose label differs from the
 * caption shown on them. The list functions gather objects from a whole world, templates included,
 * or from one subtree, and pass them to the same two per-object checks. CheckWiring flushes
 * pending wake-ups first, then hands both lists to Report, which logs and, without NDEBUG, throws.
 * A list function called by itself skips that flush, so operations registered on waking may still
 * count as missing.
 */
#include "scene/Wiring.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Button.h"
#include "platform/LocalizationPackage.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace SceneBuilder {

namespace {

void Unresolved(qm::GameObject* g, std::vector<std::string>& out) {
    auto* b = g->GetComponent<qm::Button>();
    if (b && !b->operation.empty() && !g->world().registry().FindOperation(b->operation)) out.push_back(b->operation);
}

// The key of the caption the player reads on a control: the nearest localized text under it that
// belongs to no control inside it; empty when it has none.
std::string CaptionKey(qm::GameObject* control) {
    // Searches one level of children at a time, so a shallow text wins over a deeper one whatever
    // the child order.
    std::vector<qm::GameObject*> level{control};
    while (!level.empty()) {
        std::vector<qm::GameObject*> next;
        for (qm::GameObject* g : level) {
            // The control is itself a button and must be exempt here; a nested button is dropped
            // with its whole subtree, or its caption would pass for the outer one's.
            if (g != control && g->GetComponent<qm::Button>()) continue;
            if (auto* t = g->GetComponent<qm::LocalizedText>()) return t->key;
            for (auto& ch : g->transform().children()) next.push_back(ch.get());
        }
        level = std::move(next);
    }
    return "";
}

std::string PathOf(const qm::GameObject* g) {
    std::string path = g->name;
    // Prepends each ancestor up to the root: "Buy" under "Shop" under "Canvas" gives
    // "Canvas/Shop/Buy".
    for (const qm::GameObject* p = g->transform().parent(); p; p = p->transform().parent()) path = p->name + "/" + path;
    return path;
}

// A control the player reads one thing on while scripts would press it by another, or by nothing.
void Mislabelled(qm::GameObject* g, std::vector<std::string>& out) {
    auto* b = g->GetComponent<qm::Button>();
    if (!b || b->operation.empty()) return;
    const std::string caption = CaptionKey(g);
    // A label with no caption under the control passes, as nothing contradicts it; caption "buy"
    // with label "sell" is reported.
    if (b->label.empty())
        out.push_back(PathOf(g) + " has neither caption nor role");
    else if (!caption.empty() && caption != b->label)
        out.push_back(PathOf(g) + " reads '" + caption + "' but is labelled '" + b->label + "'");
}

std::vector<std::string> SortedOnce(std::vector<std::string> ops) {
    // std::unique drops only adjacent equals, so the sort must come first: b, a, b becomes a, b,
    // b, then a, b.
    std::sort(ops.begin(), ops.end());
    ops.erase(std::unique(ops.begin(), ops.end()), ops.end());
    return ops;
}

void Report(const std::vector<std::string>& missing, const std::vector<std::string>& mislabelled) {
    if (missing.empty() && mislabelled.empty()) return;
    std::string all;
    for (const std::string& op : missing) {
        qm::Log::Error("a control is wired to " + op + " but no such operation is registered");
        all += (all.empty() ? "" : ", ") + op;
    }
    std::string labels;
    for (const std::string& m : mislabelled) {
        qm::Log::Error("a control's label does not say what it reads: " + m);
        labels += (labels.empty() ? "" : "; ") + m;
    }
#ifndef NDEBUG
    // The early return leaves at least one list filled, and operation names collected here are
    // never empty, so an empty `all` means the labels failed.
    if (!all.empty()) throw std::logic_error("controls wired to unregistered operations: " + all);
    throw std::logic_error("controls labelled apart from what they read: " + labels);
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

std::vector<std::string> MislabelledControls(const qm::World& world) {
    std::vector<std::string> out;
    auto visit = [&](qm::GameObject* g) { Mislabelled(g, out); };
    world.ForEach(visit, true);
    world.ForEachTemplateObject(visit);
    return out;
}

std::vector<std::string> MislabelledControls(const qm::GameObject& root) {
    std::vector<std::string> out;
    std::vector<qm::Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    for (qm::Button* b : buttons) Mislabelled(b->gameObject(), out);
    return out;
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
    Report(UnresolvedOperations(world), MislabelledControls(world));
}

void CheckWiring(qm::GameObject& root) {
    // Wakes what is pending in the whole world, not just under root, since the registry searched
    // is the world's.
    root.world().FlushAwake();
    Report(UnresolvedOperations(root), MislabelledControls(root));
}

}  // namespace SceneBuilder
