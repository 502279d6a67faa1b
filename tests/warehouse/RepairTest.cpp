// The repair wheel through the card's offer: the bar, the pointer, the stop rule with its borders,
// the three outcomes and what each does to the item's value, the stock's value and the card.
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/Localization.h"
#include "shell/AudioManager.h"
#include "support/RewardedAd.h"
#include "warehouse/WarehouseFixture.h"

namespace {

class Repair : public WarehouseTest {
protected:
    static constexpr int kItem = 4;  // a small item
    // One small item worth `price`, its card open and the repair panel opened by the video.
    void OpenFor(int32_t price) {
        Prefs::SetInt("Income", 5000);
        AddSmall(kItem, price, 800);
        Show();
        h.Do("tap small:1");
        ASSERT_TRUE(wb().ad->activeInHierarchy());
        PressAndWatch(h, "wh_repair");
        ASSERT_TRUE(h.RunUntil(GameStates::RepairOpen(), 1));
        ASSERT_TRUE(mm().repair->activeSelf());
    }
    float Fill(int i) { return wb().image[static_cast<size_t>(i)]->fillAmount; }
    std::string Colour(int i) { return wb().image[static_cast<size_t>(i)]->sprite->name; }
    float Border(int i) { return Fill(i) * 585.0f - 287.0f; }
    // The segment of the given colour, by its place in the stack.
    int Segment(const std::string& colour) {
        for (int i = 0; i < 3; ++i)
            if (Colour(i) == colour) return i;
        return -1;
    }
    // Middle of the visible part of stack entry i (2 leftmost, then 1, then 0).
    float Middle(int i) {
        const float left = i == 2 ? -287.0f : (i == 1 ? Border(2) : Border(1));
        const float right = i == 2 ? Border(2) : (i == 1 ? Border(1) : 298.0f);
        return (left + right) / 2;
    }
    float PointerX() { return wb().p->transform().localPosition().x; }
    // Stops the pointer at local x through the stop control.
    void StopAt(float x) {
        wb().rotate.Pause();
        qm::Vec3 at = wb().p->transform().localPosition();
        wb().p->transform().SetLocalPosition({x, at.y, at.z});
        h.Do("press-label repair_stop");
    }
    void StopOn(const std::string& colour) { StopAt(Middle(Segment(colour))); }
    int32_t Price() { return stock().smallPrice[0]; }
};

TEST_F(Repair, OpeningShowsTheItemAMovingPointerOverAShuffledBar) {
    OpenFor(1234);
    EXPECT_EQ(wb().repairItem->text, "Repair 100%,Value +20%");
    EXPECT_EQ(wb().img->sprite->name, "panel/item_4");
    EXPECT_EQ(wb().img->size, (qm::Vec2{300, 300}));
    EXPECT_TRUE(wb().repair->activeSelf());
    EXPECT_FALSE(wb().failure->activeSelf());
    EXPECT_FALSE(wb().success->activeSelf());
    // Three different colours; left and middle 20-40 % each, the right one the rest.
    EXPECT_NE(Segment("Turntable-red"), -1);
    EXPECT_NE(Segment("Turntable-yellow"), -1);
    EXPECT_NE(Segment("Turntable-green"), -1);
    EXPECT_EQ(Fill(0), 1.0f);
    EXPECT_EQ(Fill(2), wb().num1);
    EXPECT_EQ(Fill(1), wb().num1 + wb().num2);
    for (float f : {wb().num1, wb().num2}) {
        EXPECT_GE(f, 0.2f);
        EXPECT_LE(f, 0.4f);
    }
    // The pointer sweeps from the left end to the right end in 2 s and comes back.
    wb().rotate.Restart();
    EXPECT_FLOAT_EQ(PointerX(), -287.0f);
    h.Run(1.0);
    EXPECT_NEAR(PointerX(), 5.5f, 6.0f);
    h.Run(1.0);
    EXPECT_NEAR(PointerX(), 298.0f, 6.0f);
    h.Run(1.0);
    EXPECT_NEAR(PointerX(), 5.5f, 6.0f);
}

TEST_F(Repair, AGreenStopRepairsAndAcceptingRaisesTheValueByThePercentage) {
    OpenFor(1234);
    AudioManager::Instance->SoundPlayer->TakePlayed();
    StopOn("Turntable-green");
    EXPECT_TRUE(wb().success->activeSelf());
    EXPECT_FALSE(wb().repair->activeSelf());
    EXPECT_EQ(wb().repairItem->text, "Repair successful!Value +20%");
    EXPECT_EQ(wb().img->sprite->name, "panel/item_4_new");
    EXPECT_TRUE(h.world().FindByName("RepairSuccess(Clone)"));
    auto heard = AudioManager::Instance->SoundPlayer->TakePlayed();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Sound/Success"), heard.end());
    EXPECT_EQ(Price(), 1234);  // nothing changes before the player accepts

    h.Do("press-label repair_ok");
    EXPECT_EQ(Price(), 1480);
    EXPECT_EQ(Prefs::GetInt("Income"), 5000 + 246);  // exactly what the item's value grew
    EXPECT_TRUE(stock().isSmallRepair[0]);
    EXPECT_TRUE(stock().isSmall[0]);
    EXPECT_EQ(mb().sellOutNum, 1480);
    EXPECT_EQ(mm().selectSellText->text, "QUICK SELL \r\n$14.8");
    EXPECT_EQ(mm().valueText->text, "14.8");
    EXPECT_EQ(mm().finenessText->text, DataManager::Instance->condition);
    EXPECT_EQ(wb().obj->sprite->name, "item/4_new");
    EXPECT_TRUE(wb().doubleSell->activeSelf());
    EXPECT_FALSE(wb().ad->activeSelf());
    // The accept control shrinks away with the panel; a second tap changes nothing more.
    qm::Engine::Get().world->registry().FindOperation("WarehouseBtn.Ok")();
    EXPECT_EQ(Price(), 1480);
    ASSERT_TRUE(h.RunUntil(GameStates::RepairClosed(), 1));
    EXPECT_FALSE(mm().repair->activeSelf());
    // Saved: the record on disk has the repaired item.
    h.Restart();
    h.Boot();
    EXPECT_EQ(Save::Instance->gameData.smallPrice, std::vector<int32_t>{1480});
    EXPECT_EQ(Save::Instance->gameData.isSmallRepair, std::vector<bool>{true});
}

struct FailCase {
    const char* colour;
    int32_t price, income;
};
class RepairFailed : public Repair, public ::testing::WithParamInterface<FailCase> {};

TEST_P(RepairFailed, ClosingAfterAFailedStopClosesTheOfferForGood) {
    const FailCase& c = GetParam();
    OpenFor(1234);
    StopOn(c.colour);
    EXPECT_TRUE(wb().failure->activeSelf());
    EXPECT_EQ(wb().repairItem->text, "Repair failed!");
    EXPECT_EQ(wb().isHalf, std::string(c.colour) == "Turntable-yellow");
    h.Do("press-label repair_close");
    EXPECT_EQ(Price(), c.price);
    EXPECT_EQ(Prefs::GetInt("Income"), c.income);
    EXPECT_FALSE(stock().isSmallRepair[0]);
    EXPECT_TRUE(stock().isSmall[0]);
    EXPECT_EQ(mb().sellOutNum, c.price);
    EXPECT_EQ(mm().valueText->text, c.price == 1357 ? "13.57" : "12.34");
    EXPECT_TRUE(wb().doubleSell->activeSelf());
    EXPECT_FALSE(wb().ad->activeSelf());
    ASSERT_TRUE(h.RunUntil(GameStates::RepairClosed(), 1));
    EXPECT_FALSE(mm().repair->activeSelf());
    // The card opened again offers the doubled sale, not the repair.
    h.Do("press-label close");
    h.Do("tap small:1");
    EXPECT_TRUE(wb().doubleSell->activeSelf());
    EXPECT_FALSE(wb().ad->activeSelf());
}

// Yellow adds 10 % (1234 -> 1357) and the stock's value grows by that rise; red changes nothing.
INSTANTIATE_TEST_SUITE_P(Stops, RepairFailed,
                         ::testing::Values(FailCase{"Turntable-yellow", 1357, 5000 + 123},
                                           FailCase{"Turntable-red", 1234, 5000}));

// Where the pointer stops decides the colour: inside a segment its colour, exactly at the left end
// or on a border the bottom image's.
TEST_F(Repair, TheStopReadsTheSegmentUnderThePointerAndTheBottomImageOnBorders) {
    OpenFor(1234);
    struct Stop {
        const char* what;
        float x;
        int segment;
    };
    const Stop stops[] = {{"left end", -287.0f, 0},        {"first border", Border(2), 0},
                          {"second border", Border(1), 0}, {"right end", 298.0f, 0},
                          {"left segment", Middle(2), 2},  {"middle segment", Middle(1), 1},
                          {"right segment", Middle(0), 0}};
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.what);
        const std::string colour = Colour(s.segment);
        StopAt(s.x);
        EXPECT_EQ(wb().success->activeSelf(), colour == "Turntable-green");
        EXPECT_EQ(wb().failure->activeSelf(), colour != "Turntable-green");
        EXPECT_EQ(wb().isHalf, colour == "Turntable-yellow");
        // Back to spinning for the next stop, on the same bar.
        wb().success->SetActive(false);
        wb().failure->SetActive(false);
        wb().repair->SetActive(true);
    }
}

TEST_F(Repair, ARetryKeepsTheBarAndResumesThePointerWhereItStopped) {
    OpenFor(1234);
    // Stopped by the sweep itself, in the middle of the red segment.
    const float red = Middle(Segment("Turntable-red"));
    ASSERT_TRUE(h.RunUntil([&] { return std::fabs(PointerX() - red) < 20.0f; }, 4.0));
    h.Do("press-label repair_stop");
    ASSERT_TRUE(wb().failure->activeSelf());
    const float fills[3] = {Fill(0), Fill(1), Fill(2)};
    const std::string colours[3] = {Colour(0), Colour(1), Colour(2)};
    const float stoppedAt = PointerX();
    h.Run(0.5);
    EXPECT_EQ(PointerX(), stoppedAt);  // paused while the failure shows
    PressAndWatch(h, "repair_again");
    EXPECT_TRUE(wb().repair->activeSelf());
    EXPECT_FALSE(wb().failure->activeSelf());
    EXPECT_EQ(wb().repairItem->text, "Repair 100%,Value +20%");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Fill(i), fills[i]);
        EXPECT_EQ(Colour(i), colours[i]);
    }
    h.Frame();
    EXPECT_NE(PointerX(), stoppedAt);
    EXPECT_NEAR(PointerX(), stoppedAt, 585.0f / 120.0f * 6);  // on from there, not from the left end
    StopOn("Turntable-green");
    h.Do("press-label repair_ok");
    EXPECT_EQ(Price(), 1480);
}

// A video left before its end grants no retry: the failure stays, and closing still settles the item.
TEST_F(Repair, AVideoLeftEarlyGrantsNoRetry) {
    OpenFor(1234);
    StopOn("Turntable-yellow");
    const float stoppedAt = PointerX();
    ASSERT_TRUE(h.RunUntil(AdReady, 10.0));
    h.Do("press-label repair_again");
    h.Do("ad leave");
    h.Run(0.5);
    EXPECT_TRUE(wb().failure->activeSelf());
    EXPECT_FALSE(wb().repair->activeSelf());
    EXPECT_EQ(PointerX(), stoppedAt);
    EXPECT_EQ(wb().repairItem->text, "Repair failed!");
    h.Do("press-label repair_close");
    EXPECT_EQ(Price(), 1357);
}

TEST_F(Repair, MessagesFollowTheLanguageAndThePercentage) {
    Prefs::SetInt("Percentage", 35);
    struct Case {
        Language lang;
        const char* open;
        const char* failed;
        const char* won;
    };
    const Case cases[] = {
        {Language::CN, "修理100%,价值+35%", "修理失败！", "修理成功！价值+35%"},
        {Language::EN, "Repair 100%,Value +35%", "Repair failed!", "Repair successful!Value +35%"},
        {Language::AR, "إصلاح 100٪ ، قيمة + 35٪", "فشل الإصلاح!", "تم الإصلاح بنجاح! القيمة +35%"},
    };
    OpenFor(1000);
    for (const Case& c : cases) {
        Localization::Instance->languageIsChinese = c.lang;
        wb().AgainAd();       // not offered from the spinning view: nothing changes
        wb().RepairOpenAd();  // already open: nothing changes either
        wb().Failure();
        EXPECT_EQ(wb().repairItem->text, c.failed);
        wb().AgainAd();
        EXPECT_EQ(wb().repairItem->text, c.open);
        wb().Success();
        EXPECT_EQ(wb().repairItem->text, c.won);
    }
    h.Do("press-label repair_ok");
    EXPECT_EQ(Price(), 1350);
}

// Values near the top of what the store keeps: the raise is worked in 64 bits and capped.
TEST_F(Repair, ARaiseNearTheTopIsCappedNeverNegative) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    OpenFor(2000000000);
    Prefs::SetInt("Income", kMax - 10);
    StopOn("Turntable-green");
    h.Do("press-label repair_ok");
    EXPECT_EQ(Price(), kMax);
    EXPECT_EQ(Prefs::GetInt("Income"), kMax);
    EXPECT_EQ(mb().sellOutNum, kMax);
}

}  // namespace
