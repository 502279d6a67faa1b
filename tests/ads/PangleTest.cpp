// Rewarded and full-screen videos through the Pangle adapter, selected by the configuration reply.
#include "ads/AdsFixture.h"
#include "ads/ConfigServer.h"
#include "ads/PangolinListeners.h"

namespace {
// The two language keys name different networks, so the session's language decides the outcome:
// the English sessions started here get Pangle from the second key, not the AdMob of the first.
const char* const kPangleForEnglish = R"({"game":"Corvane","type_android_cn":"AdMob","type_android_en":"穿山甲"})";
}

// Members of this class are destroyed before those of AdsTest, so the server is stopped and joined
// while the harness still exists.
class PangleTest : public AdsTest {
protected:
    // Pangle chosen by the reply, then into the game scene with a rewarded video held.
    void StartPangle(std::function<void(qm::ads::AdSettings&)> more = nullptr) {
        server = std::make_unique<ConfigServer>(Reply{200, kPangleForEnglish});
        StartAsking(server->port, "English", 10, more);
        // The choice of network has to be settled before Boot, since the tests expect the game
        // scene to start with Pangle in use. A failed ASSERT here leaves only this helper, not the
        // test that called it.
        ASSERT_TRUE(WaitForReply());
        ASSERT_EQ(JudgeServerConnect::_judgeServerConnect->useADType, ADType::Pangle);
        Boot();
    }
    PangolinController* P() { return PangolinController::_pangolinController; }
    std::unique_ptr<ConfigServer> server;
};

TEST_F(PangleTest, BothVideosAreAskedForAtStartRewardedFirstWithTheirSlots) {
    StartPangle();
    const auto& loads = net().simPangle().loads();
    ASSERT_GE(loads.size(), 2u);
    using K = qm::ads::SimPangle::Kind;
    EXPECT_EQ(loads[0].kind, K::Rewarded);
    EXPECT_EQ(loads[1].kind, K::FullScreen);
    const auto& r = loads[0].slot;
    EXPECT_EQ(r.codeId, "slot-rewarded");
    EXPECT_FALSE(r.hasExpressSize);
    EXPECT_TRUE(r.supportDeepLink);
    EXPECT_EQ(r.imageWidth, 1080);
    EXPECT_EQ(r.imageHeight, 1920);
    EXPECT_EQ(r.userId, "user123");
    EXPECT_EQ(r.mediaExtra, "media_extra");
    EXPECT_EQ(r.orientation, qm::ads::pangle::Orientation::Horizontal);
    const auto& f = loads[1].slot;
    EXPECT_EQ(f.codeId, "slot-fullscreen");
    EXPECT_TRUE(f.hasExpressSize);
    EXPECT_EQ(f.expressWidth, 400);
    EXPECT_EQ(f.expressHeight, 80);
    EXPECT_TRUE(f.supportDeepLink);
    EXPECT_EQ(f.imageWidth, 1080);
    EXPECT_EQ(f.userId, "");
    EXPECT_EQ(f.orientation, qm::ads::pangle::Orientation::Horizontal);
    // One loader, made on first use; the permissions asked for on every use.
    EXPECT_EQ(net().simPangle().adNativesMade(), 1);
    EXPECT_EQ(net().simPangle().permissionRequests(), static_cast<int>(loads.size()));
    EXPECT_TRUE(P()->isRewardedADLoaded());
    EXPECT_TRUE(P()->InterstitialIsLoaded());
    // AdMob's adapter was switched on first, but the facade now asks Pangle.
    EXPECT_TRUE(AdMiddleware::_adMiddleware->AdIsLoaded());
    EXPECT_NE(h->Dump().find("\"ads\":{\"network\":\"Pangle\",\"loaded\":true"), std::string::npos);
}

TEST_F(PangleTest, ClosedEarlyStillRewardsOnceAndTheNextVideoLoads) {
    StartPangle();
    ASSERT_TRUE(WaitLoaded());
    const int32_t coin = Coin();
    // Counted once the first video is in, so the single extra load found below can only come from
    // the close.
    const size_t loads = net().simPangle().loads().size();
    h->Run(1);
    const float at = Music().time();
    Request(AdType::AddCoin);
    ASSERT_TRUE(Showing());
    EXPECT_FALSE(Music().isPlaying());
    // The controller keeps the playback position from the moment the ad opens, and the music picks
    // up from it after the close.
    EXPECT_FLOAT_EQ(P()->t, at);
    // Two seconds is short of the ad's five-second countdown. Through AdMob the same early exit
    // pays nothing; here the close report itself grants the reward.
    h->Run(2);
    h->Do("ad leave");
    EXPECT_EQ(Coin(), coin + 10000);
    EXPECT_TRUE(Music().isPlaying());
    // The tolerance is two and a half frames at 60 a second, about 0.04 seconds, for the frames
    // that pass around the close.
    EXPECT_NEAR(Music().time(), at, 2.5f / 60.0f);
    // Dropped and asked for again at once.
    EXPECT_FALSE(P()->isRewardedADLoaded());
    EXPECT_FALSE(AdMiddleware::_adMiddleware->AdIsLoaded());
    ASSERT_EQ(net().simPangle().loads().size(), loads + 1);
    EXPECT_EQ(net().simPangle().loads().back().kind, qm::ads::SimPangle::Kind::Rewarded);
    EXPECT_TRUE(WaitLoaded());
    // Checked again after the reload: a new video arriving must not pay for the old one.
    EXPECT_EQ(Coin(), coin + 10000);
}

TEST_F(PangleTest, ADuplicatedCloseReportGrantsNothingMore) {
    StartPangle();
    ASSERT_TRUE(WaitLoaded());
    const int32_t coin = Coin();
    // No ad is shown here. The purpose is set by hand, as a request would leave it, and the
    // listener gets its reports directly. Starting from 500 coins, the first close makes 10500 and
    // the second must leave it there, so a grant has to use up the pending purpose.
    P()->adType = AdType::AddCoin;
    auto listener = std::make_shared<PangolinController::RewardAdInteractionListener>(P());
    listener->OnAdClose();
    listener->OnAdClose();
    EXPECT_EQ(Coin(), coin + 10000);
}

TEST_F(PangleTest, AFurtherLoadWhileAVideoIsHeldDoesNothing) {
    StartPangle();
    ASSERT_TRUE(WaitLoaded());
    const size_t loads = net().simPangle().loads().size();
    // A held video blocks a new request of its own kind, so neither call may add to the record of
    // loads.
    P()->LoadRewardVideoAd();
    P()->LoadFullScreenVideoAd();
    EXPECT_EQ(net().simPangle().loads().size(), loads);
}

TEST_F(PangleTest, NoVideoHeldTakesTheNoAdPath) {
    // The configuration reply still arrives and selects Pangle; only the ad loads come back empty.
    StartPangle([](qm::ads::AdSettings& a) { a.fill = qm::ads::Fill::None; });
    ASSERT_FALSE(P()->isRewardedADLoaded());
    const int32_t coin = Coin();
    qm::GameObject* b = AdButton("HomeBtn.AddCoin");
    Request(AdType::AddCoin);
    EXPECT_FALSE(Showing());
    // Checked without running a frame: the refusal marks the buttons within the request itself.
    EXPECT_FALSE(Interactable(b));
    EXPECT_TRUE(MarkerShown(b));
    // The dimming covers the images of all the ad buttons, not just the one pressed.
    for (auto& img : HomeBtn::Instance->btnImg) EXPECT_EQ(img->color, AdMarks::kDimmed);
    EXPECT_EQ(Coin(), coin);
}

TEST_F(PangleTest, TheFullScreenVideoShowsClosesAndLoadsAgain) {
    StartPangle();
    ASSERT_TRUE(P()->InterstitialIsLoaded());
    // Taken before the video opens, to show below that game time moved on rather than standing
    // still for the ad.
    const double t0 = h->world().time().time;
    AdMiddleware::_adMiddleware->ShowInterstitialAd();
    ASSERT_TRUE(Showing());
    h->Do("ad leave");
    // Read straight after the close, before the replacement has had time to load; the wait at the
    // end sees it arrive.
    EXPECT_FALSE(P()->InterstitialIsLoaded());
    EXPECT_EQ(net().simPangle().loads().back().kind, qm::ads::SimPangle::Kind::FullScreen);
    EXPECT_GT(h->world().time().time, t0);
    EXPECT_TRUE(h->RunUntil([this] { return P()->InterstitialIsLoaded(); }, 2));
}

TEST_F(PangleTest, TheExpressBannerShowsFromATypeOneListOnlyAndGoesOnDislike) {
    StartPangle();
    P()->LoadExpressBannerAd();
    // The banner request was the last one made, so it is the newest entry in the record.
    const auto& slot = net().simPangle().loads().back().slot;
    EXPECT_EQ(slot.codeId, "slot-banner");
    // The width follows the session's screen, 1080 by default, while the height is a fixed 40.
    EXPECT_EQ(slot.expressWidth, static_cast<float>(h->world().input().screenWidth()));
    EXPECT_EQ(slot.expressHeight, 40);
    EXPECT_EQ(slot.adCount, 1);
    ASSERT_TRUE(h->RunUntil([this] { return P()->mExpressBannerAd != nullptr; }, 2));
    EXPECT_NE(h->world().FindByName("AdBanner"), nullptr);
    // The dislike report is made by hand. The controller lets go of its banner at once, but the
    // object in the scene is looked for only after another frame.
    PangolinController::ExpressAdDislikeCallback(P(), 0).OnSelected(0, "not interested");
    EXPECT_EQ(P()->mExpressBannerAd, nullptr);
    h->Frame();
    EXPECT_EQ(h->world().FindByName("AdBanner"), nullptr);

    // An empty list, or a list for a listener of type 0, shows nothing.
    PangolinController::ExpressAdListener(P(), 1).OnExpressAdLoad({});
    EXPECT_EQ(P()->mExpressBannerAd, nullptr);
    std::vector<std::shared_ptr<qm::ads::pangle::ExpressAd>> one{nullptr};
    PangolinController::ExpressAdListener(P(), 0).OnExpressAdLoad(one);
    EXPECT_EQ(P()->mExpressBannerAd, nullptr);
}
