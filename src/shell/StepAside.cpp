#include "shell/StepAside.h"

#include "platform/Input.h"
#include "platform/UIElement.h"
#include "platform/World.h"

namespace {
qm::UIElement* Rect(qm::GameObject* g) {
    for (auto& c : g->components())
        if (auto* e = dynamic_cast<qm::UIElement*>(c.get())) return e;
    return nullptr;
}
}  // namespace

void StepAside::Update() {
    qm::GameObject* me = gameObject();
    qm::UIElement* mine = me ? Rect(me) : nullptr;
    if (!mine) return;
    // The edge anchor keeps y at the bottom every frame; this only ever decides the side.
    qm::Vec3 p = home_.Restore(transform());
    qm::GameObject* card = panel.get();
    qm::UIElement* theirs = card && card->activeInHierarchy() ? Rect(card) : nullptr;
    if (!theirs) return;
    float ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
    mine->TouchRect(ax0, ay0, ax1, ay1);
    theirs->CanvasRect(bx0, by0, bx1, by1);
    if (ax1 <= bx0 || bx1 <= ax0 || ay1 <= by0 || by1 <= ay0) return;
    // Mirror about the screen's middle: the bottom-left place becomes the top-right one, clear of
    // the balance at the top left.
    p.x = -home_.x;
    p.y = -p.y;
    transform().SetLocalPosition(p);
}
