/*
 * Shows a mark for a set time and then destroys its object, fading the sprite if there is one and
 * using a plain timer otherwise.
 */
#include "cash/WrongMark.h"

#include "platform/TweenExt.h"
#include "platform/World.h"

void WrongMark::Start() {
    qm::GameObject* g = gameObject();
    qm::Ref<qm::GameObject> self = g->ref();
    qm::World* world = &g->world();
    auto gone = [self, world] {
        if (auto* o = self.get()) world->Destroy(o);
    };
    auto* sr = g->GetComponent<qm::SpriteRenderer>();
    if (!sr) {
        world->Invoke(g->weak_from_this(), seconds, gone);
        return;
    }
    // Holds for a moment so it reads as a mark, then fades.
    auto seq = world->tweener().NewSequence(g->weak_from_this());
    // The two parts add up to seconds: 0.6 gives 0.24 of hold and 0.36 of fade.
    seq.AppendInterval(seconds * 0.4f);
    seq.Append(qm::DOFade(*sr, 0.0f, seconds * 0.6f).SetEase(qm::Ease::Linear));
    seq.OnComplete(gone);
}
