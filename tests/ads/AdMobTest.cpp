// Rewarded videos through the facade and the AdMob adapter on the simulated network.
#include "ads/AdsFixture.h"

TEST_F(AdsTest, WatchedToTheEndTheCoinOfferPaysOnceAndTheNextAdLoads) {
    Start();
    Boot();
    ASSERT_TRUE(WaitLoaded());
    const int32_t coin = Coin(), earn = Prefs::GetInt("Earn"), notes = Prefs::GetInt("10000");
    const size_t made = net().simAdmob().createdUnits().size();
    Request(AdType::AddCoin);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(h->Dump().find("\"ads\":{\"network\":\"Admob\",\"loaded\":false,\"showing\":true,\"purpose\":0}") !=
                  std::string::npos,
              true)
        << h->Dump();
    h->Do("ad watch");
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Coin(), coin + 10000);
    EXPECT_EQ(Prefs::GetInt("Earn"), earn + 10000);
    EXPECT_EQ(Prefs::GetInt("10000"), notes + 1);
    // The close asked for the next video at once, for the same unit.
    ASSERT_EQ(net().simAdmob().createdUnits().size(), made + 1);
    EXPECT_EQ(net().simAdmob().createdUnits().back(), "unit-rewarded");
    EXPECT_TRUE(WaitLoaded());
    h->Run(3);
    EXPECT_EQ(Coin(), coin + 10000);
}

TEST_F(AdsTest, AdMobLeftEarlyGivesNothingResumesTheMusicAndRequestsAnotherAd) {
    Start();
    Boot();
    ASSERT_TRUE(WaitLoaded());
    h->Run(2);
    ASSERT_TRUE(Music().isPlaying());
    const float at = Music().time();
    const int32_t coin = Coin();
    const size_t made = net().simAdmob().createdUnits().size();
    Request(AdType::AddCoin);
    ASSERT_TRUE(Showing());
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_FLOAT_EQ(GoogleAdManager::_googleAdManager->t, at);
    h->Run(2);  // well before the end
    h->Do("ad leave");
    EXPECT_EQ(Coin(), coin);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_NEAR(Music().time(), at, 2.5f / 60.0f);  // from where it stopped: no "Voice" in the store
    EXPECT_EQ(net().simAdmob().createdUnits().size(), made + 1);
    EXPECT_TRUE(WaitLoaded());
    h->Run(6);
    EXPECT_EQ(Coin(), coin);
}

TEST_F(AdsTest, VoiceOffKeepsTheMusicStoppedAfterAnAd) {
    Start();
    Boot();
    ASSERT_TRUE(WaitLoaded());
    Prefs::SetInt("Voice", 0);
    Request(AdType::AddCoin);
    h->Do("ad watch");
    EXPECT_FALSE(Music().isPlaying());
}

TEST_F(AdsTest, OnlyTheLaterOfTwoRequestsIsRewardedAndOnlyOnce) {
    Start();
    Boot();
    ASSERT_TRUE(WaitLoaded());
    const int32_t coin = Coin();
    // Two bonus buttons in one go: the second purpose replaces the first before any reward.
    Request(AdType::Curse, "MainBtn.CallPolice");
    Request(AdType::AddCoin);
    EXPECT_EQ(GoogleAdManager::_googleAdManager->adType, AdType::AddCoin);
    h->Do("ad watch");
    EXPECT_EQ(Coin(), coin + 10000);

    // And a request while the next ad is still loading is overwritten by the one after it.
    ASSERT_FALSE(AdMiddleware::_adMiddleware->AdIsLoaded());
    Request(AdType::Curse, "MainBtn.CallPolice");
    EXPECT_FALSE(Showing());
    ASSERT_TRUE(WaitLoaded());
    Request(AdType::AddCoin);
    h->Do("ad watch");
    EXPECT_EQ(Coin(), coin + 20000);
}

TEST_F(AdsTest, DuplicatedEarnedAndClosedReportsGrantNothingMore) {
    Start();
    Boot();
    ASSERT_TRUE(WaitLoaded());
    const int32_t coin = Coin();
    GoogleAdManager* g = GoogleAdManager::_googleAdManager;
    auto shown = g->rewardedAd;
    Request(AdType::AddCoin);
    h->Do("ad watch");
    ASSERT_EQ(Coin(), coin + 10000);
    const size_t made = net().simAdmob().createdUnits().size();
    // The network says it all again about the ad that was shown.
    shown->OnUserEarnedReward(qm::ads::admob::Reward{"coins", 1});
    shown->OnAdClosed();
    EXPECT_EQ(Coin(), coin + 10000);
    EXPECT_EQ(net().simAdmob().createdUnits().size(), made);

    // A second earned report while the current ad is still up, too.
    ASSERT_TRUE(WaitLoaded());
    Request(AdType::AddCoin);
    ASSERT_TRUE(h->RunUntil([this] { return net().showing() && net().showing()->complete(); }, 10));
    ASSERT_EQ(Coin(), coin + 20000);
    g->rewardedAd->OnUserEarnedReward(qm::ads::admob::Reward{"coins", 1});
    h->Do("ad leave");
    EXPECT_EQ(Coin(), coin + 20000);
}

TEST_F(AdsTest, TheAdViewTakesEveryTouchAndTheGameClockRuns) {
    Start();
    Boot();
    ASSERT_TRUE(WaitLoaded());
    Request(AdType::AddCoin);
    ASSERT_TRUE(Showing());
    const double t0 = h->world().time().time;
    std::string err;
    ScriptDriver d(
        h->session(), [this] { h->Frame(); }, nullptr, std::cout);
    // The home screen's own buttons lie under the ad.
    EXPECT_FALSE(d.Execute("press-label settings", err));
    h->Run(1);
    EXPECT_NEAR(h->world().time().time - t0, 1.0 + 2.0 / 60.0, 0.05);
    h->Do("ad leave");
    EXPECT_TRUE(d.Execute("press-label settings", err)) << err;
}

TEST_F(AdsTest, AnInterstitialShowsWhenLoadedPausesTheMusicAndResumesItOnClose) {
    Start();
    Boot();
    ASSERT_TRUE(WaitLoaded());
    GoogleAdManager* g = GoogleAdManager::_googleAdManager;
    // t comes from the last rewarded video; the interstitial only pauses the music when it opens.
    Request(AdType::AddCoin);
    h->Do("ad leave");
    const float t = g->t;
    AdMiddleware::_adMiddleware->ShowInterstitialAd();
    EXPECT_FALSE(Showing());  // still loading: shown by its loaded report
    ASSERT_TRUE(h->RunUntil([this] { return Showing(); }, 2));
    EXPECT_TRUE(Music().isPaused());
    EXPECT_EQ(h->world().time().timeScale, 1.0f);
    const int32_t coin = Coin();
    h->Do("ad watch");
    EXPECT_EQ(Coin(), coin);  // an interstitial rewards nothing
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_NEAR(Music().time(), t, 2.5f / 60.0f);
    EXPECT_EQ(g->interstitialAd, nullptr);
    EXPECT_EQ(net().simAdmob().createdUnits().back(), "unit-interstitial");
}

TEST_F(AdsTest, AfterRemoveAdsInterstitialsStopAndRewardedVideosGoOn) {
    Start();
    Boot();
    ASSERT_TRUE(WaitLoaded());
    GoogleAdManager* g = GoogleAdManager::_googleAdManager;
    g->RemoveAds();
    EXPECT_TRUE(g->isRemoveAd);
    EXPECT_EQ(Prefs::GetInt("RemoveAds"), 1);
    const size_t made = net().simAdmob().createdUnits().size();
    AdMiddleware::_adMiddleware->ShowInterstitialAd();
    h->Run(2);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(net().simAdmob().createdUnits().size(), made);
    const int32_t coin = Coin();
    Request(AdType::AddCoin);
    h->Do("ad watch");
    EXPECT_EQ(Coin(), coin + 10000);
}

TEST_F(AdsTest, TheBannerIsAskedForOnTheUpdateAfterTheInitialisationReport) {
    Start();
    Boot();
    GoogleAdManager* g = GoogleAdManager::_googleAdManager;
    EXPECT_EQ(g->bannerView, nullptr);  // nothing starts the SDK's initialisation in a run
    g->HandleInitCompleteAction(qm::ads::admob::InitializationStatus{});
    EXPECT_EQ(g->bannerView, nullptr);
    h->Frame();
    ASSERT_NE(g->bannerView, nullptr);
    ASSERT_TRUE(h->RunUntil([this] { return h->world().FindByName("AdBanner") != nullptr; }, 2));
    // A banner does not take the screen: the home screen's buttons still work.
    h->Do("press-label settings");
    g->RemoveAds();
    EXPECT_EQ(g->bannerView, nullptr);
    h->Frame();
    EXPECT_EQ(h->world().FindByName("AdBanner"), nullptr);
}
