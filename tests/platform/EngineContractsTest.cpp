// Engine contracts the controllers lean on: copies of templates keep their components' flags, a
// completion owned by another object than the tween's target lives and dies with that owner, and
// each world maps the pointer through its own camera.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/EngineTestKit.h"
#include "platform/Input.h"
#include "platform/TweenExt.h"
#include "platform/World.h"

namespace qm {
namespace {

using enginetest::Frames;
using enginetest::kFrame;
using enginetest::Log;
using enginetest::Only;
using enginetest::Probe;

TEST(EngineContractsTest, ACopyOfATemplateKeepsEveryComponentFlag) {
    Log log;
    World w;
    GameObject* tpl = w.CreateTemplate("Piece");
    tpl->AddComponent<Collider2D>()->enabled = false;
    tpl->AddComponent<Probe>(&log, "root");
    GameObject* glow = w.CreateObject("Glow", tpl);
    glow->AddComponent<Probe>(&log, "glow")->enabled = false;

    GameObject* copy = w.Instantiate(tpl, nullptr, {0, 0, 0}, {0, 0, 0});
    EXPECT_FALSE(copy->GetComponent<Collider2D>()->enabled);
    EXPECT_TRUE(copy->GetComponent<Probe>()->enabled);
    EXPECT_FALSE(copy->transform().Find("Glow")->GetComponent<Probe>()->enabled);
    Frames(w, 2);
    // The disabled copy wakes but neither starts nor steps.
    EXPECT_EQ(Only(log, ".Start"), (Log{"root.Start"}));
    EXPECT_EQ(Only(log, ".Update"), (Log{"root.Update", "root.Update"}));
    EXPECT_EQ(Only(log, ".Awake"), (Log{"root.Awake", "glow.Awake"}));
}

// A completion handed its owner: a member function of it or a lambda without captures, nothing else.
struct Tally : ComponentOf<Tally> {
    int runs = 0;
    void Bump() { ++runs; }
};
template <class Fn>
constexpr bool TakenAsCompletion = requires(TweenHandle t, Ref<Tally> owner, Fn fn) {
    t.OnComplete(owner, fn);
};

TEST(EngineContractsTest, AnOwnedCompletionOnlyTakesItsOwnerAsAnArgument) {
    int outside = 0;
    Tally* raw = nullptr;
    auto captureless = [](Tally& t) { ++t.runs; };
    auto capturesCount = [&outside](Tally&) { ++outside; };
    auto capturesPointer = [raw](Tally&) { raw->Bump(); };
    auto takesNothing = [] {};
    static_assert(TakenAsCompletion<decltype(captureless)>);
    static_assert(TakenAsCompletion<decltype(&Tally::Bump)>);
    static_assert(!TakenAsCompletion<decltype(capturesCount)>);
    static_assert(!TakenAsCompletion<decltype(capturesPointer)>);
    static_assert(!TakenAsCompletion<decltype(takesNothing)>);
    (void)capturesCount;
    (void)capturesPointer;
    (void)takesNothing;
}

TEST(EngineContractsTest, AnOwnedCompletionRunsOnlyWhileItsOwnerLives) {
    struct Case {
        bool destroyOwner;
        bool destroyTarget;
        int expected;
    } cases[] = {
        {false, false, 2},  // both live: each form runs once, handed the owner
        {true, false, 0},   // the owner went first: the tween still lands, the completion does not run
        {false, true, 0},   // the target went: the whole tween is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.destroyOwner) + std::to_string(c.destroyTarget));
        World w;
        GameObject* holder = w.CreateObject("Owner");
        Tally* owner = holder->AddComponent<Tally>();
        const Ref<Tally> ownerRef = RefTo(owner);
        GameObject* figure = w.CreateObject("Figure");
        DOMoveX(*figure, 3, 0.5f).OnComplete(ownerRef, [](Tally& t) { ++t.runs; });
        DOMoveY(*figure, 1, 0.5f).OnComplete(ownerRef, &Tally::Bump);
        Frames(w, 10);
        if (c.destroyOwner) w.Destroy(holder);
        if (c.destroyTarget) w.Destroy(figure);
        Frames(w, 40);
        if (c.destroyOwner) {
            EXPECT_FALSE(ownerRef);
        } else {
            EXPECT_EQ(owner->runs, c.expected);
        }
        if (!c.destroyTarget) {
            EXPECT_FLOAT_EQ(figure->transform().position().x, 3.0f);
        }
    }
    // An owner destroyed earlier in the frame the tween ends still lives until the frame is over.
    World w;
    GameObject* holder = w.CreateObject("Owner");
    const Ref<Tally> owner = RefTo(holder->AddComponent<Tally>());
    GameObject* figure = w.CreateObject("Figure");
    static int ran;
    ran = 0;
    DOMoveY(*figure, 1, 0.5f).OnComplete([&] { w.Destroy(holder); });
    DOMoveX(*figure, 3, 0.5f).OnComplete(owner, [](Tally&) { ++ran; });
    Frames(w, 40);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(owner);
    EXPECT_EQ(w.FindByName("Owner"), nullptr);
}

TEST(EngineContractsTest, EachWorldMapsThePointerThroughItsOwnCamera) {
    World a, b;
    EXPECT_EQ(a.camera(), nullptr);
    auto camera = [](World& w, Vec3 at, float half) {
        GameObject* g = w.CreateObject("Main Camera");
        g->transform().SetPosition(at);
        auto* cam = g->AddComponent<Camera>();
        cam->orthographicSize = half;
        w.FlushAwake();
        return cam;
    };
    Camera* ca = camera(a, {2, 0, -10}, 5);
    Camera* cb = camera(b, {-4, 1, -10}, 10);
    EXPECT_EQ(a.camera(), ca);
    EXPECT_EQ(b.camera(), cb);
    const Vec2 centre{540, 960};
    EXPECT_EQ(a.input().ScreenToWorld(centre), (Vec3{2, 0, 0}));
    EXPECT_EQ(b.input().ScreenToWorld(centre), (Vec3{-4, 1, 0}));
    EXPECT_FLOAT_EQ(a.input().WorldToScreen({2, 5, 0}).y, 0.0f);  // half height 5 above the centre
    EXPECT_FLOAT_EQ(b.input().WorldToScreen({-4, 11, 0}).y, 0.0f);
    // Once its camera goes, a world falls back to the default view.
    b.Destroy(cb->gameObject());
    b.Step(kFrame);
    EXPECT_EQ(b.camera(), nullptr);
    EXPECT_EQ(b.input().ScreenToWorld(centre), (Vec3{0, 0, 0}));
    EXPECT_EQ(a.camera(), ca);
}

}  // namespace
}  // namespace qm
