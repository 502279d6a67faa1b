#include "platform/Physics2D.h"

#include <algorithm>
#include <bit>

#include "platform/Collider2D.h"
#include "platform/World.h"

namespace qm {

namespace {
// Bit for bit, so that a change of sign of zero or a NaN still counts as a change.
bool Same(Vec2 a, Vec2 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y);
}
}  // namespace

void Physics2D::Add(Collider2D* c) {
    if (!c || slotOf_.count(c)) return;
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    Body& b = bodies_[slot];
    b = Body{};
    b.collider = c;
    b.order = nextOrder_++;
    b.objectId = c->gameObject()->id();
    b.listens = Listens(c);
    slotOf_[c] = slot;
    SetAwake(slot, true);
}

void Physics2D::SetAwake(uint32_t slot, bool on) {
    const size_t word = slot / 64;
    if (awake_.size() <= word) awake_.resize(word + 1, 0);
    const uint64_t bit = uint64_t{1} << (slot % 64);
    awake_[word] = on ? awake_[word] | bit : awake_[word] & ~bit;
}

bool Physics2D::Listens(const Collider2D* c) {
    for (const auto& comp : c->gameObject()->components())
        if (comp->HearsTriggers()) return true;
    return false;
}

void Physics2D::Joined(const Component& joined) {
    if (!joined.HearsTriggers()) return;
    // Its pairs with boxes no one heard of were not followed: what it overlaps now is news to it.
    for (const auto& comp : joined.gameObject()->components()) {
        auto* c = dynamic_cast<Collider2D*>(comp.get());
        auto it = c ? slotOf_.find(c) : slotOf_.end();
        if (it == slotOf_.end()) continue;
        Body& b = bodies_[it->second];
        if (b.listens) continue;
        b.listens = true;
        b.stale = false;
        b.forced = true;
        SetAwake(it->second, true);
    }
}

bool Physics2D::Place(uint32_t slot, bool recheck) {
    Body& b = bodies_[slot];
    // Known to be out of play, and out already: nothing to part, and its collider is not touched
    // (with thousands of bodies hidden, reading each one would miss the cache).
    if (!recheck && b.shownKnown && !b.shown && !b.live) return false;
    Collider2D* c = b.collider;
    if (recheck || !b.shownKnown) {
        GameObject* g = c->gameObject();
        b.shown = g->activeInHierarchy() && !g->isDestroyed();
        b.shownKnown = true;
    }
    if (!c->enabled || !b.shown) {
        if (b.live) {
            b.live = false;
            grid_.Remove(slot);
            listening_.Remove(slot);
            for (uint32_t o : b.touching) parted_.push_back({slot, o});
        }
        return false;
    }
    const bool same = !b.forced && b.live && c->transform().worldVersion() == b.worldVersion &&
                      Same(b.size, c->size()) && Same(b.offset, c->offset());
    b.live = true;
    return !same;
}

void Physics2D::Measure(uint32_t slot) {
    Body& b = bodies_[slot];
    const Collider2D* c = b.collider;
    c->WorldRect(b.rect.x0, b.rect.y0, b.rect.x1, b.rect.y1);
    b.worldVersion = c->transform().worldVersion();
    b.size = c->size();
    b.offset = c->offset();
    b.forced = false;
    grid_.Insert(slot, b.rect);
    if (b.listens) listening_.Insert(slot, b.rect);
    moved_.push_back(slot);
}

void Physics2D::Remove(Collider2D* c) {
    auto it = slotOf_.find(c);
    if (it == slotOf_.end()) return;
    const uint32_t slot = it->second;
    slotOf_.erase(it);
    std::vector<uint32_t> partners = bodies_[slot].touching;
    for (uint32_t o : partners) Untouch(slot, o);
    grid_.Remove(slot);
    listening_.Remove(slot);
    bodies_[slot] = Body{};
    SetAwake(slot, false);
    free_.push_back(slot);
}

Physics2D::PairKey Physics2D::ObjectPair(const Body& a, const Body& b) const {
    return a.objectId < b.objectId ? PairKey{a.objectId, b.objectId} : PairKey{b.objectId, a.objectId};
}

void Physics2D::Untouch(uint32_t a, uint32_t b) {
    if (!touchingPairs_.erase(SlotPair(a, b))) return;  // already parted
    auto drop = [](std::vector<uint32_t>& list, uint32_t x) {
        auto it = std::find(list.begin(), list.end(), x);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    drop(bodies_[a].touching, b);
    drop(bodies_[b].touching, a);
    auto key = ObjectPair(bodies_[a], bodies_[b]);
    if (auto k = objectPairs_.find(key); k != objectPairs_.end() && --k->second <= 0) objectPairs_.erase(k);
}

bool Physics2D::Touching(uint32_t a, uint32_t b) const {
    // A short list is quicker to look through than the set (an article touches one or two boxes).
    const auto& la = bodies_[a].touching;
    const auto& lb = bodies_[b].touching;
    const auto& shorter = la.size() <= lb.size() ? la : lb;
    if (shorter.size() <= 8) return std::find(shorter.begin(), shorter.end(), &shorter == &la ? b : a) != shorter.end();
    return touchingPairs_.count(SlotPair(a, b)) != 0;
}

void Physics2D::Touch(uint32_t a, uint32_t b) {
    touchingPairs_.insert(SlotPair(a, b));
    bodies_[a].touching.push_back(b);
    bodies_[b].touching.push_back(a);
    ++objectPairs_[ObjectPair(bodies_[a], bodies_[b])];
}

void Physics2D::Step() {
    // Showing, hiding, destroying and reparenting all change the hierarchy version; until it moves,
    // every body keeps whether its object is in play.
    const uint64_t hv = world_.hierarchyVersion();
    const bool recheck = hv != hierarchySeen_;
    hierarchySeen_ = hv;
    moved_.clear();
    parted_.clear();
    deferred_.clear();
    size_t listeners = 0;  // in play
    // Only bodies with a collider that are not stale are looked at, in slot order: with thousands of
    // stale boxes (a big storage while nothing listens), their records are not even read.
    for (size_t word = 0; word < awake_.size(); ++word)
        for (uint64_t bits = awake_[word]; bits; bits &= bits - 1) {
            const auto slot = static_cast<uint32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
            Body& b = bodies_[slot];
            const bool moved = Place(slot, recheck);
            if (b.live && b.listens) ++listeners;
            if (!moved) continue;
            if (b.listens)
                Measure(slot);
            else
                deferred_.push_back(slot);
        }
    // While nothing in play can hear, boxes no one hears of need no place: they are measured when
    // something can hear again, before any pair is tested.
    if (listeners == 0) {
        for (uint32_t slot : deferred_) {
            bodies_[slot].stale = true;
            bodies_[slot].forced = true;
            SetAwake(slot, false);
            stale_.push_back(slot);
        }
        // Entries of bodies that went meanwhile, should colliders come and go for long.
        if (stale_.size() > 2 * bodies_.size() + 64)
            std::erase_if(stale_, [this](uint32_t slot) { return !bodies_[slot].stale; });
    } else {
        for (uint32_t slot : stale_) {
            Body& b = bodies_[slot];
            if (!b.collider || !b.stale) continue;
            b.stale = false;
            SetAwake(slot, true);
            if (Place(slot, true)) Measure(slot);
        }
        stale_.clear();
        for (uint32_t slot : deferred_) Measure(slot);
    }
    if (moved_.empty() && parted_.empty()) return;

    // Pairs with a side that moved are tested again; the others stand as they were. A pair of two
    // that moved is tested once, from the first (all boxes are in place by now, and the test is
    // symmetric).
    joined_.clear();  // earlier wake order first
    ++step_;
    for (uint32_t m : moved_) {
        Body& bm = bodies_[m];
        for (uint32_t o : bm.touching)
            if (bodies_[o].live && bodies_[o].testedAt != step_ && !Overlap(bm.rect, bodies_[o].rect))
                parted_.push_back({m, o});
        auto consider = [&](uint32_t o) {
            const Body& bo = bodies_[o];
            if (!bo.live || bo.testedAt == step_ || !Overlap(bm.rect, bo.rect)) return;
            if (Touching(m, o)) return;
            joined_.push_back(bm.order < bo.order ? std::pair{m, o} : std::pair{o, m});
        };
        if (bm.listens)
            grid_.QueryAround(m, consider);
        else
            listening_.QueryRect(bm.rect, consider);
        bm.testedAt = step_;
    }
    auto byOrder = [this](const std::pair<uint32_t, uint32_t>& x, const std::pair<uint32_t, uint32_t>& y) {
        const uint64_t xa = bodies_[x.first].order, ya = bodies_[y.first].order;
        return xa != ya ? xa < ya : bodies_[x.second].order < bodies_[y.second].order;
    };
    std::sort(joined_.begin(), joined_.end(), byOrder);
    joined_.erase(std::unique(joined_.begin(), joined_.end()), joined_.end());

    // An object pair that touched at the last step raises nothing, whichever of its colliders touch now.
    // Nothing is released before the end of the frame, so the colliders stay valid through the calls.
    std::vector<std::pair<Collider2D*, Collider2D*>> entered;
    for (auto [a, b] : joined_)
        if (!objectPairs_.count(ObjectPair(bodies_[a], bodies_[b])))
            entered.push_back({bodies_[a].collider, bodies_[b].collider});
    for (auto [a, b] : parted_) Untouch(a, b);
    for (auto [a, b] : joined_) Touch(a, b);

    // Components a handler adds hear nothing until the next overlap; one it disables hears nothing more.
    auto tell = [](Collider2D* self, Collider2D& other) {
        const auto& comps = self->gameObject()->components();
        const size_t n = comps.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = comps[i].get(); c->enabled) c->OnTriggerEnter2D(other);
    };
    for (auto [a, b] : entered) {
        tell(a, *b);
        tell(b, *a);
    }
}

}  // namespace qm
