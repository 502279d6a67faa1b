// A pop-up that is shown keeps what lies behind it covered, whichever pop-up closed before it: the
// calendar after the day-7 gift panel closes over it, and a day's summary brought back at start
// after the calendar that opened over it is claimed and closes.
#include "home/MetaFixture.h"
#include "platform/Image.h"
#include "support/RewardedAd.h"

namespace {

using namespace GameStates;

class PopUpDim : public MetaTest {
protected:
    PopUpDim() : MetaTest(NotSignedIn()) {}
    // The dim layer is dark and catches every touch meant for what lies behind the pop-ups.
    void ExpectCovered(const char* what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(mm().plane->raycastTarget);
        EXPECT_NEAR(mm().plane->color.a, 150.0f / 255.0f, 1e-4f);
        EXPECT_FALSE(h.Try("press-label warehouse"));
        EXPECT_FALSE(h.Try("press-label open_shop"));
        EXPECT_FALSE(h.Try("press-label decoration"));
    }
    State GiftOpen() { return PanelOpen("the gift panel", mm().signGet, mm().signGetOpenTween); }
};

TEST_F(PopUpDim, TheCalendarStaysCoveredOnceTheGiftPanelOverItCloses) {
    ClaimedBefore(6, "2026-12-22T20:00:00");
    BootAt(At(23, 10));
    ASSERT_TRUE(h.RunUntil(CalendarOpen(), 2));
    PressAndWatch(h, "sign_gift_claim");
    ASSERT_TRUE(h.RunUntil(GiftOpen(), 2));
    h.Do("press-label sign_gift/close");
    ASSERT_TRUE(h.RunUntil(SignRewardClosed(), 1.0));
    ASSERT_FALSE(Shown(mm().signGet));
    ASSERT_TRUE(Shown(mm().sign));
    ExpectCovered("the calendar alone");
    EXPECT_TRUE(Shown(hb().home));

    // The calendar closed, the dim goes with it and the home screen answers again.
    h.Do("press-label close");
    ASSERT_TRUE(h.RunUntil(PanelClosed("the calendar", mm().sign), 1));
    h.Run(0.1);
    EXPECT_FALSE(mm().plane->raycastTarget);
    EXPECT_NEAR(mm().plane->color.a, 0.0f, 1e-4f);
    EXPECT_TRUE(h.Try("press-label open_shop"));
}

TEST_F(PopUpDim, ASummaryBroughtBackAtStartStaysCoveredOnceTheCalendarIsClaimed) {
    ClaimedBefore(2, "2026-12-22T20:00:00");
    BootAt(At(22, 21));
    h.Run(0.5);
    // The game closed on day 1's summary: $100 earned, nothing spent yet.
    Prefs::SetInt("Level", 5);
    Prefs::SetInt("DailyOpen", 1);
    Prefs::SetInt("Earn", 10000);
    Prefs::SetInt("Deficit", 0);
    Prefs::SetInt("Coin", 100000);
    SetDrawer({10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    h.Frame();
    h.Restart();
    BootAt(At(23, 10));
    ASSERT_TRUE(h.RunUntil(DailyOpen(), 2));
    ASSERT_TRUE(h.RunUntil(CalendarOpen(), 2));
    h.Do("press-label sign_claim");
    ASSERT_TRUE(h.RunUntil(PanelClosed("the calendar", mm().sign), 1));
    h.Run(0.6);
    ASSERT_TRUE(Shown(mm().daily));
    const int32_t coin = Prefs::GetInt("Coin");
    ExpectCovered("the summary");
    EXPECT_EQ(Prefs::GetInt("Coin"), coin);
    EXPECT_EQ(Prefs::GetInt("Deficit"), 0);
    EXPECT_EQ(Prefs::GetInt("DecorationHome"), 0);
}

}  // namespace
