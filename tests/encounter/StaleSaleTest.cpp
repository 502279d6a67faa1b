// What a sale or a purchase card shows is still true when it is used: a sell-out panel opened for a
// waiting buyer leaves with the warehouse and is never booked as a quick sale, and the purchase card
// opens only for an item that is still in stock.
#include "encounter/DealFixture.h"

#include "cash/Money.h"
#include "data/AmountText.h"
#include "support/GameStates.h"

namespace {

using namespace GameStates;

class StaleSale : public DealTest {
protected:
    // Two small items that are not the same catalogue entry.
    std::pair<int, int> TwoSmallItems() {
        int a = -1;
        for (int i = 0; i < Catalogue::kItemCount; ++i)
            if (!Catalogue::IsBigItem(i)) {
                if (a < 0)
                    a = i;
                else
                    return {a, i};
            }
        return {-1, -1};
    }
    // The seller's price handed out; the seller then starts to walk out.
    void BuyFromSeller() {
        h.Do("press-label deal");
        ASSERT_TRUE(h.RunUntil(OwesSomething(), 2));
        PayOut();
        ASSERT_TRUE(h.RunUntil(PaymentDone(), 2));
    }
};

// The warehouse's way back pressed while the buyer's sell-out panel is still growing (before its dim
// blocks): the panel goes with the warehouse, nothing is sold or paid, and the buyer's next Deal
// sells exactly one item.
TEST_F(StaleSale, ABuyersPanelLeavesWithTheWarehouseAndIsNeverAQuickSale) {
    Funds();
    ArriveAs(kGirl, GuestKind::Buyer);
    const int wanted = FirstOfType(mb().typeNum);
    ASSERT_GE(wanted, 0);
    Stock(wanted, 900, 500);
    Stock(wanted, 800, 400);
    const int32_t offer = Money::Instance->finallyMoney, coin = dm().ReadCoinData();
    const int64_t drawer = DrawerTotal();
    const bool big = Catalogue::IsBigItem(wanted);
    auto inStock = [&] { return (big ? stock().bigObjects : stock().smallObjects).size(); };

    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(SearchDone(), 3));
    h.Do("press-label sell_to_buyer");
    h.Run(0.2);
    h.Do("press-label wh_back");
    ASSERT_FALSE(InWarehouse());
    ASSERT_FALSE(mb().isBuy);
    EXPECT_TRUE(h.RunUntil(SellOutClosed(), 1)) << "the panel stays over the counter";
    EXPECT_FALSE(h.Try("press-label wh_sell"));
    EXPECT_FALSE(mm().plane->raycastTarget) << "the counter stays covered";
    // Nor does a confirm that comes late book anything.
    Call("WarehouseBtn.Sell");
    h.Run(0.3);
    EXPECT_EQ(dm().ReadCoinData(), coin);
    EXPECT_EQ(DrawerTotal(), drawer);
    EXPECT_EQ(Prefs::GetInt("Earn"), 0);
    EXPECT_EQ(inStock(), 2u);
    EXPECT_EQ(Groups(), std::vector<int>{3});

    // The buyer's offer stands: one sale, paid at the counter.
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(SearchDone(), 3));
    h.Do("press-label sell_to_buyer");
    ASSERT_TRUE(h.RunUntil(SellOutOpen(), 2));
    h.Do("press-label wh_sell");
    EXPECT_EQ(dm().ReadCoinData(), coin + offer);
    EXPECT_EQ(inStock(), 1u);
    ASSERT_TRUE(h.RunUntil(CashLanded(), 4));
    TakeInAllCash();
    PayOut();
    ASSERT_TRUE(h.RunUntil(PaymentDone(), 2));
    EXPECT_EQ(DrawerTotal(), drawer + offer);
    EXPECT_EQ(Prefs::GetInt("Earn"), offer);
    EXPECT_EQ(inStock(), 1u);
}

// The storage visited while the seller walks out and an item sold there: the purchase card follows
// the item bought. Sold itself, it has no card (the way back still goes on with the day); another
// item sold, the card shows the bought one in its new place with its own price paid.
TEST_F(StaleSale, ThePurchaseCardFollowsTheBoughtItemThroughASaleInStorage) {
    const auto [older, bought] = TwoSmallItems();
    ASSERT_GE(bought, 0);
    for (const bool sellBought : {true, false}) {
        SCOPED_TRACE(sellBought ? "the bought item sold" : "the older item sold");
        if (!sellBought) {
            h.Restart();
            h.Boot();
        }
        Funds();
        stock().smallObjects.clear();
        stock().smallType.clear();
        stock().smallPrice.clear();
        stock().smallIncome.clear();
        stock().isSmallRepair.clear();
        stock().isSmall.clear();
        Stock(older, 1000, 777);
        stock().testArray = {bought};
        ArriveAs(kBoy, GuestKind::SellerOrThief);
        ASSERT_EQ(mb().articleNum, bought);
        const int32_t price = Money::Instance->finallyMoney;
        BuyFromSeller();
        ASSERT_EQ(stock().smallObjects, (std::vector<int32_t>{older, bought}));

        ToStorage();
        h.Do(sellBought ? "tap small:2" : "tap small:1");
        h.Do("press-label quick_sell");
        ASSERT_TRUE(h.RunUntil(SellOutOpen(), 2));
        h.Do("press-label wh_sell");
        ASSERT_EQ(stock().smallObjects, std::vector<int32_t>{sellBought ? older : bought});
        ASSERT_TRUE(h.RunUntil(PurchaseCardUp(), 6));
        h.Frame();
        if (sellBought) {
            EXPECT_FALSE(Shown(mm().information)) << mm().selectTitle->text << " / " << mm().revenuePriceText->text;
            EXPECT_TRUE(ShownIndices(mm().frame).empty());
        } else {
            EXPECT_TRUE(Shown(mm().information));
            EXPECT_EQ(ShownIndices(mm().frame), std::vector<int>{0});
            EXPECT_EQ(wb().card.stockIndex, 0);
            EXPECT_EQ(wb().card.item, bought);
            EXPECT_EQ(mm().revenuePriceText->text, PlainDollar(price));
            // Its quick sale sells it.
            const int32_t coin = dm().ReadCoinData();
            h.Do("press-label quick_sell");
            ASSERT_TRUE(h.RunUntil(SellOutOpen(), 2));
            h.Do("press-label wh_sell");
            EXPECT_TRUE(stock().smallObjects.empty());
            EXPECT_EQ(dm().ReadCoinData(), coin + dm().valuation[static_cast<size_t>(bought)]);
        }
        // The day goes on from the purchase card's way back.
        ASSERT_TRUE(h.RunUntil(SellOutClosed(), 2));
        h.Do("press-label wh_back");
        ASSERT_TRUE(h.RunUntil(GuestOnCounter(), 4));
    }
}

// The room panel opened beside the buyer's sell-out panel and closed: while it shrinks the sale is
// confirmed, and the panel is still over the counter as the payment starts. A room bought from it then
// would take its price out of a drawer whose buyer's cash has not come in: nothing is bought.
TEST_F(StaleSale, NoRoomIsBoughtFromAPanelLingeringIntoABuyersPayment) {
    Funds();
    ArriveAs(kGirl, GuestKind::Buyer);
    const int wanted = FirstOfType(mb().typeNum);
    ASSERT_GE(wanted, 0);
    Stock(wanted, 900, 500);
    const int32_t offer = Money::Instance->finallyMoney, coin = dm().ReadCoinData();
    const int64_t drawer = DrawerTotal();
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(SearchDone(), 3));
    // The storage scrolled to its sign (the search leaves it at the match, in the first room).
    hb().warehouse->transform().SetPosition({-10.8f, 0, 0});
    h.Frame();
    h.Do("press-label expansion");
    h.Frame();
    h.Do("press-label sell_to_buyer");
    ASSERT_TRUE(h.RunUntil(ExpansionOpen(), 2));
    ASSERT_TRUE(h.RunUntil(SellOutOpen(), 2));
    h.Do("press-label expansion/close");
    ASSERT_TRUE(h.RunUntil({"the sale confirmed", [&] { return h.Try("press-label wh_sell"); }}, 2));
    ASSERT_TRUE(mb().deal.StorageClosed());
    ASSERT_TRUE(Shown(mm().expansion)) << "the room panel is gone before the payment starts";
    // Its confirm, pressed as the panel shrinks (a tap there no longer lands by the time it lifts).
    Call("WarehouseBtn.Expansion");
    h.Run(0.3);
    EXPECT_EQ(hb().warehouse->transform().childCount(), 2);
    EXPECT_EQ(Prefs::GetInt("WarehouseCount", 2), 2);
    EXPECT_EQ(dm().ReadCoinData(), coin + offer);
    EXPECT_EQ(DrawerTotal(), drawer);
    EXPECT_FALSE(Prefs::HasKey("Deficit"));

    ASSERT_TRUE(h.RunUntil(CashLanded(), 4));
    TakeInAllCash();
    PayOut();
    ASSERT_TRUE(h.RunUntil(PaymentDone(), 2));
    EXPECT_EQ(DrawerTotal(), drawer + offer);
    EXPECT_EQ(dm().ReadCoinData(), coin + offer);
    EXPECT_EQ(Prefs::GetInt("Earn"), offer);
    EXPECT_EQ(hb().warehouse->transform().childCount(), 2);
}

}  // namespace
