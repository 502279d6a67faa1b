/*
 * Leaves the fade to one tween started in Start; without a sprite renderer no tween starts and the
 * object stays.
 */
#include "shell/Disappear.h"

#include "platform/TweenExt.h"
#include "platform/World.h"

void Disappear::Start() {
    auto* sr = gameObject()->GetComponent<qm::SpriteRenderer>();
    if (!sr) return;
    // The callback may run after the object has gone, so it holds a Ref and checks it.
    qm::Ref<qm::GameObject> self = gameObject()->ref();
    qm::World* world = &gameObject()->world();
    qm::DOFade(*sr, 0.0f, 1.0f).SetEase(qm::Ease::Linear).OnComplete([self, world] {
        if (auto* o = self.get()) world->Destroy(o);
    });
}
