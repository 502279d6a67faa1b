/*
 * Runs the bar and the scroll as two separate tweens of equal length and linear ease, which keeps
 * them in step. The scene change hangs on the scroll's completion, not on the bar's.
 */
#include "shell/Load.h"

#include "platform/Registry.h"
#include "platform/TweenExt.h"
#include "platform/World.h"

void Load::Start() {
    auto& r = gameObject()->world().registry();
    r.Add("Load.progress", weak_from_this(), &progress);
    r.Add("Load.scroll", weak_from_this(), &scroll);
    if (auto* p = progress.get()) qm::DOFillAmount(*p, 1.0f, 4.0f).SetEase(qm::Ease::Linear);
    if (auto* s = scroll.get()) {
        qm::World* world = &gameObject()->world();
        qm::DOMoveY(*s, 561.0f, 4.0f).SetEase(qm::Ease::Linear).OnComplete([world] { world->LoadScene(1); });
    }
}
