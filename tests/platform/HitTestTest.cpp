// The world hit test passes over subtrees by their boxes; whatever the tree does between presses,
// it must find what a look at every shown collider finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace qm {
namespace {

// Every shown object in the world's order: of plain boxes the top sorting order (of equal ones the
// last); of boxes with a touch area the nearest centre, counting as the highest order among them.
Collider2D* EveryCollider(World& w, Vec2 p) {
    Collider2D* best = nullptr;
    // Has a meaning only while best is set, so the first hit is taken whatever its order, even a
    // negative one.
    int bestOrder = 0;
    Collider2D* near = nullptr;
    int nearOrder = 0, padOrder = 0;
    float nearDist = 0;
    w.ForEach([&](GameObject* g) {
        auto* c = g->GetComponent<Collider2D>();
        if (!c || !c->enabled) return;
        const bool pad = c->HasTouchArea();
        if (!(pad ? c->TouchContains(p) : c->Contains(p))) return;
        auto* r = g->GetComponent<SpriteRenderer>();
        // A collider without a sprite counts as order 0.
        const int order = r ? r->sortingOrder : 0;
        if (!pad) {
            // Equal orders go to the later object, which is the one drawn on top.
            if (!best || order >= bestOrder) {
                best = c;
                bestOrder = order;
            }
            return;
        }
        float x0, y0, x1, y1;
        c->WorldRect(x0, y0, x1, y1);
        const float dx = (x0 + x1) / 2 - p.x, dy = (y0 + y1) / 2 - p.y;
        // A point inside the box itself gets -1, less than any squared distance, so it beats boxes
        // hit only in their wider touch area. Several such boxes tie at -1 and are settled by
        // order.
        const float d = c->Contains(p) ? -1.0f : dx * dx + dy * dy;
        // The highest order among all touch hits, not that of the nearest one. It is kept apart
        // from nearOrder, which only settles equal distances.
        padOrder = near ? std::max(padOrder, order) : order;
        if (!near || d < nearDist || (d == nearDist && order >= nearOrder)) {
            near = c;
            nearDist = d;
            nearOrder = order;
        }
    });
    // If the nearest touch box has order 0, another touched one order 3 and the best plain box
    // order 2, the nearest still wins, because 3 is at least 2.
    if (near && (!best || padOrder >= bestOrder)) return near;
    return best;
}

TEST(HitTest, FindsWhatALookAtEveryColliderFinds) {
    // Fixed seeds, so a failing run can be repeated, and the trace names the seed that failed.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        World w;
        w.CreateObject("Camera")->AddComponent<Camera>();
        std::mt19937 rng(seed);
        auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
        std::vector<GameObject*> all;
        auto add = [&](GameObject* parent) {
            GameObject* g = w.CreateObject("o", parent);
            g->transform().SetLocalPosition({uni(-4, 4), uni(-6, 6), 0});
            // About a third of the objects get no collider and act as mere groups. Sizes may be
            // close to zero, and orders come from 0 to 3, so ties are frequent.
            if (pick(3) != 0) {
                g->AddComponent<Collider2D>()->SetSize({uni(0, 3), uni(0, 3)});
                if (pick(2)) g->AddComponent<SpriteRenderer>()->sortingOrder = static_cast<int>(pick(4));
            }
            all.push_back(g);
            return g;
        };
        for (int i = 0; i < 60; ++i) add(all.empty() || pick(5) == 0 ? nullptr : all[pick(all.size())]);
        w.FlushAwake();
        for (int round = 0; round < 150; ++round) {
            GameObject* g = all[pick(all.size())];
            auto* c = g->GetComponent<Collider2D>();
            switch (pick(12)) {
                case 0: g->transform().SetLocalPosition({uni(-4, 4), uni(-6, 6), 0}); break;
                case 1: g->transform().SetLocalEulerAngles({0, pick(2) ? 180.0f : 0.0f, uni(-90, 90)}); break;
                case 2: g->transform().SetLocalScale({uni(0.2f, 2), uni(0.2f, 2), 1}); break;
                case 3: g->SetActive(!g->activeSelf()); break;
                case 4:
                    if (c) c->enabled = !c->enabled;
                    break;
                case 5:
                    if (c) c->SetSize({uni(0, 4), uni(0, 4)});
                    break;
                case 6:
                    if (c) c->SetOffset({uni(-1, 1), uni(-1, 1)});
                    break;
                // The parent drawn may be a descendant, which is refused; the second draw decides
                // whether the world placement is kept.
                case 7: g->transform().SetParent(pick(4) ? all[pick(all.size())] : nullptr, pick(2) == 0); break;
                case 8: add(g); break;
                case 9: g->transform().SetSiblingIndex(0); break;
                case 10:
                    if (c) c->SetTouchSize(pick(2) ? Vec2{uni(0, 5), uni(0, 5)} : Vec2{0, 0});
                    break;
                // Copies are not added to the list, so later rounds do not pick them directly, but
                // they still follow changes to their ancestors.
                default: w.Instantiate(g, pick(2) ? g->transform().parent() : nullptr); break;
            }
            // Objects just added or shown have to wake before the two searches are compared.
            w.FlushAwake();
            for (int probe = 0; probe < 8; ++probe) {
                // Reaches well beyond the area of the roots, so it covers nested objects that lie
                // far out and also points that hit nothing, where both sides must be null.
                const Vec2 p{uni(-9, 9), uni(-12, 12)};
                ASSERT_EQ(w.input().RaycastWorld(w.input().WorldToScreen({p.x, p.y, 0})), EveryCollider(w, p))
                    << "round " << round << " at " << p.x << "," << p.y;
            }
        }
    }
}

}  // namespace
}  // namespace qm
