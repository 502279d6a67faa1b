// A window that changes shape during play lays the game out as a start at that shape would, with
// nothing lost: the same picture as a fresh start at each size, at the home screen, with a guest at
// the counter and with the drawer brought into view by a resize in the middle of the strip's move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Prefs.h"
#include "home/HomeBtn.h"
#include "platform/Camera.h"
#include "shell/GameCamera.h"
#include "support/GameStates.h"
#include "support/Golden.h"
#include "support/Harness.h"
#include "support/NextGuest.h"

namespace {

struct Size {
    int w, h;
    std::string Line() const { return "screen " + std::to_string(w) + "x" + std::to_string(h); }
};

constexpr Size kPortrait{1080, 1920}, kWide{1440, 1080};

// One short game: the home screen, the first guest (a seller) at the counter, then the seller's
// price accepted, which brings the drawer into view. resizes[i], when set, is the window's size from
// step i on (at step 2 in the middle of the strip's move). Returns a picture per step.
std::vector<std::string> Play(Size start, const std::vector<Size>& resizes, const std::string& name) {
    Harness::Setup s;
    s.screenW = start.w;
    s.screenH = start.h;
    Harness h(s);
    auto resize = [&](size_t step) {
        if (step < resizes.size() && resizes[step].w > 0) h.Do(resizes[step].Line());
    };
    std::vector<std::string> shots;
    auto shoot = [&] {
        h.Frame();
        shots.push_back(ShotNow(h.world(), name + "-" + std::to_string(shots.size())));
    };
    h.Boot();
    // Enough money for any seller, in the drawer as in the balance.
    Prefs::SetInt("Coin", 100000);
    Prefs::SetInt("10000", 10);
    resize(0);
    shoot();
    NextGuestIs(GuestKind::SellerOrThief);
    h.Do("press-label open_shop");
    EXPECT_TRUE(h.RunUntil(GameStates::GuestAtCounter()));
    resize(1);
    shoot();
    h.Do("press-label deal");
    h.Run(0.75);
    resize(2);
    h.Run(0.75);
    shoot();
    // The layout is the one a start at this size computes.
    const qm::Input& in = h.world().input();
    const float half = GameCamera::HalfHeightFor(static_cast<float>(in.screenWidth()), in.screenHeight());
    EXPECT_NEAR(h.world().camera()->orthographicSize, half, 1e-4) << name;
    EXPECT_NEAR(GameCamera::Instance->dis, GameCamera::DisFor(half), 1e-4) << name;
    EXPECT_NEAR(HomeBtn::Instance->main->transform().position().y, -GameCamera::DisFor(half), 1e-4)
        << name << ": the drawer rests where a start at this size puts it";
    return shots;
}

TEST(Resize, FromPortraitToThreeByFourAndBackLaysOutLikeAFreshStart) {
    const auto resized = Play(kPortrait, {kWide, {}, kPortrait}, "resized");
    const auto wide = Play(kWide, {}, "fresh-wide");
    const auto portrait = Play(kPortrait, {}, "fresh-portrait");
    ASSERT_EQ(resized.size(), 3u);
    ExpectSamePicture(resized[0], wide[0], "the home screen after 9:16 to 3:4");
    ExpectSamePicture(resized[1], wide[1], "the counter at 3:4");
    ExpectSamePicture(resized[2], portrait[2], "the drawer after 3:4 back to 9:16 during the strip's move");
}

// The shapes of a window dragged about (half size): each lays out as a start there would.
TEST(Resize, EveryShapeOfAWindowDraggedAboutMatchesAStartThere) {
    Harness::Setup s;
    s.screenW = 540;
    s.screenH = 960;
    Harness h(s);
    h.Boot();
    for (Size to : {Size{720, 540}, Size{540, 720}, Size{540, 1200}, Size{540, 960}}) {
        SCOPED_TRACE(to.Line());
        h.Do(to.Line());
        h.Frame();
        const qm::Input& in = h.world().input();
        // Up to 3:4 the game fills the window's height; the viewport is the window's at 9:20.
        const float aspect = std::min(static_cast<float>(to.w) / to.h, qm::Input::kWidestAspect);
        EXPECT_NEAR(static_cast<float>(in.screenWidth()) / in.screenHeight(), aspect, 2e-3);
        EXPECT_EQ(in.screenHeight(), to.h);
        const float half = GameCamera::HalfHeightFor(static_cast<float>(in.screenWidth()), in.screenHeight());
        EXPECT_NEAR(h.world().camera()->orthographicSize, half, 1e-4);
        EXPECT_NEAR(GameCamera::Instance->dis, GameCamera::DisFor(half), 1e-4);
        EXPECT_NEAR(HomeBtn::Instance->main->transform().position().y, GameCamera::DisFor(half), 1e-4);
    }
}

}  // namespace
