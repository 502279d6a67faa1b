/*
 * Gives a mark its whole life in Start: a short hold, a fade of all pictures and texts beneath it,
 * then its removal, `seconds` after it began.
 */
#include "cash/WrongMark.h"

#include <vector>

#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TweenExt.h"
#include "platform/World.h"

void WrongMark::Start() {
    qm::GameObject* g = gameObject();
    qm::Ref<qm::GameObject> self = g->ref();
    qm::World* world = &g->world();
    auto gone = [self, world] {
        if (auto* o = self.get()) world->Destroy(o);
    };
    std::vector<qm::SpriteRenderer*> pictures;
    std::vector<qm::Text*> texts;
    g->GetComponentsInChildren(pictures, true);
    g->GetComponentsInChildren(texts, true);
    // With nothing to fade, a plain timer gives the object the same lifetime.
    if (pictures.empty() && texts.empty()) {
        world->Invoke(g->weak_from_this(), seconds, gone);
        return;
    }
    // Holds for a moment so it reads as a mark, then fades.
    auto seq = world->tweener().NewSequence(*g);
    seq.AppendInterval(seconds * 0.4f);
    // With 0.6 seconds the mark holds for 0.24 and fades for 0.36. Insert starts all fades at the
    // same moment; appended, they would run one after another.
    const float at = seconds * 0.4f, fade = seconds * 0.6f;
    for (auto* p : pictures) seq.Insert(at, qm::DOFade(*p, 0.0f, fade).SetEase(qm::Ease::Linear));
    for (auto* t : texts) seq.Insert(at, qm::DOFade(*t, 0.0f, fade).SetEase(qm::Ease::Linear));
    seq.OnComplete(gone);
}
