#include "shell/DestroyIitself.h"

#include "platform/TweenExt.h"
#include "platform/World.h"
#include "shell/MainManager.h"

void DestroyIitself::Start() {
    qm::GameObject* g = gameObject();
    qm::World& world = g->world();
    auto seq = world.tweener().NewSequence(*g);
    seq.Append(qm::DOShakePosition(*g, 0.2f, {0.2f, 0.2f, 0.2f}, 10, 180.0f, true));
    seq.Append(qm::DOMove(*g, oldPos, 0.2f));
    qm::Ref<qm::GameObject> self = g->ref();
    MainManager& main = uses_->main;
    // The sequence belongs to the piece, which goes with the scene, and the manager with it.
    seq.OnComplete([self, &world, &main] {
        for (auto& gl : main.glow)
            if (auto* o = gl.get()) o->SetActive(false);
        if (auto* o = self.get()) world.Destroy(o);
    });
}
