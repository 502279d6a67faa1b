// The card's doubled sale: each video doubles the sale amount once more, and the sale pays it.
#include <limits>

#include "support/RewardedAd.h"
#include "warehouse/WarehouseFixture.h"

namespace {

TEST_F(WarehouseTest, EachVideoDoublesTheSaleAndTheSalePaysTheDoubledAmount) {
    AddSmall(4, 1500, 1000, false, true);  // its repair offer closed: the card offers the doubled sale
    Prefs::SetInt("Income", 1500);
    Show();
    h.Do("tap small:1");
    ASSERT_TRUE(wb().doubleSell->activeInHierarchy());
    DataManager& dm = *DataManager::Instance;
    const int32_t coin = dm.ReadCoinData();
    PressAndWatch(h, "WarehouseBtn.SellOutDouble");
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 1));
    EXPECT_TRUE(mm().sellOut->activeSelf());
    EXPECT_EQ(mm().sellOutText->text, "30");
    EXPECT_EQ(mm().profitText->text, "20");
    EXPECT_EQ(mm().buyPriceText->text, "10");
    h.Do("press WarehouseBtn.SellOutClose");
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutClosed(), 1));
    PressAndWatch(h, "WarehouseBtn.SellOutDouble");  // once more before the card is opened again
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 1));
    EXPECT_EQ(mm().sellOutText->text, "60");
    h.Do("press WarehouseBtn.Sell");
    EXPECT_EQ(dm.ReadCoinData(), coin + 6000);
    EXPECT_EQ(Prefs::GetInt("Earn"), 6000);
    // The stock loses the item's value once, whatever the sale brought.
    EXPECT_EQ(Prefs::GetInt("Income"), 0);
    EXPECT_TRUE(stock().smallObjects.empty());
}

// Twice 1500000000 is 3000000000, above the int32_t limit of 2147483647, so the amount stops at
// the limit. The second video checks that doubling the limit itself stays there.
TEST_F(WarehouseTest, DoublingNearTheTopIsCappedNeverNegative) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    AddSmall(4, 1500000000, 1000, true, true);
    Show();
    h.Do("tap small:1");
    PressAndWatch(h, "WarehouseBtn.SellOutDouble");
    EXPECT_EQ(mb().sellOutNum, kMax);
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 1));
    h.Do("press WarehouseBtn.SellOutClose");
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutClosed(), 1));
    PressAndWatch(h, "WarehouseBtn.SellOutDouble");
    EXPECT_EQ(mb().sellOutNum, kMax);
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 1));
    // Only 5 below the limit, so paying out the sale would overflow the balance unless that sum is
    // capped as well.
    Prefs::SetInt("Coin", kMax - 5);
    h.Do("press WarehouseBtn.Sell");
    EXPECT_EQ(Prefs::GetInt("Coin"), kMax);
    EXPECT_EQ(Prefs::GetInt("Earn"), kMax);
}

}  // namespace
