// The ad view's close button: a script's press, a tap and `ad leave` close the ad alike, and the
// view's controls pass the same wiring check as the scene's.
#include "ads/AdsFixture.h"
#include "scene/Wiring.h"

class AdClose : public AdsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AdClose, ClosesTheWatchedAdAndPaysOnce) {
    Start();
    Boot();
    ASSERT_TRUE(WaitLoaded());
    const int32_t coin = Coin();
    Request(AdType::AddCoin);
    qm::ads::AdView* v = net().showing();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(SceneBuilder::UnresolvedOperations(*v->gameObject()), std::vector<std::string>{});
    ASSERT_TRUE(h->RunUntil([v] { return v->complete(); }, 10));
    h->Do(GetParam());
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Coin(), coin + 10000);
    // The name went with the view: nothing is left to press.
    EXPECT_FALSE(h->Try("press Ad.Close"));
    h->Run(1);
    EXPECT_EQ(Coin(), coin + 10000);
}

INSTANTIATE_TEST_SUITE_P(Ways, AdClose, ::testing::Values("press Ad.Close", "press-label ad_close", "ad leave"));
