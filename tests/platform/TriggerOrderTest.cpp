// Trigger-enter events against a test of every pair, frame by frame, while boxes move, resize, hide,
// change parents, are switched off, destroyed, copied and begin to hear: the same events in the same
// order.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/Collider2D.h"
#include "platform/EngineTestKit.h"
#include "platform/World.h"

namespace qm {
namespace {

using enginetest::kFrame;
using Log = std::vector<std::string>;

struct Shared {
    Log heard;                               // what the engine raised
    Log expected;                            // what the pairwise test says
    std::vector<Ref<Collider2D>> wakeOrder;  // colliders in the order they woke
    int silentFrames = 0;                    // with nothing in play that hears
};

// Notes its object's colliders as they wake (after them: components wake in order).
struct Waker : ComponentOf<Waker> {
    Shared* shared = nullptr;
    void Awake() override {
        for (auto& c : gameObject()->components())
            if (auto* col = dynamic_cast<Collider2D*>(c.get())) shared->wakeOrder.push_back(RefTo(col));
    }
};

// Notes what its object hears; objects without one hear nothing.
struct Ear : ComponentOf<Ear> {
    Shared* shared = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override {
        shared->heard.push_back(gameObject()->name + "<" + other.gameObject()->name);
    }
};

// Every pair of colliders in play, in wake order, tested the moment before the physics step (the
// last per-frame step runs right before it; nothing else moves in between in this world). Only
// pairs with a side that hears are followed; one that begins to be followed while it overlaps is
// news.
struct Referee : ComponentOf<Referee> {
    Shared* shared = nullptr;
    std::set<std::pair<uint64_t, uint64_t>> touching;
    void Update() override {
        std::vector<Collider2D*> live;
        for (auto& r : shared->wakeOrder)
            if (Collider2D* c = r.get())
                if (c->enabled && c->gameObject()->activeInHierarchy() && !c->gameObject()->isDestroyed())
                    live.push_back(c);
        bool anyHears = false;
        for (Collider2D* c : live) anyHears = anyHears || c->gameObject()->GetComponent<Ear>();
        if (!anyHears) ++shared->silentFrames;
        std::set<std::pair<uint64_t, uint64_t>> now;
        for (size_t i = 0; i < live.size(); ++i)
            for (size_t j = i + 1; j < live.size(); ++j) {
                if (!live[i]->Overlaps(*live[j])) continue;
                GameObject* gi = live[i]->gameObject();
                GameObject* gj = live[j]->gameObject();
                const bool hi = gi->GetComponent<Ear>() != nullptr, hj = gj->GetComponent<Ear>() != nullptr;
                if (!hi && !hj) continue;
                uint64_t a = gi->id(), b = gj->id();
                auto key = a < b ? std::pair{a, b} : std::pair{b, a};
                now.insert(key);
                if (touching.count(key)) continue;
                if (hi) shared->expected.push_back(gi->name + "<" + gj->name);
                if (hj) shared->expected.push_back(gj->name + "<" + gi->name);
            }
        touching = std::move(now);
    }
};

class Triggers : public ::testing::TestWithParam<unsigned> {};

TEST_P(Triggers, SameEventsInTheSameOrderAsTestingEveryPair) {
    std::mt19937 rng(GetParam());
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto coord = [&] { return static_cast<float>(pick(17) - 8) * 0.5f; };
    const Vec2 sizes[] = {{1, 1}, {2, 1}, {0.5f, 3}, {0, 0}, {300, 1}, {1, 1}};

    // In the later seeds boxes begin deaf and few come to hear, so for stretches nothing in play does.
    const bool fewHear = GetParam() > 4;
    Shared shared;
    World w;
    w.CreateObject("Referee")->AddComponent<Referee>()->shared = &shared;
    std::vector<Ref<GameObject>> groups, boxes;
    for (int i = 0; i < 3; ++i) groups.push_back(w.CreateObject("G" + std::to_string(i))->ref());
    int named = 0;
    auto box = [&](GameObject* parent) {
        GameObject* g = w.CreateObject("b" + std::to_string(named++), parent);
        g->transform().SetLocalPosition({coord(), coord(), 0});
        auto* c = g->AddComponent<Collider2D>();
        c->SetSize(sizes[pick(6)]);
        if (pick(6) == 0) g->AddComponent<Collider2D>()->SetOffset({0.5f, 0});  // two boxes on one object
        g->AddComponent<Waker>()->shared = &shared;
        if (!fewHear && pick(2) == 0) g->AddComponent<Ear>()->shared = &shared;  // the others are deaf
        boxes.push_back(g->ref());
        return g;
    };
    for (int i = 0; i < 16; ++i) box(pick(2) == 0 ? groups[static_cast<size_t>(pick(3))].get() : nullptr);
    w.FlushAwake();

    auto anyBox = [&]() -> GameObject* {
        for (int tries = 0; tries < 20; ++tries)
            if (GameObject* g = boxes[static_cast<size_t>(pick(static_cast<int>(boxes.size())))].get()) return g;
        return nullptr;
    };
    int events = 0;
    for (int frame = 0; frame < (fewHear ? 600 : 300) && !HasFailure(); ++frame) {
        for (int n = pick(4); n > 0; --n) {
            GameObject* g = anyBox();
            GameObject* group = groups[static_cast<size_t>(pick(3))].get();
            if (!g) break;
            switch (pick(12)) {
                case 0:
                case 1:
                case 2: g->transform().SetLocalPosition({coord(), coord(), 0}); break;
                case 3: group->transform().SetPosition({coord(), coord(), 0}); break;
                case 4: group->transform().SetLocalEulerAngles({0, pick(2) == 0 ? 180.0f : 0.0f, 0}); break;
                case 5: group->transform().SetLocalScale({pick(2) == 0 ? 2.0f : 1.0f, 1, 1}); break;
                case 6: {
                    auto* c = g->GetComponent<Collider2D>();
                    if (pick(2) == 0)
                        c->enabled = !c->enabled;
                    else
                        c->SetSize(sizes[pick(6)]);
                    break;
                }
                case 7: {
                    GameObject* t = pick(2) == 0 ? g : group;
                    t->SetActive(!t->activeSelf());
                    break;
                }
                case 8: g->transform().SetParent(pick(3) == 0 ? nullptr : group); break;
                case 9:
                    if (pick(2) == 0) w.Destroy(g);
                    break;
                case 10:  // a deaf box begins to hear, maybe while it overlaps others
                    if (!g->GetComponent<Ear>() && (!fewHear || pick(3) == 0)) g->AddComponent<Ear>()->shared = &shared;
                    break;
                default:
                    if (pick(2) == 0)
                        boxes.push_back(w.Instantiate(g, pick(2) == 0 ? group : nullptr)->ref());
                    else
                        box(group);  // wakes once its group is shown
                    break;
            }
        }
        shared.heard.clear();
        shared.expected.clear();
        w.Step(kFrame);
        ASSERT_EQ(shared.heard, shared.expected) << "frame " << frame;
        events += static_cast<int>(shared.heard.size());
    }
    EXPECT_GT(events, 20) << "the run should have raised plenty of events";
    if (fewHear) {
        EXPECT_GT(shared.silentFrames, 10) << "the run should have had frames where nothing could hear";
    }
}

// A deaf box shown again while nothing could hear, without moving, is still there for the next ear.
TEST(TriggersTest, ABoxShownWhileNothingHearsIsFoundWhenSomethingHearsAgain) {
    Shared shared;
    World w;
    GameObject* ear = w.CreateObject("ear");
    ear->transform().SetLocalPosition({5, 0, 0});
    ear->AddComponent<Collider2D>();
    ear->AddComponent<Ear>()->shared = &shared;
    GameObject* deaf = w.CreateObject("deaf");
    deaf->AddComponent<Collider2D>();
    w.Step(kFrame);
    ear->SetActive(false);
    w.Step(kFrame);
    deaf->SetActive(false);
    w.Step(kFrame);
    deaf->SetActive(true);
    w.Step(kFrame);
    ear->transform().SetLocalPosition({0, 0, 0});
    ear->SetActive(true);
    w.Step(kFrame);
    EXPECT_EQ(shared.heard, Log{"ear<deaf"});
}

INSTANTIATE_TEST_SUITE_P(Seeds, Triggers, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
}  // namespace qm
