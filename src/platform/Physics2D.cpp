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
    // Sweep along x: only boxes whose x ranges meet are compared. Pairs are then taken in wake
    // order, as a plain all-pairs loop would meet them, so trigger handlers run in the same order.
    std::vector<size_t> byX;
    byX.reserve(cols.size());
    for (size_t i = 0; i < cols.size(); ++i)
        if (boxes[i].x0 <= boxes[i].x1 && boxes[i].y0 <= boxes[i].y1) byX.push_back(i);  // NaN boxes meet nothing
    std::sort(byX.begin(), byX.end(), [&](size_t a, size_t b) { return boxes[a].x0 < boxes[b].x0; });
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t m = 0; m < byX.size(); ++m) {
        const Box& p = boxes[byX[m]];
        // Boxes that touch at an edge do not overlap, as before.
        for (size_t n = m + 1; n < byX.size() && boxes[byX[n]].x0 < p.x1; ++n) {
            const Box& q = boxes[byX[n]];
            if (q.x0 < p.x1 && p.x0 < q.x1 && p.y0 < q.y1 && q.y0 < p.y1)
                pairs.emplace_back(std::min(byX[m], byX[n]), std::max(byX[m], byX[n]));
        }
    }
    std::sort(pairs.begin(), pairs.end());
    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
    for (const auto& [i, j] : pairs) {
        Collider2D* a = cols[i].get();
        Collider2D* b = cols[j].get();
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
