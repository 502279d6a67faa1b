// The daily summary after every fifth guest, its texts in the three languages and its close button,
// which starts the next day's first guest.
#include "encounter/CounterFixture.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace {

class DailySummary : public CounterTest {};

TEST_F(DailySummary, FifthGuestLeavingOpensTheSummaryAndClosingStartsTheNextDay) {
    Prefs::SetInt("Level", 4);
    Prefs::SetInt("Income", 12345);
    Prefs::SetInt("Earn", 5000);
    Prefs::SetInt("Deficit", 2311);
    ArriveAs(kBoy, GuestKind::SpecialOffer);
    ASSERT_EQ(mm().differenceNum, 5);
    h.Do("press-label refuse");
    ASSERT_TRUE(h.RunUntil(GameStates::DailyOpen(), 6));
    EXPECT_TRUE(mm().isSettlement);
    EXPECT_EQ(mm().dailyText->text, "1days to complete");
    EXPECT_EQ(mm().inventoryValueText->text, "123.45");
    EXPECT_EQ(mm().earnText->text, "50");
    EXPECT_EQ(mm().consumptionText->text, "23.11");
    EXPECT_EQ(mm().profit, 2689);
    EXPECT_EQ(mm().profitsText->text, "26.89");
    EXPECT_EQ(mm().dailyAdText->text, "Double profit");
    h.Run(3);
    EXPECT_EQ(Prefs::GetInt("Level"), 5);  // nobody comes while the summary is open
    EXPECT_EQ(FiguresOnCounter(), 0);

    const int32_t coin = dm().ReadCoinData();
    Sounds();
    h.Do("press-label carry_on");
    EXPECT_TRUE(Has(Sounds(), "Sound/click"));
    EXPECT_EQ(Prefs::GetInt("Earn"), 0);
    EXPECT_EQ(Prefs::GetInt("Deficit"), 0);
    EXPECT_EQ(Prefs::GetInt("Income"), 12345);
    EXPECT_EQ(dm().ReadCoinData(), coin);
    EXPECT_FALSE(mm().isSettlement);
    // The button shrinks away with the panel; tapping it again meanwhile brings nobody extra.
    qm::Engine::Get().world->registry().FindOperation("MainBtn.CloseDaily")();
    ASSERT_TRUE(h.RunUntil(GameStates::DailyClosed(), 2));
    ASSERT_TRUE(h.RunUntil(GameStates::GuestOnCounter(), 3));
    EXPECT_EQ(Prefs::GetInt("Level"), 6);
    EXPECT_EQ(mm().dayNumber, 2);
    EXPECT_EQ(mm().differenceNum, 1);
    ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 4));
    EXPECT_EQ(FiguresOnCounter(), 1);
    h.Run(8);
    EXPECT_EQ(Prefs::GetInt("Level"), 6);
}

TEST_F(DailySummary, SummaryTextsFollowTheLanguageAndTheProfit) {
    struct Case {
        int language;
        int32_t earn, deficit;
        const char* day;
        const char* profit;
        const char* bonus;
    };
    const Case cases[] = {
        {0, 0, 0, "第2天完成", "0", "补偿 $30"},
        {1, 100, 300, "2days to complete", "-2", "Compensation $30"},
        {2, 150, 149, "أولا2أيام لإكمال", "0.01", "ربح مضاعف"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguage(c.language);
        Prefs::SetInt("Level", 10);
        Prefs::SetInt("Earn", c.earn);
        Prefs::SetInt("Deficit", c.deficit);
        mm().dayNumber = 2;
        mm().ShowDaily();
        EXPECT_EQ(mm().dailyText->text, c.day);
        EXPECT_EQ(mm().profitsText->text, c.profit);
        EXPECT_EQ(mm().dailyAdText->text, c.bonus);
        EXPECT_EQ(mm().profit, c.earn - c.deficit);
    }
    // An unknown language keeps the captions; the figures still follow the store.
    SetLanguage(5);
    Prefs::SetInt("Earn", 900);
    mm().ShowDaily();
    EXPECT_EQ(mm().dailyText->text, "أولا2أيام لإكمال");
    EXPECT_EQ(mm().dailyAdText->text, "ربح مضاعف");
    EXPECT_EQ(mm().earnText->text, "9");
    // Not a multiple of five, or no guest yet: the next guest instead of a summary.
    for (int32_t level : {0, 11}) {
        Prefs::SetInt("Level", level);
        mm().isSettlement = false;
        mm().ShowDaily();
        EXPECT_FALSE(mm().isSettlement) << level;
    }
}

}  // namespace
