// Loads that fail: tried again after a growing wait, with the ad buttons saying no ad is at hand;
// marks change only in the game scene.
#include <algorithm>

#include "ads/AdsFixture.h"

namespace {

// Every ad button, unavailable (or available) with its marker, and the visuals in one colour.
void ExpectMarks(bool available, qm::Color visuals) {
    HomeBtn* hb = HomeBtn::Instance;
    ASSERT_FALSE(hb->btn.empty());
    for (auto& r : hb->btn) {
        qm::GameObject* b = r.get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetComponent<qm::Button>()->interactable, available) << b->name;
        EXPECT_EQ(b->transform().GetChild(b->transform().childCount() - 1)->activeSelf(), !available) << b->name;
    }
    ASSERT_FALSE(hb->btnImg.empty());
    ASSERT_FALSE(hb->btnText.empty());
    for (auto& i : hb->btnImg) EXPECT_EQ(i->color, visuals);
    for (auto& t : hb->btnText) EXPECT_EQ(t->color, visuals);
}

}  // namespace

TEST_F(AdsTest, FailedLoadsAreTriedAgainAfterAGrowingWaitUntilOneFills) {
    Start([](qm::ads::AdSettings& a) { a.fill = qm::ads::Fill::None; });
    const auto& made = net().simAdmob().createdUnits();
    std::vector<double> at;
    auto track = [&] {
        while (at.size() < made.size()) at.push_back(h->world().time().unscaledTime);
    };
    for (int i = 0; i < 60 * 200 && made.size() < 8; ++i) {
        h->Frame();
        track();
    }
    ASSERT_EQ(made.size(), 8u);
    // Each try takes the half-second load, then waits 2, 4, 8 ... seconds, a minute at the most.
    const double waits[] = {2, 4, 8, 16, 32, 60, 60};
    for (size_t i = 0; i + 1 < at.size(); ++i) EXPECT_NEAR(at[i + 1] - at[i], 0.5 + waits[i], 0.05) << i;
    EXPECT_FALSE(AdMiddleware::_adMiddleware->AdIsLoaded());
    // In the game scene every ad button now says no ad is at hand.
    ExpectMarks(false, AdMarks::kDimmed);

    h->Do("ad fill on");
    ASSERT_TRUE(WaitLoaded(61));
    ExpectMarks(true, qm::Color::White());

    // A fill starts the waits over: the next failure is tried again after 2 seconds.
    h->Do("ad fill off");
    Request(AdType::AddCoin);
    h->Do("ad leave");
    track();
    const size_t before = made.size();
    ASSERT_TRUE(h->RunUntil(
        [&] {
            track();
            return made.size() == before + 1;
        },
        5));
    EXPECT_NEAR(at.back() - at[before - 1], 0.5 + 2.0, 0.05);
}

TEST_F(AdsTest, WithNoFillEveryAdButtonGreysOutAndNothingIsGiven) {
    Start([](qm::ads::AdSettings& a) { a.fill = qm::ads::Fill::None; });
    Boot();
    const int32_t coin = Coin();
    ASSERT_TRUE(h->RunUntil(
        [] {
            qm::GameObject* b = HomeBtn::Instance->btn.front().get();
            return !b->GetComponent<qm::Button>()->interactable;
        },
        30));
    ExpectMarks(false, AdMarks::kDimmed);
    // Pressing one anyway (the tap is caught and does nothing).
    std::string err;
    h->Do("press-label coin_offer");
    h->Run(1);
    ScriptDriver d(
        h->session(), [this] { h->Frame(); }, nullptr, std::cout);
    EXPECT_FALSE(d.Execute("press-label wh_watch", err));
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Coin(), coin);
}

TEST_F(AdsTest, ALoadReportOutsideTheGameSceneChangesNothing) {
    Start();
    // An ad button of our own in the loading scene, marked unavailable and dimmed. Its HomeBtn has
    // none of the game scene's controllers and says so when it starts.
    h->ExpectErrorLine("no MainManager, DataManager");
    qm::World& w = h->world();
    h->Frame();
    ASSERT_EQ(w.activeSceneName(), "Loading");
    qm::GameObject* holder = w.CreateObject("HomeBtn");
    HomeBtn* hb = holder->AddComponent<HomeBtn>();
    qm::GameObject* button = w.CreateObject("AdButton", holder);
    button->AddComponent<qm::Button>()->interactable = false;
    qm::Image* icon = w.CreateObject("Icon", button)->AddComponent<qm::Image>();
    icon->color = AdMarks::kDimmed;
    w.CreateObject("NoAd", button);
    hb->btn.push_back(button->ref());
    hb->btnImg.push_back(icon->ref<qm::Image>());
    w.FlushAwake();
    ASSERT_EQ(HomeBtn::Instance, hb);

    ASSERT_TRUE(h->RunUntil(
        [] { return GoogleAdManager::_googleAdManager && GoogleAdManager::_googleAdManager->AdIsLoaded(); }, 3));
    ASSERT_EQ(w.activeSceneName(), "Loading");
    EXPECT_FALSE(button->GetComponent<qm::Button>()->interactable);
    EXPECT_TRUE(button->transform().GetChild(0)->activeSelf());
    EXPECT_EQ(icon->color, AdMarks::kDimmed);

    // The same report in the game scene refreshes every button.
    w.Destroy(holder);
    Boot();
    qm::GameObject* coinOffer = AdButton("HomeBtn.AddCoin");
    coinOffer->GetComponent<qm::Button>()->interactable = false;
    GoogleAdManager::_googleAdManager->HandleRewardedAdLoaded();
    ExpectMarks(true, qm::Color::White());
}

TEST_F(AdsTest, FlakyFillFailsSomeLoadsAtRandomFromTheSeed) {
    auto outcomes = [this] {
        Start([](qm::ads::AdSettings& a) { a.fill = qm::ads::Fill::Flaky; });
        h->Frame();
        std::string seen;
        auto owner = std::make_shared<int>(0);
        for (int i = 0; i < 24; ++i) net().Load(owner, [&seen](bool filled) { seen += filled ? 'F' : '-'; });
        h->Run(1);
        return seen;
    };
    const std::string a = outcomes();
    ASSERT_EQ(a.size(), 24u);
    EXPECT_NE(a.find('F'), std::string::npos);
    EXPECT_NE(a.find('-'), std::string::npos);
    EXPECT_EQ(outcomes(), a);  // the same seed, the same luck
}
