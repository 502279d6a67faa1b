// The police: called for a robber or a thief, an officer walks in, the guest is swapped for its
// handcuffed figure in the very frame the walk-out starts, both leave the same way, and the report
// pays its reward once.
#include "encounter/CounterFixture.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "support/RewardedAd.h"

namespace {

class Police : public CounterTest {
protected:
    void MeetRobber() {
        Prefs::SetInt("Robber", 1);
        h.Do("press-label open_shop");
        ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 4));
        ASSERT_TRUE(mb().guestPositive->CompareTag("Robber"));
    }
    qm::GameObject* Guest() { return mb().guestPositive.get(); }
    bool Arrested() { return Guest() && Guest()->name.rfind("Arrested", 0) == 0; }
    Harness::State GuestArrested() {
        return {"the guest swapped for its handcuffed figure", [this] { return Arrested(); }};
    }
    Harness::State ReportUp() {
        return {"the arrest report shown", [this] { return Shown(mm().arrest); }};
    }
    float X(qm::GameObject* g) { return g->transform().position().x; }
    void Collect(int32_t coin0, int32_t robbers0, const std::string& op, int32_t reward) {
        ASSERT_TRUE(h.RunUntil(GameStates::ReportOpen(), 2));
        Sounds();
        const int32_t fives = dm().ReadMoneyNumData("5000"), hundreds = dm().ReadMoneyNumData("10000");
        if (op == "arrest_collect")
            h.Do("press-label " + op);
        else
            PressAndWatch(h, op);
        EXPECT_TRUE(Has(Sounds(), "Sound/coin"));
        EXPECT_EQ(dm().ReadCoinData(), coin0 + reward);
        EXPECT_EQ(Prefs::GetInt("Earn"), reward);
        EXPECT_EQ(Prefs::GetInt("RobberNum"), robbers0 + 1);
        EXPECT_EQ(mm().coinNum->text, mm().GetStringByNum((coin0 + reward) * 0.01));
        EXPECT_EQ(dm().ReadMoneyNumData("5000"), fives + (reward == 5000 ? 1 : 0));
        EXPECT_EQ(dm().ReadMoneyNumData("10000"), hundreds + (reward == 20000 ? 2 : 0));
        // The buttons stay tappable while the report shrinks away: a second collect pays nothing.
        qm::Engine::Get().world->registry().FindOperation("MainBtn.Catch")();
        mb().CatchDoubleAd();
        EXPECT_EQ(dm().ReadCoinData(), coin0 + reward);
        EXPECT_EQ(Prefs::GetInt("RobberNum"), robbers0 + 1);
        ASSERT_TRUE(h.RunUntil(GameStates::ReportClosed(), 2));
        ASSERT_TRUE(h.RunUntil(GameStates::GuestOnCounter(), 3));
        EXPECT_EQ(Prefs::GetInt("Level"), 2);  // the next guest is on the way
    }
};

TEST_F(Police, TheOfficerArrestsTheRobberInTheFrameTheWalkOutStarts) {
    MeetRobber();
    Prefs::SetInt("RobberNum", 2);
    const int32_t coin = dm().ReadCoinData();
    qm::Ref<qm::GameObject> robber = Guest()->ref();
    PressAndWatch(h, "police");
    EXPECT_EQ(Prefs::GetInt("Robber"), 0);
    EXPECT_TRUE(hb().isDie);
    EXPECT_TRUE(mm().isCatch);
    EXPECT_TRUE(ShownIndices(mm().btn).empty());
    EXPECT_TRUE(ShownIndices(mm().head).empty());
    qm::GameObject* officer = mb().police.get();
    ASSERT_TRUE(officer);
    mb().CallPoliceAd();  // a second reward sends nobody more
    EXPECT_EQ(mb().police.get(), officer);
    const bool fromLeft = mb().num == 1;
    EXPECT_EQ(officer->transform().eulerAngles().y, fromLeft ? 0.0f : 180.0f);
    EXPECT_NEAR(X(officer), fromLeft ? -11.0f : 8.0f, 0.2f);

    // Frame by frame until the figure at the counter is the handcuffed one.
    ASSERT_TRUE(h.RunUntil(GuestArrested(), 2.5));
    EXPECT_NEAR(X(officer), fromLeft ? -6.5f : 3.5f, 1e-3f);
    EXPECT_FALSE(robber);
    EXPECT_EQ(Guest()->name, "ArrestedRobber(Clone)");
    EXPECT_EQ(Guest()->transform().eulerAngles().y, fromLeft ? 0.0f : 180.0f);
    EXPECT_NEAR(Guest()->transform().position().y, dis(), 1e-4f);
    // The walk-out of the same frame already moves the handcuffed figure: "grab", then "walk".
    EXPECT_EQ(TriggerOf(mb().animator), "walk");
    EXPECT_EQ(mb().animator->triggerCount, 2);
    EXPECT_EQ(officer->transform().GetChild(0)->GetComponent<qm::Animator>()->lastTrigger, "grab");
    EXPECT_TRUE(Has(Sounds(), "Sound/alarm"));
    qm::GameObject* arrested = Guest();
    h.Frame();
    const float exit = fromLeft ? 1.0f : -1.0f;
    EXPECT_GT((X(arrested) + 1.5f) * exit, 0.0f);  // both leave the same way
    EXPECT_GT((X(officer) - (fromLeft ? -6.5f : 3.5f)) * exit, 0.0f);

    ASSERT_TRUE(h.RunUntil(ReportUp(), 3.5));
    EXPECT_FALSE(mm().isCatch);
    EXPECT_EQ(mm().face->sprite, mm().faces[0]);
    EXPECT_EQ(Prefs::GetInt("RobberNum"), 2);  // counted when the report is collected
    h.Run(0.6);
    EXPECT_FALSE(mb().guestPositive);
    h.Run(2.0);
    EXPECT_FALSE(mb().police);  // gone 5 s after the arrest
    EXPECT_EQ(dm().ReadCoinData(), coin);
    Collect(coin, 2, "arrest_collect", 5000);
}

TEST_F(Police, AnArrestedThiefLeavesItsItemBehindAndTheVideoRewardIsLarger) {
    ArriveAs(kThief);
    ASSERT_TRUE(mb().article);
    const int32_t coin = dm().ReadCoinData();
    const size_t deck = stock().testArray.size();
    PressAndWatch(h, "police");
    ASSERT_TRUE(h.RunUntil(GuestArrested(), 2.5));
    EXPECT_EQ(Guest()->name, "ArrestedThief(Clone)");
    EXPECT_TRUE(Guest()->CompareTag("Thieves"));
    ASSERT_TRUE(h.RunUntil(ReportUp(), 3.5));
    EXPECT_EQ(mm().face->sprite, mm().faces[1]);
    EXPECT_FALSE(mb().article);
    EXPECT_TRUE(stock().smallObjects.empty());
    EXPECT_TRUE(stock().bigObjects.empty());
    EXPECT_EQ(stock().testArray.size(), deck);
    Collect(coin, 0, "arrest_collect_ad", 20000);
}

// The fifth guest arrested: the report closes as the day's summary opens, which keeps the dim, and
// the counter's controls behind it stay out of reach.
TEST_F(Police, TheSummaryAfterAnArrestKeepsTheDimOverTheCounter) {
    Prefs::SetInt("Level", 4);
    ArriveAs(kThief);
    PressAndWatch(h, "police");
    ASSERT_TRUE(h.RunUntil(ReportUp(), 6));
    ASSERT_TRUE(h.RunUntil(GameStates::ReportOpen(), 2));
    h.Do("press-label arrest_collect");
    ASSERT_TRUE(mm().isSettlement);
    ASSERT_TRUE(h.RunUntil(GameStates::DailyOpen(), 2));
    EXPECT_GT(mm().plane->color.a, 0.5f);
    EXPECT_TRUE(mm().plane->raycastTarget);
    EXPECT_FALSE(h.Try("press-label settings")) << "the settings opened under the day's summary";
}

TEST_F(Police, OnlyAWaitingRobberOrThiefIsArrested) {
    ArriveAs(kGirl, GuestKind::SellerOrThief);
    mb().CallPoliceAd();  // a reward for the police with an honest seller at the counter
    EXPECT_FALSE(mb().police);
    EXPECT_FALSE(mm().isCatch);
    EXPECT_FALSE(hb().isDie);
}

}  // namespace
