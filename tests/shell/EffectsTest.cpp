// The small self-running effects of scene objects.
#include <gtest/gtest.h>

#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "shell/Delay.h"
#include "shell/DestroyIitself.h"
#include "shell/Disappear.h"
#include "shell/FailWait.h"
#include "shell/MainManager.h"
#include "shell/SetNativeSize.h"
#include "shell/ZoomIn.h"
#include "support/Harness.h"

namespace {

// The tests hang an effect on a bare object in the booted game, run a stated stretch of time and
// read back the object's scale, turn, colour, position, size or existence. Frames alone drive the
// effects once they are set up, so their parameters are set before the first frame runs. The
// harness is a fixture member, which gives each test its own game.
class Effects : public ::testing::Test {
protected:
    void SetUp() override { h.Boot(); }
    qm::GameObject* Make(const std::string& name) { return h.world().CreateObject(name); }
    Harness h;
};

TEST_F(Effects, DelayGrowsAfterASecondWithOvershoot) {
    qm::GameObject* g = Make("d");
    g->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    g->AddComponent<Delay>();
    // Stops just short of the one-second wait, when the scale must still be untouched.
    h.Run(0.98);
    EXPECT_FLOAT_EQ(g->transform().localScale().x, 0.2f);
    float peak = 0;
    // The peak is taken frame by frame because the overshoot past 1 has settled again by the end.
    for (int i = 0; i < 95; ++i) {
        h.Frame();
        peak = std::max(peak, g->transform().localScale().x);
    }
    EXPECT_GT(peak, 1.0f);
    EXPECT_FLOAT_EQ(g->transform().localScale().x, 1.0f);
}

TEST_F(Effects, FailWaitSpinsHalfATurnPerPeriodEvenWhenTimeStops) {
    qm::GameObject* g = Make("spin");
    g->AddComponent<FailWait>()->sheep = 0.5f;
    h.world().time().timeScale = 0;
    // 1.25 s at 0.5 s a half turn is 2.5 periods, 2.5 x 180 = 450 degrees, read without wrapping
    // at 360. One frame's turn is 6 degrees, which is the tolerance.
    h.Run(1.25 + 1.0 / 60);
    EXPECT_NEAR(g->transform().localEulerAngles().z, 450.0f, 6.0f);
}

TEST_F(Effects, DisappearFadesOutThenRemovesItsObject) {
    qm::GameObject* g = Make("fade");
    auto* sr = g->AddComponent<qm::SpriteRenderer>();
    g->AddComponent<Disappear>();
    // The reference turns false once the object is destroyed; the plain pointer must not be used
    // after that.
    auto ref = g->ref();
    h.Run(0.5);
    EXPECT_NEAR(sr->color.a, 0.5f, 0.03f);
    h.Run(0.6);
    EXPECT_FALSE(ref);
}

TEST_F(Effects, ZoomInPulsesForever) {
    qm::GameObject* g = Make("pulse");
    g->AddComponent<ZoomIn>()->size = 1.5f;
    h.Run(0.5 + 1.0 / 60);
    EXPECT_NEAR(g->transform().localScale().x, 1.5f, 0.03f);
    h.Run(0.5);
    EXPECT_NEAR(g->transform().localScale().x, 1.0f, 0.03f);
    // Ten more seconds are ten whole one-second pulses, so the scale is back at the same point of
    // the cycle.
    h.Run(10.0);
    EXPECT_NEAR(g->transform().localScale().x, 1.0f, 0.03f);
}

TEST_F(Effects, RefusedPieceShakesFliesBackAndGoes) {
    MainManager& mm = *MainManager::Instance;
    ASSERT_FALSE(mm.glow.empty());
    // Lit beforehand, so the test can tell that the glow stays on during the flight and goes out
    // when the piece goes.
    mm.glow[3]->SetActive(true);
    qm::GameObject* g = Make("500(Clone)");
    g->transform().SetPosition({1, 1, 0});
    auto* d = g->AddComponent<DestroyIitself>();
    d->oldPos = {3, -2, 0};
    d->Join(mm);
    auto ref = g->ref();
    h.Run(0.1);
    qm::Vec3 mid = g->transform().position();
    EXPECT_LE(std::fabs(mid.x - 1), 0.21f);
    EXPECT_LE(std::fabs(mid.y - 1), 0.21f);
    // It starts moving the frame after it is attached, so 0.4 s later it is one frame short of home.
    h.Run(0.3);
    EXPECT_TRUE(ref);
    EXPECT_NEAR(g->transform().position().x, 3.0f, 0.05f);
    EXPECT_NEAR(g->transform().position().y, -2.0f, 0.05f);
    EXPECT_TRUE(mm.glow[3]->activeSelf());
    h.Frame();
    EXPECT_FALSE(ref);
    for (auto& gl : mm.glow) EXPECT_FALSE(gl->activeSelf());
}

TEST_F(Effects, SetNativeSizeTakesTheSpritesSize) {
    qm::GameObject* g = Make("img");
    auto* img = g->AddComponent<qm::Image>();
    img->sprite = std::make_shared<qm::Sprite>(qm::Sprite{"t", 37, 51});
    // Differs from the sprite's 37 x 51, so an effect that did nothing would fail.
    img->size = {1, 1};
    g->AddComponent<SetNativeSize>();
    h.Frame();
    EXPECT_EQ(img->size, (qm::Vec2{37, 51}));
}

}  // namespace
