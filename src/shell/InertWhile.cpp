/*
 * Asks the inert condition each frame and sets the button to match; on a change it greys the
 * elements below or restores their colours from was_.
 */
#include "shell/InertWhile.h"

#include "platform/Button.h"

qm::Color InertWhile::Greyed(qm::Color c) {
    // Three quarters grey, one quarter own colour: opaque red (1, 0, 0) has grey 0.3 and becomes
    // (0.475, 0.225, 0.225) at alpha 0.55.
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto mix = [grey](float v) { return v * 0.25f + grey * 0.75f; };
    return {mix(c.r), mix(c.g), mix(c.b), c.a * 0.55f};
}

void InertWhile::Update() {
    qm::GameObject* g = gameObject();
    if (!g) return;
    const bool now = inert && inert();
    if (auto* b = g->GetComponent<qm::Button>()) b->interactable = !now;
    if (now == greyed_) return;
    greyed_ = now;
    if (now) {
        std::vector<qm::UIElement*> drawn;
        g->GetComponentsInChildren(drawn, true);
        was_.clear();
        for (qm::UIElement* e : drawn) {
            const qm::Color grey = Greyed(e->color);
            was_.push_back({e->ref<qm::UIElement>(), e->color, grey});
            e->color = grey;
        }
        return;
    }
    // A colour the game set meanwhile stays.
    for (const Was& w : was_)
        if (qm::UIElement* e = w.element.get(); e && e->color.r == w.greyed.r && e->color.g == w.greyed.g &&
                                                e->color.b == w.greyed.b && e->color.a == w.greyed.a)
            e->color = w.rest;
    was_.clear();
}
