// Whole deals at the counter through the player's taps: a buyer served from the warehouse who pays
// and gets exact change, and a seller paid exactly whose item then stands in the warehouse.
#include "encounter/DealFixture.h"

#include "cash/Money.h"
#include "data/AmountText.h"
#include "data/Ledger.h"
#include "support/GameStates.h"
#include "support/RewardedAd.h"

namespace {

using CounterScenario = DealTest;
using namespace GameStates;

// Plays whole deals by pressing labelled buttons and waiting on game states, then compares the
// stored figures with those read before the guest arrived. The coin balance and the cash in the
// drawer are separate totals. For a buyer the balance rises when the sale is confirmed, while the
// drawer changes only as cash is taken in and change paid out. Stock has to be in place before
// Deal is pressed, and the buyer's asked type is set after the arrival so that it matches that
// stock.
TEST_F(CounterScenario, BuyerIsServedFromTheWarehouseAndGetsExactChange) {
    const int item = 0;  // a book on the shelf
    GameData& s = stock();
    s.smallObjects = {item};
    s.smallType = {Catalogue::TypeOfItem(item)};
    s.smallPrice = {300};
    s.smallIncome = {120};
    s.isSmallRepair = {false};
    s.isSmall = {false};
    const int32_t coin = dm().ReadCoinData();
    const int64_t drawer = DrawerTotal();
    ArriveAs(kGirl, GuestKind::Buyer);
    mb().typeNum = Catalogue::TypeOfItem(item);
    const int32_t offer = Money::Instance->finallyMoney, cash = Money::Instance->money;
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(ChoosingForBuyer(), 3));
    // The search lists one entry per matching stock position, and the single book gives exactly
    // one.
    ASSERT_EQ(mb().existed.size(), 1u);
    h.Do("press-label sell_to_buyer");
    ASSERT_TRUE(h.RunUntil(SellOutOpen(), 2));
    h.Do("press-label wh_sell");
    EXPECT_EQ(dm().ReadCoinData(), coin + offer);
    EXPECT_EQ(DrawerTotal(), drawer);  // the buyer's own cash is still to come
    ASSERT_TRUE(h.RunUntil({"back at the counter", [&] { return Shown(hb().main); }}, 1));
    EXPECT_EQ(mm().total->text, "Total：");
    ASSERT_TRUE(h.RunUntil(CashLanded(), 4));
    TakeInAllCash();
    ASSERT_TRUE(mm().isBuy);
    // Once all the cash is in, the amount owed is the change: 1000 laid down for an offer of 700
    // leaves 300 to pay out.
    EXPECT_EQ(dm().ReadDibData(), cash - offer);
    EXPECT_EQ(mm().total->text, "Change：");
    PayOut();
    ASSERT_TRUE(h.RunUntil(DealSettled(), 2));
    EXPECT_EQ(TriggerOf(mb().animator), "happy");
    EXPECT_FALSE(Prefs::HasKey("Dib"));
    EXPECT_FALSE(Prefs::HasKey("Total"));
    // The drawer took in the full cash and gave back the change, so 1000 in and 300 out leaves it
    // 700 up, which is the offer.
    EXPECT_EQ(DrawerTotal(), drawer + offer);
    EXPECT_EQ(dm().ReadCoinData(), coin + offer);
    EXPECT_EQ(Prefs::GetInt("Earn"), offer);
    EXPECT_TRUE(stock().smallObjects.empty());
    ASSERT_TRUE(h.RunUntil(CounterEmpty(), 6));
    EXPECT_EQ(FiguresOnCounter(), 0);
    ASSERT_TRUE(h.RunUntil(GuestOnCounter(), 3));
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
}

TEST_F(CounterScenario, SellerIsPaidExactlyAndTheItemGoesOnTheShelf) {
    const int32_t coin = dm().ReadCoinData();
    const int64_t drawer = DrawerTotal();
    ArriveAs(kBoy, GuestKind::SellerOrThief);
    const int32_t price = Money::Instance->finallyMoney;
    const int item = mb().articleNum;
    const size_t deck = stock().testArray.size();
    // A price above the balance would bring up the coin offer instead of the hand-over, so the
    // rest of the test depends on this.
    ASSERT_LE(price, coin);
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(HandOverOpen(), 2));
    ASSERT_EQ(dm().ReadDibData(), price);
    PayOut();
    ASSERT_TRUE(h.RunUntil(DealSettled(), 2));
    EXPECT_EQ(dm().ReadCoinData(), coin - price);
    EXPECT_EQ(DrawerTotal(), drawer - price);
    EXPECT_EQ(Prefs::GetInt("Deficit"), price);
    // Income moves by the item's catalogue valuation, whereas Deficit moves by the price actually
    // paid.
    EXPECT_EQ(Prefs::GetInt("Income"), dm().valuation[static_cast<size_t>(item)]);
    EXPECT_EQ(stock().testArray.size(), deck - 1);
    const bool big = Catalogue::IsBigItem(item);
    // The whole list is compared, so the bought item must also be the only one of its size in
    // stock.
    EXPECT_EQ(big ? stock().bigObjects : stock().smallObjects, std::vector<int32_t>{item});
    // The journal says what the purchase moved.
    const std::string line = "purchase: Coin -" + std::to_string(price) + " Deficit +" + std::to_string(price) +
                             " Income +" + std::to_string(dm().valuation[static_cast<size_t>(item)]) + " stock " +
                             (big ? "big" : "small") + "+1 deck -1\n";
    EXPECT_NE(Ledger::RecentPostings(h.session().engine()).find(line), std::string::npos)
        << Ledger::RecentPostings(h.session().engine());
    ASSERT_TRUE(h.RunUntil(CounterEmpty(), 6));
    EXPECT_TRUE(Shown(hb().warehouse));
    EXPECT_EQ(mm().selectTitle->text, dm().itemName[static_cast<size_t>(item)]);
    // With nothing else in stock the new item stands at position 0, and the frame with that index
    // is the one lit.
    EXPECT_EQ(ShownIndices(big ? mm().bigFrame : mm().frame), std::vector<int>{0});
    h.Do("press-label wh_back");
    EXPECT_TRUE(Shown(hb().main));
    ASSERT_TRUE(h.RunUntil(GuestOnCounter(), 3));
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
}

// After the double offer the buyer pays twice the price and hands over one more price's worth of
// cash: the same change is due, and every figure follows the doubled price.
TEST_F(CounterScenario, ADoubledOfferIsPaidInFullWithTheSameChange) {
    const int item = 0;
    Stock(item, 300, 120);
    Prefs::SetInt("Income", 300);
    const int32_t coin = dm().ReadCoinData();
    const int64_t drawer = DrawerTotal();
    ArriveAs(kGirl, GuestKind::Buyer);
    mb().typeNum = Catalogue::TypeOfItem(item);
    // Both figures are read before the doubling, so offer stays the single price and the checks
    // below multiply it themselves.
    const int32_t offer = Money::Instance->finallyMoney, cash = Money::Instance->money;
    PressAndWatch(h, "double");
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(ChoosingForBuyer(), 3));
    EXPECT_EQ(mb().sellText->text, "QUICK SELL \r\n$" + PlainDollar(2 * offer));
    EXPECT_EQ(mb().sellOutNum, 2 * offer);
    h.Do("press-label sell_to_buyer");
    ASSERT_TRUE(h.RunUntil(SellOutOpen(), 2));
    EXPECT_EQ(mm().sellOutText->text, PlainDollar(2 * offer));
    h.Do("press-label wh_sell");
    EXPECT_EQ(dm().ReadCoinData(), coin + 2 * offer);
    EXPECT_EQ(Prefs::GetInt("Earn"), 2 * offer);
    EXPECT_EQ(Prefs::GetInt("Income"), 300 - 2 * offer);
    ASSERT_TRUE(h.RunUntil(CashLanded(), 4));
    int32_t laidOut = 0;
    for (qm::GameObject* g : Money::Instance->Pieces()) {
        int d = -1;
        // The last seven characters of a piece's name are not part of its denomination and are cut
        // off before the lookup.
        ASSERT_TRUE(Denominations::IndexOf(g->name.substr(0, g->name.size() - 7), d)) << g->name;
        laidOut += Denominations::kCents[static_cast<size_t>(d)];
    }
    // With an offer of 700 and cash of 1000 the buyer lays out 1700 against 1400 due, so the
    // change is still 300.
    EXPECT_EQ(laidOut, cash + offer);
    TakeInAllCash();
    ASSERT_TRUE(mm().isBuy);
    EXPECT_EQ(dm().ReadDibData(), cash - offer);
    PayOut();
    ASSERT_TRUE(h.RunUntil(DealSettled(), 2));
    EXPECT_FALSE(Prefs::HasKey("Dib"));
    EXPECT_EQ(DrawerTotal(), drawer + 2 * offer);
    EXPECT_EQ(dm().ReadCoinData(), coin + 2 * offer);
    EXPECT_EQ(Prefs::GetInt("Deficit"), 2 * offer);
}

}  // namespace
