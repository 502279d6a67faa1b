// A robber the player cannot pay while the video is only on its way: the coin offer opens and says
// so, and the robber waits. Only a network that cannot fill lets the robber take the balance.
#include "ads/AdsFixture.h"
#include "ads/ConfigServer.h"
#include "ads/VideoLoadingNote.h"
#include "encounter/MainBtn.h"
#include "platform/Text.h"
#include "shell/MainManager.h"
#include "support/GameStates.h"

namespace {

class VideoOnItsWay : public AdsTest {
protected:
    // A robber at the counter asking $200, with `coin` in the balance.
    void MeetRobber(int32_t coin) {
        Prefs::SetInt("Robber", 1);
        Prefs::SetInt("RobberNum", 0);
        Prefs::SetInt("Coin", coin);
        h->Do("press-label open_shop");
        ASSERT_TRUE(h->RunUntil(GameStates::GuestAtCounter(), 10));
        ASSERT_TRUE(MainBtn::Instance->guestPositive->CompareTag("Robber"));
    }
    // Pay pressed while the balance falls short: the coin offer opens over the robber.
    void PayFallsShort() {
        const int32_t coin = Coin();
        h->Do("press-label pay");
        ASSERT_TRUE(h->RunUntil(GameStates::CoinOfferOpen(), 2));
        EXPECT_EQ(Coin(), coin);
        EXPECT_EQ(Prefs::GetInt("Robber"), 1);
        EXPECT_FALSE(HomeBtn::Instance->isDie);
    }
    // The coin offer's video watched to its end, and the panel closed again.
    void WatchCoinOffer() {
        const int32_t coin = Coin();
        h->Do("press-label wh_watch");
        h->Do("ad watch");
        EXPECT_EQ(Coin(), coin + 10000);
        h->Do("press-label close");
        ASSERT_TRUE(h->RunUntil(GameStates::CoinOfferClosed(), 2));
    }
    qm::GameObject* Note() {
        qm::GameObject* panel = MainManager::Instance->watchAd.get();
        return panel->GetComponent<VideoLoadingNote>()->note.get();
    }
    bool NoteShown() { return Note()->activeInHierarchy(); }
    VideoState Video() { return AdMiddleware::_adMiddleware->RewardedVideo(); }
};

}  // namespace

// Right after the coin offer's video the next one takes three seconds to load: the robber waits
// through it, and the player pays after the second video.
TEST_F(VideoOnItsWay, ARobberRightAfterACoinOfferVideoOpensTheCoinOfferWhileTheNextLoads) {
    Start([](qm::ads::AdSettings& a) { a.loadSeconds = 3; });
    Boot();
    MeetRobber(5000);
    ASSERT_TRUE(WaitLoaded(5));
    PayFallsShort();
    EXPECT_FALSE(NoteShown());  // a video is ready: nothing to say
    WatchCoinOffer();
    ASSERT_EQ(Video(), VideoState::Loading);

    PayFallsShort();
    EXPECT_EQ(Prefs::GetInt("RobberNum"), 0);
    EXPECT_FALSE(Prefs::HasKey("Deficit"));
    ASSERT_TRUE(NoteShown());
    EXPECT_EQ(Note()->GetComponent<qm::Text>()->text, "The video is loading, one moment…");
    // Watch does nothing until the video is in; then the note goes.
    h->Do("press-label wh_watch");
    h->Run(0.5);
    EXPECT_FALSE(Showing());
    ASSERT_TRUE(WaitLoaded(3));
    h->Frame();
    EXPECT_FALSE(NoteShown());
    WatchCoinOffer();

    h->Do("press-label pay");
    EXPECT_EQ(Coin(), 25000 - 20000);
    EXPECT_EQ(Prefs::GetInt("Deficit"), 20000);
    EXPECT_EQ(Prefs::GetInt("RobberNum"), 1);
    EXPECT_FALSE(GameStates::Shown(MainManager::Instance->watchAd));
}

TEST_F(VideoOnItsWay, TheLoadingNoteSpeaksThePlayersLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"Chinese", "视频加载中，请稍候……"},
        {"English", "The video is loading, one moment…"},
        {"Arabic", "جارٍ تحميل الفيديو، لحظة…"},
    };
    for (auto [language, text] : cases) {
        // The first video is still on its way when the game scene opens.
        Start([](qm::ads::AdSettings& a) { a.loadSeconds = 20; }, language);
        Boot();
        h->Do("press-label coin_offer");
        ASSERT_TRUE(h->RunUntil(GameStates::CoinOfferOpen(), 2)) << language;
        ASSERT_EQ(Video(), VideoState::Loading) << language;
        EXPECT_TRUE(NoteShown()) << language;
        EXPECT_EQ(Note()->GetComponent<qm::Text>()->text, text) << language;
    }
}

// A failed load waiting for its next try is a network that cannot fill: the robber takes the balance.
// Once the next try is on its way, the coin offer opens again.
TEST_F(VideoOnItsWay, OnlyAFailedLoadWaitingForItsRetryLetsTheRobberTakeTheBalance) {
    Start([](qm::ads::AdSettings& a) { a.fill = qm::ads::Fill::None; });
    Boot();
    MeetRobber(1234);
    // The first load failed long ago; the next try is either on its way or waiting.
    ASSERT_TRUE(h->RunUntil([this] { return Video() == VideoState::Loading; }, 120));
    h->Do("press-label pay");
    h->Frame();
    EXPECT_TRUE(GameStates::Shown(MainManager::Instance->watchAd));
    EXPECT_TRUE(NoteShown());
    EXPECT_EQ(Coin(), 1234);
    // That try fails too: the note goes, and Watch greys out.
    ASSERT_TRUE(h->RunUntil([this] { return Video() == VideoState::Unavailable; }, 2));
    h->Frame();
    EXPECT_FALSE(NoteShown());
    EXPECT_FALSE(Interactable(AdButton("HomeBtn.AddCoin")));
    ASSERT_TRUE(h->RunUntil(GameStates::CoinOfferOpen(), 2));
    h->Do("press-label close");
    ASSERT_TRUE(h->RunUntil(GameStates::CoinOfferClosed(), 2));
    ASSERT_EQ(Video(), VideoState::Unavailable);
    h->Do("press-label pay");
    EXPECT_EQ(Coin(), 0);
    EXPECT_EQ(Prefs::GetInt("Deficit"), 1234);
    EXPECT_EQ(Prefs::GetInt("RobberNum"), 1);
    EXPECT_FALSE(GameStates::Shown(MainManager::Instance->watchAd));
}

// AdMob cannot fill here, Pangle can, and the configuration server selects Pangle after AdMob's first
// load has failed. AdMob's adapter then asks for nothing more, so the buttons keep showing Pangle's
// video: the coin offer pays and a robber the player could not pay is paid.
TEST_F(VideoOnItsWay, WithPangleSelectedAdMobsFailuresLeaveTheButtonsAlone) {
    const std::string pangle = R"({"game":"Corvane","type_android_cn":"穿山甲","type_android_en":"穿山甲"})";
    Reply slow{200, pangle};
    slow.delayMs = 2000;
    ConfigServer server(slow);
    StartAsking(server.port);
    net().SetFill("AdMob", qm::ads::Fill::None);
    GoogleAdManager* admob = nullptr;
    ASSERT_TRUE(h->RunUntil(
        [&admob] {
            admob = GoogleAdManager::_googleAdManager;
            return admob && admob->retry().waiting();
        },
        2));
    ASSERT_TRUE(JudgeServerConnect::_judgeServerConnect->requestPending()) << "the reply came before AdMob failed";
    ASSERT_TRUE(WaitForReply());
    ASSERT_EQ(JudgeServerConnect::_judgeServerConnect->useADType, ADType::Pangle);
    const size_t admobObjects = net().simAdmob().createdUnits().size();

    Boot();
    MeetRobber(5000);
    ASSERT_TRUE(WaitLoaded(5));
    PayFallsShort();
    // Long enough for several of AdMob's retries, had it kept trying.
    h->Run(40);
    EXPECT_EQ(net().simAdmob().createdUnits().size(), admobObjects);
    EXPECT_TRUE(Interactable(AdButton("HomeBtn.AddCoin")));
    EXPECT_FALSE(MarkerShown(AdButton("HomeBtn.AddCoin")));
    WatchCoinOffer();
    ASSERT_TRUE(WaitLoaded(5));
    h->Run(20);
    h->Do("press-label coin_offer");
    ASSERT_TRUE(h->RunUntil(GameStates::CoinOfferOpen(), 2));
    WatchCoinOffer();

    h->Do("press-label pay");
    EXPECT_EQ(Coin(), 5000);
    EXPECT_EQ(Prefs::GetInt("RobberNum"), 1);
}
