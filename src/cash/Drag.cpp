/*
 * Keeps MainManager's tagName and the compartment glow in step with what the carried piece is
 * over. Carry::Pick hands the piece its manager and marks it as carried; without that mark,
 * trigger events and Update name nothing. Both routes, entering a box and the centre crossing
 * over, end in Enter, and the latest call decides the name.
 */
#include "cash/Drag.h"

#include "cash/CashKit.h"
#include "cash/TakeMoney.h"
#include "data/Denominations.h"
#include "platform/Collider2D.h"
#include "platform/World.h"
#include "shell/MainManager.h"

namespace {
bool IsZone(const qm::GameObject* o) { return o->tag.find("Cashier") != std::string::npos; }

qm::Vec2 Centre(const qm::Collider2D& c) {
    float x0, y0, x1, y1;
    c.WorldRect(x0, y0, x1, y1);
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}
}  // namespace

void Carry::Pick(qm::GameObject* piece, MainManager& main) {
    // Comes first, so the previous piece is released even when the new one is null or has no Drag.
    Drop();
    Drag* d = piece ? piece->GetComponent<Drag>() : nullptr;
    if (!d) return;
    // Set before carried_, because a carried piece uses it without a check.
    d->uses_.emplace(Drag::Uses{main});
    d->carried_ = true;
    drag_ = d->ref<Drag>();
}

void Carry::Drop() {
    if (Drag* d = drag_.get()) d->carried_ = false;
    drag_.reset();
}

void Drag::OnTriggerEnter2D(qm::Collider2D& other) {
    if (!Carried()) return;
    qm::GameObject* o = other.gameObject();
    if (o->GetComponent<Drag>()) return;  // another piece of money is neither a compartment nor the zone
    if (!IsZone(o)) {
        const qm::Vec3 p = gameObject()->transform().position();
        const qm::Vec2 c = Centre(other);
        const float dist = (c.x - p.x) * (c.x - p.x) + (c.y - p.y) * (c.y - p.y);
        const uint64_t frame = gameObject()->world().time().frameCount;
        // Within one frame a later compartment wins only if strictly nearer: after 0.09, one at
        // 0.25 is ignored, while the reverse order lets 0.09 replace 0.25. Squared distances
        // suffice for comparing. Zones skip this contest.
        if (frame == enteredFrame_ && dist >= enteredDistance_) return;
        enteredFrame_ = frame;
        enteredDistance_ = dist;
    }
    Enter(o);
}

// A piece slid from one compartment into the next without leaving the first never "enters" the
// second's box again; its centre crossing over counts as entering it too.
void Drag::Update() {
    if (!Carried()) {
        // Forgotten so that the next carry names whatever lies under the piece, even if it is the
        // same compartment.
        under_.reset();
        return;
    }
    MainManager* mm = &uses_->main;
    const qm::Vec3 p3 = gameObject()->transform().position();
    const qm::Vec2 p{p3.x, p3.y};
    qm::GameObject* now = nullptr;
    // The box is tested before the compartments and wins where they overlap.
    if (auto* box = mm->box.get(); box && box->enabled && box->gameObject()->activeInHierarchy() && box->Contains(p))
        now = box->gameObject();
    for (auto& t : mm->target) {
        if (now) break;
        qm::SpriteRenderer* sr = t.get();
        qm::GameObject* slot = sr ? sr->gameObject()->transform().parent() : nullptr;
        auto* col = slot ? slot->GetComponent<qm::Collider2D>() : nullptr;
        if (col && col->enabled && slot->activeInHierarchy() && col->Contains(p)) now = slot;
    }
    // Acts only on a change, so a name set by a trigger event is not overwritten every frame. Over
    // nothing, the last name stays.
    if (now && under_ != now) Enter(now);
    under_ = now ? now->ref() : qm::Ref<qm::GameObject>();
}

void Drag::Enter(qm::GameObject* o) {
    MainManager* mm = &uses_->main;
    if (IsZone(o)) {
        mm->tagName.clear();
        CashKit::HideGlows(*mm);
        return;
    }
    mm->tagName = o->name;
    Glow();
}

void Drag::Glow() {
    MainManager* mm = &uses_->main;
    int i = index;
    // A name that is no denomination leaves index, and so the glow, at the last known compartment.
    if (Denominations::IndexOf(mm->tagName, i)) index = i;
    CashKit::HideGlows(*mm);
    if (index >= 0 && static_cast<size_t>(index) < mm->glow.size())
        if (auto* g = mm->glow[static_cast<size_t>(index)].get()) g->SetActive(true);
}
