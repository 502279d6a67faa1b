#include "platform/Physics2D.h"

#include <vector>

#include "platform/Collider2D.h"
#include "platform/World.h"

#include <algorithm>

namespace qm {

void Physics2D::Remove(Collider2D* c) { std::erase(colliders_, c); }

void Physics2D::Step() {
    std::vector<Ref<Collider2D>> cols;
    for (Collider2D* c : colliders_)
        if (c->enabled && c->gameObject()->activeInHierarchy() && !c->gameObject()->isDestroyed())
            cols.push_back(RefTo(c));
    // Nothing moves until the handlers run below, so each box is placed once, not once per pair.
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> boxes(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) cols[i]->WorldRect(boxes[i].x0, boxes[i].y0, boxes[i].x1, boxes[i].y1);
    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
    for (size_t i = 0; i < cols.size(); ++i)
        for (size_t j = i + 1; j < cols.size(); ++j) {
            Collider2D* a = cols[i].get();
            Collider2D* b = cols[j].get();
            const Box &p = boxes[i], &q = boxes[j];
            if (!(p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1)) continue;
            uint64_t ia = a->gameObject()->id(), ib = b->gameObject()->id();
            auto key = ia < ib ? std::make_pair(ia, ib) : std::make_pair(ib, ia);
            now.insert(key);
            if (!touching_.count(key)) entered.push_back({cols[i], cols[j]});
        }
    touching_ = std::move(now);
    for (auto& [ra, rb] : entered) {
        // Either side may be gone or disabled by an earlier handler in this step.
        if (Collider2D* a = ra.get(); a && rb.get()) {
            auto comps = a->gameObject()->components();
            for (auto& c : comps)
                if (c->enabled && rb.get()) c->OnTriggerEnter2D(*rb.get());
        }
        if (Collider2D* b = rb.get(); b && ra.get()) {
            auto comps = b->gameObject()->components();
            for (auto& c : comps)
                if (c->enabled && ra.get()) c->OnTriggerEnter2D(*ra.get());
        }
    }
}

}  // namespace qm
