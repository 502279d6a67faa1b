/*
 * When the reading direction changes, negates the x scale of the object and of its direct
 * children, so the two flips cancel inside each child.
 */
#include "shell/FlipInArabic.h"

#include <cmath>

#include "shell/RtlMirror.h"

void FlipInArabic::Update() {
    const bool flip = RtlMirror::RightToLeft();
    if (flip == flipped_) return;
    flipped_ = flip;
    const float sign = flip ? -1.0f : 1.0f;
    auto turn = [sign](qm::GameObject* g) {
        const qm::Vec3 s = g->transform().localScale();
        g->transform().SetLocalScale({sign * std::fabs(s.x), s.y, s.z});
    };
    turn(gameObject());
    for (auto& child : gameObject()->transform().children()) turn(child.get());
}
