// The sign-in calendar stays at hand at the counter while the player pays a seller: a claim made
// in the middle of the payment pays (or gives) what the calendar says, and the purchase still books
// exactly its own figures for its own item.
#include "encounter/DealFixture.h"

#include "cash/Money.h"
#include "home/SignIn.h"
#include "support/GameStates.h"
#include "support/RewardedAd.h"

namespace {

class ClaimDuringDeal : public DealTest {
protected:
    SignIn& si() { return *SignIn::Instance; }
    // Today not yet claimed, with `days` of the streak collected before.
    void DayDue(int days) {
        Prefs::SetInt("signNum", days);
        si().signNum = days;
        si().isSameDay = false;
    }
    // A seller with the Radio (a big item) at the counter, accepted, its price owed at the drawer.
    void PayingForTheRadio() {
        Prefs::SetInt("Coin", 100000);
        for (const std::string& k : Denominations::kKeys) Prefs::SetInt(k, 0);
        // Exactly the balance in the drawer, in pieces that pay any price.
        Prefs::SetInt("1000", 99);
        Prefs::SetInt("100", 9);
        Prefs::SetInt("10", 9);
        Prefs::SetInt("1", 10);
        stock().testArray = {48};
        ArriveAs(kBoy, GuestKind::SellerOrThief);
        ASSERT_EQ(mb().articleNum, 48);
        price = Money::Instance->finallyMoney;
        h.Do("press-label deal");
        ASSERT_TRUE(h.RunUntil(Owes(price), 2));
    }
    void ExpectTheRadioBought() {
        ASSERT_FALSE(stock().bigObjects.empty());
        EXPECT_EQ(stock().bigObjects.front(), 48);
        EXPECT_EQ(stock().bigIncome.front(), price);
        EXPECT_EQ(Prefs::GetInt("Income"), dm().valuation[48]);
        EXPECT_EQ(Prefs::GetInt("Deficit"), price);
        EXPECT_EQ(Prefs::GetInt("Earn"), 0);
        EXPECT_TRUE(stock().testArray.empty());
    }
    int32_t price = 0;
};

TEST_F(ClaimDuringDeal, DayFourPaysItsHundredOnceBesideThePurchase) {
    DayDue(3);
    PayingForTheRadio();
    h.Do("press-label sign_in");
    ASSERT_TRUE(h.RunUntil(GameStates::CalendarOpen(), 2));
    h.Do("press-label sign_claim");
    ASSERT_TRUE(h.RunUntil(GameStates::CalendarClosed(), 2));
    EXPECT_EQ(dm().ReadCoinData(), 100000 + 10000);
    EXPECT_EQ(DrawerTotal(), 100000 + 10000 - (price - dm().ReadDibData()));
    PayOut();
    ASSERT_TRUE(h.RunUntil(PaymentDone(), 2));
    EXPECT_EQ(dm().ReadCoinData(), 100000 + 10000 - price);
    EXPECT_EQ(DrawerTotal(), 100000 + 10000 - price);
    EXPECT_EQ(Prefs::GetInt("signNum"), 4);
    ExpectTheRadioBought();
}

TEST_F(ClaimDuringDeal, DaySevenGiftLeavesTheItemBeingBoughtAlone) {
    DayDue(6);
    PayingForTheRadio();
    h.Do("press-label sign_in");
    ASSERT_TRUE(h.RunUntil(GameStates::CalendarOpen(), 2));
    PressAndWatch(h, "sign_gift_claim");
    ASSERT_TRUE(h.RunUntil(GameStates::SignRewardOpen(), 2));
    ASSERT_EQ(stock().smallObjects.size() + stock().bigObjects.size(), 1u);
    const bool giftBig = !stock().bigObjects.empty();
    const int32_t gift = giftBig ? stock().bigObjects.front() : stock().smallObjects.front();
    EXPECT_EQ(mb().articleNum, 48) << "the gift took the place of the seller's item";
    EXPECT_EQ(hb().size, Size::Big);
    h.Do("press-label sign_gift/close");
    h.Do("press-label sign_in/close");
    ASSERT_TRUE(h.RunUntil(GameStates::CalendarClosed(), 2));
    PayOut();
    ASSERT_TRUE(h.RunUntil(PaymentDone(), 2));
    EXPECT_EQ(dm().ReadCoinData(), 100000 - price);
    EXPECT_EQ(DrawerTotal(), 100000 - price);
    // The gift first (paid 0), then the Radio at its price; each adds its own value to the stock's.
    ASSERT_EQ(stock().smallObjects.size() + stock().bigObjects.size(), 2u);
    ASSERT_FALSE(stock().bigObjects.empty());
    const auto& objects = giftBig ? stock().bigObjects : stock().smallObjects;
    const auto& paid = giftBig ? stock().bigIncome : stock().smallIncome;
    EXPECT_EQ(objects.front(), gift);
    EXPECT_EQ(paid.front(), 0);
    EXPECT_EQ(stock().bigObjects.back(), 48);
    EXPECT_EQ(stock().bigIncome.back(), price);
    const auto& values = giftBig ? stock().bigPrice : stock().smallPrice;
    EXPECT_EQ(Prefs::GetInt("Income"), dm().valuation[48] + values.front());
    EXPECT_EQ(Prefs::GetInt("Deficit"), price);
}

}  // namespace
