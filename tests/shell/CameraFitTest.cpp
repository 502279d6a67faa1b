// The camera keeps the visible width and finds the counter's resting height for each screen shape.
#include <gtest/gtest.h>

#include "home/HomeBtn.h"
#include "platform/Camera.h"
#include "shell/GameCamera.h"
#include "support/Harness.h"

namespace {

TEST(CameraFit, ScreenShapesTable) {
    struct Case {
        int w, h;
        float half, dis;
    } cases[] = {
        {1080, 1920, 9.557333f, -5.448366f},
        {1080, 2340, 11.648f, -3.3577f},
        {1536, 2048, 7.168f, -5.9262f},
    };
    for (auto c : cases) {
        Harness::Setup s;
        s.screenW = c.w;
        s.screenH = c.h;
        Harness h(s);
        h.Boot();
        GameCamera& gc = *GameCamera::Instance;
        EXPECT_NEAR(h.world().camera()->orthographicSize, c.half, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(gc.dis, c.dis, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(gc.fact_aspect_ratio, static_cast<float>(c.w) / c.h, 1e-6);
        // The counter strip rests at (0, dis).
        qm::Vec3 p = HomeBtn::Instance->main->transform().position();
        EXPECT_NEAR(p.y, c.dis, 1e-4);
        EXPECT_EQ(p.x, 0.0f);
        // The visible width is the same everywhere.
        EXPECT_NEAR(2 * h.world().camera()->orthographicSize * c.w / c.h, 10.752f, 1e-3);
    }
}

TEST(CameraFit, BothBranchesMeetAtTheReferenceShape) {
    EXPECT_NEAR(GameCamera::DisFor(9.557334f), -5.448366f, 1e-5);
    EXPECT_NEAR(GameCamera::DisFor(9.5573f), -5.448366f, 1e-4);
    // Taller screens follow the lower edge one for one; wider ones move by a fifth.
    EXPECT_NEAR(GameCamera::DisFor(10.557334f) - GameCamera::DisFor(9.557334f), 1.0f, 1e-4);
    EXPECT_NEAR(GameCamera::DisFor(8.557334f) - GameCamera::DisFor(9.557334f), -0.2f, 1e-4);
}

}  // namespace
