#include "shell/CardSeat.h"

#include <algorithm>
#include <limits>

#include "platform/UIElement.h"

namespace {

qm::UIElement* Rect(qm::GameObject* g) {
    for (auto& c : g->components())
        if (auto* e = dynamic_cast<qm::UIElement*>(c.get())) return e;
    return nullptr;
}

}  // namespace

void CardSeat::Apply() {
    qm::GameObject* c = card.get();
    qm::UIElement* pic = c ? Rect(c) : nullptr;
    if (!gameObject() || !pic) return;
    float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
    float x0, y0, x1, y1;
    for (auto& r : above)
        if (qm::GameObject* g = r.get(); g && g->activeInHierarchy())
            if (qm::UIElement* e = Rect(g)) {
                e->TouchRect(x0, y0, x1, y1);
                top = std::min(top, y0 - kGap);
            }
    for (auto& r : below)
        if (qm::GameObject* g = r.get(); g && g->activeInHierarchy())
            if (qm::UIElement* e = Rect(g)) {
                e->TouchRect(x0, y0, x1, y1);
                bottom = std::max(bottom, y1 + kGap);
            }
    // Where the card would stand with its seat in the middle.
    const float cy = c->transform().localPosition().y;
    const float half = pic->size.y * std::abs(c->transform().localScale().y) * 0.5f;
    float y = 0;
    // Below the middle it rises off the way-back button; above, it comes down off the top bar, never
    // onto the button.
    if (cy < 0) {
        y = std::max(0.0f, bottom - (cy - half));
    } else {
        y = std::min(0.0f, top - (cy + half));
        y = std::max(y, std::min(0.0f, bottom - (cy - half)));
    }
    qm::Vec3 p = transform().localPosition();
    if (p.y != y) transform().SetLocalPosition({p.x, y, p.z});
}
