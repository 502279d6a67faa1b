// The help a new player gets: storage moves one room per swipe, the money panel follows every
// piece, the right compartment glows after a wrong drop, and the "Hints" pulse.
#include <gtest/gtest.h>

#include "cash/CashFixture.h"
#include "cash/CountingHint.h"
#include "cash/MoneyPanel.h"
#include "data/AmountText.h"
#include "data/Prefs.h"
#include "platform/KeyValueStore.h"
#include "warehouse/SpriteDrag.h"

namespace {

// A swipe of a third of the screen in 0.2 s, scripted, on a phone and in a landscape window.
TEST(StorageSwipe, AThirdOfTheScreenMovesOneRoomEitherWayAndATapNone) {
    for (auto [w, hgt] : {std::pair{1080, 1920}, std::pair{1440, 1080}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        Harness::Setup s;
        s.screenW = w;
        s.screenH = hgt;
        Harness h(s);
        h.Boot();
        Prefs::SetInt("WarehouseCount", 3);  // two rooms and the sign: stops 0, -10.8, -21.6
        h.Run(0.5);
        if (MainManager::Instance->sign->activeSelf()) h.Do("press-label close");  // the day's calendar
        ASSERT_TRUE(h.RunUntil(GameStates::CalendarClosed(), 1));
        h.Do("press-label warehouse");
        ASSERT_TRUE(h.RunUntil(GameStates::InWarehouse(), 2));
        SpriteDrag& drag = *SpriteDrag::Instance;
        auto x = [&] { return HomeBtn::Instance->warehouse->transform().position().x; };
        // The release is taken in the frame after the stroke; then the row snaps to its stop.
        auto Swipe = [&](const std::string& stroke) {
            h.Do(stroke);
            h.Frame();
            ASSERT_TRUE(h.RunUntil(GameStates::RowAtRest(), 0.4));
        };
        h.Do("swipe 0.5 0.55 0.5 0.55");  // held still for 0.2 s: a tap
        h.Run(0.4);                       // and the row stays where it was
        EXPECT_EQ(x(), 0.0f);
        Swipe("swipe 0.67 0.55 0.33 0.55");
        EXPECT_EQ(drag.index, 1);
        EXPECT_FLOAT_EQ(x(), -10.8f);
        Swipe("swipe 0.67 0.55 0.33 0.55");
        EXPECT_EQ(drag.index, 2);
        EXPECT_FLOAT_EQ(x(), -21.6f);
        Swipe("swipe 0.33 0.55 0.67 0.55");
        EXPECT_EQ(drag.index, 1);
        EXPECT_FLOAT_EQ(x(), -10.8f);
        Swipe("swipe 0.33 0.55 0.67 0.55");
        EXPECT_EQ(drag.index, 0);
        EXPECT_FLOAT_EQ(x(), 0.0f);
    }
}

class CountingAids : public CashTest {
protected:
    std::string Value(size_t i) { return MoneyPanel::Instance->values[i]->text; }
    bool PanelShown() { return MoneyPanel::Instance->body->activeInHierarchy(); }
    int Pulsing() {
        int on = -1;
        for (size_t i = 0; i < 10; ++i)
            if (CountingHint::Instance->pulse[i]->activeSelf()) on = static_cast<int>(i);
        return on;
    }
    void PayOut(int32_t price) {
        MainBtn::Instance->item = GuestKind::SellerOrThief;
        money().finallyMoney = price;
        mm().num->text = "$" + PlainDollar(price);
        StartHandOver(price);
        h.Frame();
    }
};

TEST_F(CountingAids, ThePanelFollowsEveryPieceHandedOut) {
    EXPECT_FALSE(PanelShown());
    PayOut(137);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Value(0), "$1.37");
    EXPECT_EQ(Value(1), "$0");
    EXPECT_EQ(Value(2), "$1.37");
    h.Do("tap drawer:100");
    h.Frame();
    EXPECT_EQ(Value(1), "$1");
    EXPECT_EQ(Value(2), "$0.37");
    h.Run(0.3);
    h.Do("tap given:100");  // taken back
    h.Run(0.3);
    EXPECT_EQ(Value(1), "$0");
    EXPECT_EQ(Value(2), "$1.37");
}

TEST_F(CountingAids, ThePanelSpeaksTheLanguageChosenWhileCounting) {
    PayOut(137);
    h.Do("tap drawer:100");
    h.Frame();
    ASSERT_EQ(MoneyPanel::Instance->captions[1]->text, "Paid out");
    HomeBtn::Instance->LanguageBtn();  // the settings' language button: English to Arabic
    h.Frame();
    EXPECT_EQ(MoneyPanel::Instance->captions[1]->text, "المدفوع");
    EXPECT_EQ(Value(1), "$1");
    EXPECT_EQ(Value(2), "$0.37");
}

TEST_F(CountingAids, TheGreedyNextCompartmentPulsesAfterThreeIdleSecondsAndNothingMoves) {
    PayOut(137);
    const auto before = Drawer();
    h.Run(2.9);
    EXPECT_EQ(Pulsing(), -1);
    h.Run(0.2);
    EXPECT_EQ(Pulsing(), 4);  // a $1 note first
    EXPECT_EQ(Drawer(), before);
    EXPECT_EQ(dm().ReadDibData(), 137);
    // A piece handed over starts the wait again; then the 25-cent coins are next.
    h.Do("tap drawer:100");
    h.Frame();
    EXPECT_EQ(Pulsing(), -1);
    h.Run(3.1);
    EXPECT_EQ(Pulsing(), 6);
    // Switched off in the settings, no hint.
    Prefs::SetInt(CountingHint::kKey, 0);
    h.Frame();
    EXPECT_EQ(Pulsing(), -1);
}

TEST_F(CountingAids, TheRightCompartmentGlowsForAMomentAfterAWrongDrop) {
    LayOutCash(50, 10);
    h.Do("drag cash:50 drawer:25");
    qm::GameObject& right = *CountingHint::Instance->right[5];
    EXPECT_TRUE(right.activeInHierarchy());
    EXPECT_FALSE(CountingHint::Instance->right[6]->activeSelf());
    // Up for a second from the drop, whatever else the refusal shows and hides meanwhile.
    double up = 0;
    while (right.activeInHierarchy() && up < 3) {
        h.Frame();
        up += 1.0 / 60;
    }
    EXPECT_NEAR(up, CountingHint::kRightSeconds, 0.05);
    EXPECT_FLOAT_EQ(CountingHint::kRightSeconds, 1.0f);
}

}  // namespace
