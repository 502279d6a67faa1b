/*
 * Spreads the child coins sideways while they move and fade, then destroys the whole object after
 * the same duration.
 */
#include "encounter/CoinBurst.h"

#include "platform/Image.h"
#include "platform/TweenExt.h"
#include "platform/World.h"

void CoinBurst::Start() {
    qm::GameObject* g = gameObject();
    qm::World& w = g->world();
    const int n = g->transform().childCount();
    for (int i = 0; i < n; ++i) {
        qm::GameObject* coin = g->transform().GetChild(i);
        qm::Vec3 p = coin->transform().localPosition();
        // Fan the coins out a little so they read as a burst, not a column.
        float spread = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * 28.0f;
        qm::DOLocalMove(*coin, {p.x + spread, p.y + travel, p.z}, duration).SetEase(qm::Ease::OutQuad);
        if (auto* img = coin->GetComponent<qm::Image>()) qm::DOFade(*img, 0.0f, duration).SetEase(qm::Ease::InQuad);
    }
    // The object may be destroyed before the delay ends, so the callback looks it up through a Ref
    // instead of keeping the raw pointer.
    qm::Ref<qm::GameObject> self = g->ref();
    w.Invoke(g->weak_from_this(), duration, [self, &w] {
        if (auto* o = self.get()) w.Destroy(o);
    });
}
