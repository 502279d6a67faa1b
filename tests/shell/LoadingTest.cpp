// The loading bar measures four seconds; only then does the game scene load.
#include <gtest/gtest.h>

#include "platform/Image.h"
#include "shell/Load.h"
#include "support/Harness.h"

namespace {

TEST(Loading, BarFillsInFourSecondsThenTheGameSceneLoads) {
    Harness h;
    h.Frame();
    qm::Image* bar = nullptr;
    qm::GameObject* scroll = nullptr;
    h.world().ForEach([&](qm::GameObject* g) {
        if (auto* l = g->GetComponent<Load>()) {
            bar = l->progress.get();
            scroll = l->scroll.get();
        }
    });
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(h.world().activeSceneName(), "Loading");
    h.Run(2.0);
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.02f);
    h.Run(1.95);
    EXPECT_EQ(h.world().activeSceneIndex(), 0);
    EXPECT_LT(bar->fillAmount, 1.0f);
    EXPECT_LT(scroll->transform().position().y, 561.0f);
    h.Run(0.1);
    EXPECT_EQ(h.world().activeSceneIndex(), 1);
    EXPECT_EQ(h.world().activeSceneName(), "Build");
}

TEST(Loading, TheBarMeasuresGameTimeNotFrames) {
    // Long frames (a slow device) fill the bar in the same four seconds.
    Harness h;
    h.Frame();
    for (int i = 0; i < 15; ++i) h.session().Step(0.25f);
    EXPECT_EQ(h.world().activeSceneIndex(), 0);
    h.session().Step(0.25f);
    h.session().Step(0.25f);
    EXPECT_EQ(h.world().activeSceneIndex(), 1);
}

}  // namespace
