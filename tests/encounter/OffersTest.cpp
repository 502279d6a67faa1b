// The counter's bonuses bought with a video: the special offer, the discount, the double offer, the
// daily bonus, and the coin offer's reward. Each goes through its button and the ad facade.
#include "encounter/CounterFixture.h"

#include <map>

#include "cash/Money.h"
#include "data/AmountText.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "support/RewardedAd.h"

namespace {

class CounterOffers : public CounterTest {};

TEST_F(CounterOffers, TheSpecialOfferTurnsTheGuestIntoASellerAtItsBargainPrice) {
    ArriveAs(kBoy, kSpecial);
    ASSERT_EQ(mb().item, 0);
    ASSERT_FALSE(mb().article);
    Sounds();
    PressAndWatch(h, "take_offer");
    EXPECT_TRUE(Has(Sounds(), "Sound/click"));
    // The pressed button is the one the ads mark when no video is at hand.
    ASSERT_TRUE(Localization::Instance->button);
    EXPECT_EQ(Localization::Instance->button->name, "Vip");
    ASSERT_TRUE(mb().article);
    EXPECT_EQ(Money::Instance->finallyMoney, dm().vipGiveMoney[static_cast<size_t>(mb().articleNum)]);
    EXPECT_EQ(mm().thievesText->text, PlainDollar(Money::Instance->finallyMoney));
    EXPECT_EQ(ShownIndices(mm().btn), std::vector<int>{3});
    EXPECT_EQ(ShownIndices(mm().head), std::vector<int>{2});
    EXPECT_TRUE(Shown(mm().discount));
    // One item per offer: a late second reward draws nothing new.
    const int item = mb().articleNum;
    qm::GameObject* onCounter = mb().article.get();
    mb().VipAd();
    EXPECT_EQ(mb().articleNum, item);
    EXPECT_EQ(mb().article.get(), onCounter);
}

TEST_F(CounterOffers, TheDiscountHalvesTheAskingPriceOnceDroppingAnOddHalfCent) {
    ArriveAs(kGirl, kSeller);
    Money::Instance->finallyMoney = 2689;
    PressAndWatch(h, "discount");
    EXPECT_EQ(Money::Instance->finallyMoney, 1344);
    EXPECT_EQ(mm().thievesText->text, "13.44");
    EXPECT_FALSE(Shown(mm().discount));
    EXPECT_EQ(Localization::Instance->button->name, "Discount");
    mb().DiscountAd();  // the offer is gone: the price stands
    EXPECT_EQ(Money::Instance->finallyMoney, 1344);
}

TEST_F(CounterOffers, TheDoubleOfferShowsTwiceThePriceInEveryLanguage) {
    ArriveAs(kGirl, kBuyer);
    ASSERT_EQ(mb().item, 1);
    const int32_t offer = dm().giveMoney[static_cast<size_t>(mb().articleNum)];
    const int32_t cash = dm().collectMoney[static_cast<size_t>(mb().articleNum)];
    struct Case {
        int language;
        const char* prefix;
    };
    // The bubble as the buyer first said it, with only the figure doubled.
    for (const Case& c : {Case{0, "我想买<color=#FF544A>"}, Case{1, "I want to buy<color=#FF544A> "},
                          Case{2, "أريد شراء<color=#FF544A> "}}) {
        SCOPED_TRACE(c.language);
        SetLanguage(c.language);
        mm().dou->SetActive(true);
        PressAndWatch(h, "double");
        EXPECT_EQ(mm().buyText->text, std::string(c.prefix) + dm().type[static_cast<size_t>(mb().typeNum)] +
                                          "</color>\r\n" + PlainDollar(2 * offer));
        EXPECT_FALSE(Shown(mm().dou));
        // What the buyer pays and hands over follows the promise; the change due stays the same.
        EXPECT_EQ(Money::Instance->finallyMoney, 2 * offer);
        EXPECT_EQ(Money::Instance->money, cash + offer);
    }
    // An unknown language leaves the bubble as it was; the offer still doubles.
    SetLanguage(7);
    mm().dou->SetActive(true);
    const std::string before = mm().buyText->text;
    PressAndWatch(h, "double");
    EXPECT_EQ(mm().buyText->text, before);
    EXPECT_EQ(Money::Instance->finallyMoney, 2 * offer);
}

struct BonusCase {
    int32_t earn, deficit;
    int32_t coinGain;
    std::map<std::string, int32_t> pieces;  // drawer pieces added
};
class DailyBonus : public CounterTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(DailyBonus, TheBonusPaysTheProfitIntoTheDrawerOrCompensates) {
    const BonusCase& c = GetParam();
    Prefs::SetInt("Level", 4);
    ArriveAs(kBoy, kSpecial);
    Prefs::SetInt("Earn", c.earn);
    Prefs::SetInt("Deficit", c.deficit);
    h.Do("press-label refuse");
    ASSERT_TRUE(h.RunUntil(GameStates::DailyOpen(), 7));
    ASSERT_TRUE(mm().isSettlement);
    const int32_t coin = dm().ReadCoinData();
    std::map<std::string, int32_t> before;
    for (const std::string& k : DataManager::DrawerKeys()) before[k] = dm().ReadMoneyNumData(k);
    Sounds();
    PressAndWatch(h, "bonus");
    EXPECT_TRUE(Has(Sounds(), "Sound/coin"));
    EXPECT_EQ(dm().ReadCoinData(), coin + c.coinGain);
    EXPECT_EQ(mm().coinNum->text, mm().GetStringByNum((coin + c.coinGain) * 0.01));
    for (const std::string& k : DataManager::DrawerKeys()) {
        auto it = c.pieces.find(k);
        EXPECT_EQ(dm().ReadMoneyNumData(k), before[k] + (it == c.pieces.end() ? 0 : it->second)) << k;
    }
    EXPECT_EQ(Prefs::GetInt("Earn"), 0);
    EXPECT_EQ(Prefs::GetInt("Deficit"), 0);
    // Paid once: neither a second reward nor the close button while the panel shrinks pays again.
    mb().DailyBtnAd();
    qm::Engine::Get().world->registry().FindOperation("MainBtn.CloseDaily")();
    EXPECT_EQ(dm().ReadCoinData(), coin + c.coinGain);
    ASSERT_TRUE(h.RunUntil(GameStates::DailyClosed(), 2));
    ASSERT_TRUE(h.RunUntil(GameStates::GuestOnCounter(), 3));
    EXPECT_EQ(Prefs::GetInt("Level"), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Profits, DailyBonus,
    ::testing::Values(
        // 26.89: two $10, a $5, a $1, a half, a quarter, a dime and four cents.
        BonusCase{5000, 2311, 2689, {{"1000", 2}, {"500", 1}, {"100", 1}, {"50", 1}, {"25", 1}, {"10", 1}, {"1", 4}}},
        BonusCase{3000, 3000, 3000, {{"1000", 3}}},  // no profit: $30 in three $10 notes
        BonusCase{100, 900, 3000, {{"1000", 3}}}));

TEST_F(CounterOffers, TheCoinOfferPaysAHundredDollarNoteAndStaysOpen) {
    const int32_t coin = dm().ReadCoinData(), notes = dm().ReadMoneyNumData("10000");
    h.Do("press-label coin_offer");
    ASSERT_TRUE(h.RunUntil(GameStates::CoinOfferOpen(), 2));
    Sounds();
    PressAndWatch(h, "wh_watch");
    EXPECT_TRUE(Has(Sounds(), "Sound/coin"));
    EXPECT_EQ(dm().ReadCoinData(), coin + 10000);
    EXPECT_EQ(dm().ReadMoneyNumData("10000"), notes + 1);
    EXPECT_EQ(Prefs::GetInt("Earn"), 10000);
    EXPECT_EQ(Localization::Instance->button->name, "AddCoin");
    h.Run(0.6);
    EXPECT_TRUE(Shown(mm().watchAd));
}

}  // namespace
