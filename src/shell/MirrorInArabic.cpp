/*
 * Checks the language each frame and moves children only when it turns to or from Arabic, since a
 * second reflection about the same axis undoes the first.
 */
#include "shell/MirrorInArabic.h"

#include <algorithm>

#include "platform/Engine.h"

void MirrorInArabic::Update() {
    const bool arabic = engine().localization.language() == "Arabic";
    if (arabic == mirrored_) return;
    mirrored_ = arabic;
    auto swap = [this](qm::GameObject* parent) {
        for (auto& child : parent->transform().children()) {
            if (std::find(keep.begin(), keep.end(), child->name) != keep.end()) continue;
            qm::Vec3 p = child->transform().localPosition();
            // With axis 100, x 30 becomes 170, and 170 becomes 30 again.
            p.x = 2 * axis - p.x;
            child->transform().SetLocalPosition(p);
        }
    };
    if (groups.empty()) swap(gameObject());
    for (auto& g : groups)
        if (qm::GameObject* o = g.get()) swap(o);
}
