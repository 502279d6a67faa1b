// A deal survives a trip to the warehouse: a card opened while a guest waits keeps its own item, a
// payment once begun ends at the drawer, every way back gives the guest its buttons, a quick sale
// sells the card's item, the day's summary outlives a restart, and the room count is one value.
#include "encounter/DealFixture.h"

#include "cash/Money.h"
#include "data/AmountText.h"
#include "support/GameStates.h"
#include "support/RewardedAd.h"

namespace {

using namespace GameStates;

class Deal : public DealTest {
protected:
    // Waits for the next guest to stand at the counter with its offer open.
    ::testing::AssertionResult NextGuestWaits(double timeout = 8) {
        return h.RunUntil({"the next guest's offer open", [&] { return mb().deal.Open(); }}, timeout);
    }
    int FirstNotOfType(int type) {
        for (int i = 0; i < Catalogue::kItemCount; ++i)
            if (Catalogue::TypeOfItem(i) != type) return i;
        return -1;
    }
    std::string Slot(int item, int indexInFamily) {
        return std::string(Catalogue::IsBigItem(item) ? "big:" : "small:") + std::to_string(indexInFamily + 1);
    }
};

// Case 1, the seller: the Blue Book's card opened and closed in storage leaves the Radio's deal as it was.
TEST_F(Deal, ASellersItemIsBoughtAfterACardOfAnotherItemWasOpened) {
    Funds();
    Stock(0, 1000, 800);       // one Blue Book on the shelf
    stock().testArray = {48};  // the seller brings the Radio, a big item
    ArriveAs(kBoy, GuestKind::SellerOrThief);
    ASSERT_EQ(mb().articleNum, 48);
    ASSERT_EQ(hb().size, Size::Big);
    const int32_t price = Money::Instance->finallyMoney, coin = dm().ReadCoinData();
    const int32_t type = mb().typeNum, drawn = mb().testArrayNum;

    ToStorage();
    h.Do("tap small:1");
    EXPECT_EQ(wb().card.item, 0);
    EXPECT_EQ(mm().selectTitle->text, "Blue Book");
    h.Do("press-label close");
    h.Do("press-label wh_back");
    EXPECT_EQ(mb().articleNum, 48);
    EXPECT_EQ(mb().typeNum, type);
    EXPECT_EQ(mb().testArrayNum, drawn);
    EXPECT_EQ(hb().size, Size::Big);
    EXPECT_EQ(Money::Instance->finallyMoney, price);
    EXPECT_EQ(Groups(), std::vector<int>{3});

    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(Owes(price), 2));
    PayOut();
    ASSERT_TRUE(h.RunUntil(PaymentDone(), 2));
    EXPECT_EQ(stock().smallObjects, std::vector<int32_t>{0});
    EXPECT_EQ(stock().bigObjects, std::vector<int32_t>{48});
    EXPECT_EQ(stock().bigIncome, std::vector<int32_t>{price});
    EXPECT_TRUE(stock().testArray.empty());
    EXPECT_EQ(Prefs::GetInt("Income"), dm().valuation[48]);
    EXPECT_EQ(Prefs::GetInt("Deficit"), price);
    EXPECT_EQ(dm().ReadCoinData(), coin - price);
}

// Case 1, the buyer: after a look at another item's card the search still asks the guest's type, and
// the sale, the balance and the drawer all go by the guest's offer.
TEST_F(Deal, ABuyersSearchAndSaleKeepTheGuestsTypeAndOffer) {
    Funds();
    ArriveAs(kGirl, GuestKind::Buyer);
    const int type = mb().typeNum, wanted = FirstOfType(type), decoy = FirstNotOfType(type);
    ASSERT_GE(wanted, 0);
    Stock(decoy, 150, 100);
    Stock(wanted, 900, 500);
    const int32_t offer = Money::Instance->finallyMoney, cash = Money::Instance->money;
    const int32_t coin = dm().ReadCoinData(), article = mb().articleNum;
    const int64_t drawer = DrawerTotal();

    ToStorage();
    const bool sameFamily = Catalogue::IsBigItem(decoy) == Catalogue::IsBigItem(wanted);
    h.Do("tap " + Slot(decoy, 0));
    EXPECT_EQ(wb().card.item, decoy);
    h.Do("press-label wh_back");
    EXPECT_EQ(mb().typeNum, type);
    EXPECT_EQ(mb().articleNum, article);
    EXPECT_EQ(Money::Instance->finallyMoney, offer);
    EXPECT_EQ(Money::Instance->money, cash);

    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(SearchDone(), 3));
    ASSERT_EQ(mb().existed, std::vector<int32_t>{sameFamily ? 1 : 0});
    EXPECT_EQ(mb().sellOutNum, offer);
    h.Do("press-label sell_to_buyer");
    ASSERT_TRUE(h.RunUntil(SellOutOpen(), 2));
    EXPECT_EQ(mm().sellOutText->text, PlainDollar(offer));
    h.Do("press-label wh_sell");
    EXPECT_EQ(dm().ReadCoinData(), coin + offer);
    const bool bigWanted = Catalogue::IsBigItem(wanted);
    EXPECT_EQ(bigWanted ? stock().bigObjects : stock().smallObjects,
              sameFamily ? std::vector<int32_t>{decoy} : std::vector<int32_t>{});
    ASSERT_TRUE(h.RunUntil(CashLanded(), 4));
    TakeInAllCash();
    ASSERT_EQ(dm().ReadDibData(), cash - offer);
    PayOut();
    ASSERT_TRUE(h.RunUntil(PaymentDone(), 2));
    EXPECT_EQ(DrawerTotal(), drawer + offer);
    EXPECT_EQ(dm().ReadCoinData(), coin + offer);
    EXPECT_EQ(Prefs::GetInt("Earn"), offer);
    EXPECT_EQ(Prefs::GetInt("Deficit"), offer);
    EXPECT_EQ(Prefs::GetInt("Income"), dm().valuation[static_cast<size_t>(article)] - offer);
}

// Cases 2 and 3: from the sale on, the buyer's payment can only end at the drawer. The way to storage
// is shut (with its reason on the counter), Deal and No thanks never come back, and even a stale
// press of them changes nothing; the buyer is sold to once.
TEST_F(Deal, ABuyersPaymentCanNeitherBeSoldAgainNorAbandoned) {
    Funds();
    ArriveAs(kGirl, GuestKind::Buyer);
    const int wanted = FirstOfType(mb().typeNum);
    Stock(wanted, 900, 500);
    Stock(wanted, 800, 400);
    const int32_t offer = Money::Instance->finallyMoney, cash = Money::Instance->money;
    const int32_t coin = dm().ReadCoinData();
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(SearchDone(), 3));
    h.Do("press-label sell_to_buyer");
    ASSERT_TRUE(h.RunUntil(SellOutOpen(), 2));
    h.Do("press-label wh_sell");
    EXPECT_FALSE(h.Try("press-label wh_back"));  // nothing leads back but the buyer's payment

    auto shutAndUnchanged = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(mb().deal.StorageClosed());
        EXPECT_FALSE(Shown(wb().warehouseMain));
        EXPECT_TRUE(Shown(mb().storageNote));
        EXPECT_FALSE(h.Try("press-label warehouse"));
        EXPECT_FALSE(h.Try("press-label deal"));
        EXPECT_FALSE(h.Try("press-label refuse"));
        EXPECT_TRUE(Groups().empty());
        const int32_t dib = dm().ReadDibData(), total = dm().ReadTotalData();
        Call("HomeBtn.OpenWarehouseMain");
        Call("MainBtn.Refuse");
        Call("MainBtn.Accept");
        h.Run(2);
        EXPECT_EQ(hb().mode, Mode::Main);
        EXPECT_FALSE(InWarehouse());
        EXPECT_EQ(dm().ReadDibData(), dib);
        EXPECT_EQ(dm().ReadTotalData(), total);
        EXPECT_EQ(FiguresOnCounter(), 1);
        EXPECT_EQ(dm().ReadCoinData(), coin + offer);
        EXPECT_EQ(stock().smallObjects.size() + stock().bigObjects.size(), 1u);
    };
    h.Run(0.3);
    shutAndUnchanged("cash arriving");
    // Half of the cash in, then all of it: the change is owed.
    for (const std::string& key : Denominations::kKeys)
        if (Available("cash", key)) {
            h.Do("tap cash:" + key);
            ASSERT_TRUE(h.RunUntil(GameStates::NoCashInFlight(), 1));
            break;
        }
    ASSERT_TRUE(Prefs::HasKey("Total"));
    shutAndUnchanged("cash coming in");
    TakeInAllCash();
    ASSERT_TRUE(mm().isBuy);
    shutAndUnchanged("change owed");
    PayOut();
    ASSERT_TRUE(h.RunUntil(PaymentDone(), 2));
    h.Frame();
    EXPECT_FALSE(mb().deal.StorageClosed());
    EXPECT_TRUE(Shown(wb().warehouseMain));
    EXPECT_FALSE(Shown(mb().storageNote));
    EXPECT_EQ(dm().ReadCoinData(), coin + offer);
    EXPECT_EQ(Prefs::GetInt("Earn"), offer);
    EXPECT_EQ(dm().ReadDibData(), 0);
    (void)cash;
}

// The note says why storage is shut, in each language.
TEST_F(Deal, TheShutStorageNoteSpeaksThePlayersLanguage) {
    const char* want[] = {"付款结束后\r\n才能进仓库", "Opens after\r\nthe payment", "المخزن يفتح\r\nبعد الدفع"};
    const char* names[] = {"Chinese", "English", "Arabic"};
    for (int l = 0; l < 3; ++l) {
        qm::Engine::Get().localization.SetLanguage(names[l], &h.world());
        h.Frame();
        qm::GameObject* label = mb().storageNote->transform().Find("Label");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->GetComponent<qm::Text>()->text, want[l]) << names[l];
    }
}

// A seller's price, once accepted, is paid out too: no refusal and no warehouse meanwhile.
TEST_F(Deal, ASellersPaymentShutsStorageUntilItIsPaid) {
    Funds();
    ArriveAs(kBoy, GuestKind::SellerOrThief);
    const int32_t price = Money::Instance->finallyMoney;
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(Owes(price), 2));
    h.Do("tap drawer:1");
    h.Run(0.3);
    Call("MainBtn.Refuse");
    Call("HomeBtn.OpenWarehouseMain");
    h.Run(2);
    EXPECT_EQ(dm().ReadDibData(), price - 1);
    EXPECT_TRUE(Prefs::HasKey("GivenOut"));
    EXPECT_FALSE(InWarehouse());
    EXPECT_TRUE(Shown(mb().storageNote));
    PayOut();
    ASSERT_TRUE(h.RunUntil(PaymentDone(), 2));
    EXPECT_TRUE(Shown(wb().warehouseMain));
}

// Case 4: storage opened while the bought-from seller walks out (early, or so late that the purchase
// card comes up behind the curtain); the purchase card's way back is the only one, and the next guest
// gets its buttons on arrival.
class PurchaseCardTrip : public Deal, public ::testing::WithParamInterface<double> {};

TEST_P(PurchaseCardTrip, TheNextGuestGetsItsButtonsAfterThePurchaseCardsWayBack) {
    Funds();
    ArriveAs(kBoy, GuestKind::SellerOrThief);
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(OwesSomething(), 2));
    PayOut();
    ASSERT_TRUE(h.RunUntil({"the warehouse button back", [&] { return Shown(wb().warehouseMain); }}, 2));
    h.Run(GetParam());
    h.Do("press-label warehouse");
    ASSERT_TRUE(h.RunUntil(
        {"the purchase card behind a finished curtain", [] { return PurchaseCardUp().holds() && CurtainDown(); }}, 8));
    EXPECT_FALSE(Shown(wb().backMain));
    EXPECT_EQ(Shown(mm().information), true);
    h.Do("press-label wh_back");
    EXPECT_EQ(hb().mode, Mode::Main);
    EXPECT_FALSE(Shown(wb().backMain));
    EXPECT_FALSE(Shown(wb().backWarehouse));
    EXPECT_TRUE(Shown(wb().warehouseMain));
    ASSERT_TRUE(NextGuestWaits());
    EXPECT_EQ(Groups(), GroupsOfGuest());
}

INSTANTIATE_TEST_SUITE_P(Walk, PurchaseCardTrip, ::testing::Values(0.5, 4.2));

// A special offer once taken is a seller's: back from storage it has Deal and No thanks, not the
// offer's button again.
TEST_F(Deal, ATakenSpecialOfferComesBackWithTheTradeButtons) {
    Funds();
    ArriveAs(kGirl, GuestKind::SpecialOffer);
    EXPECT_EQ(Groups(), std::vector<int>{0});
    PressAndWatch(h, "take_offer");
    ASSERT_TRUE(mb().article);
    EXPECT_EQ(Groups(), std::vector<int>{3});
    ToStorage();
    h.Do("press-label wh_back");
    EXPECT_EQ(Groups(), std::vector<int>{3});
    h.Do("press-label deal");
    EXPECT_TRUE(h.RunUntil(OwesSomething(), 2));
}

// The card's close (with or without a match for the buyer) and the expansion panel's close lead back
// like BackMain does.
class CardClose : public Deal, public ::testing::WithParamInterface<bool> {};

TEST_P(CardClose, GivesTheBuyerItsButtonsBack) {
    ArriveAs(kGirl, GuestKind::Buyer);
    if (GetParam()) Stock(FirstOfType(mb().typeNum), 900, 500);
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(SearchDone(true), 3));
    h.Do("press-label close");
    EXPECT_FALSE(InWarehouse());
    EXPECT_EQ(hb().mode, Mode::Main);
    EXPECT_FALSE(Shown(wb().backMain));
    EXPECT_TRUE(Shown(wb().warehouseMain));
    EXPECT_EQ(Groups(), std::vector<int>{3});
    EXPECT_TRUE(mb().deal.Open());
    h.Do("press-label refuse");
    EXPECT_FALSE(Paying());
}

INSTANTIATE_TEST_SUITE_P(Match, CardClose, ::testing::Bool());

TEST_F(Deal, APurchaseWithoutASlotGoesOnAfterTheExpansionPanelCloses) {
    Funds();
    for (int i = 0; i < 8; ++i) Stock(0, 100, 50);  // the one room's shelves are full
    stock().testArray = {1};                        // a small item that has no slot
    ArriveAs(kBoy, GuestKind::SellerOrThief);
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(OwesSomething(), 2));
    PayOut();
    ASSERT_TRUE(h.RunUntil(ExpansionOpen(), 8));
    h.Do("press-label close");
    ASSERT_TRUE(h.RunUntil(ExpansionClosed(), 2));
    EXPECT_TRUE(Shown(wb().backWarehouse));
    EXPECT_FALSE(Shown(wb().backMain));
    h.Do("press-label wh_back");
    ASSERT_TRUE(NextGuestWaits());
    EXPECT_EQ(Groups(), GroupsOfGuest());
}

// Case 5: the sell-out panel sells the card's item, though a seller laying a big item arrives while
// it is open.
TEST_F(Deal, AQuickSaleSellsTheCardsItemWhileAGuestArrives) {
    for (int i : {0, 2, 3}) Stock(i, i == 0 ? 1000 : 2000, 500);
    for (int i : {48, 46, 45}) Stock(i, i == 48 ? 7000 : 9000, 3000);
    ASSERT_TRUE(Catalogue::IsBigItem(46) && Catalogue::IsBigItem(45));
    ArriveAs(kGirl, GuestKind::SpecialOffer);
    h.Do("press-label refuse");
    ToStorage();
    h.Do("tap small:1");
    h.Do("press-label quick_sell");
    const int32_t coin = dm().ReadCoinData(), earn = Prefs::GetInt("Earn"), income = Prefs::GetInt("Income");
    const int64_t drawer = DrawerTotal();
    // The next guest is a seller of a big item.
    stock().testArray = {44};
    ASSERT_TRUE(Catalogue::IsBigItem(44));
    const qm::Ref<qm::GameObject> oldGuest = mb().guestPositive;
    ASSERT_TRUE(h.RunUntil(NextGuestOnCounter(oldGuest), 8));
    mb().guestPositive->tag = "boy";
    NextGuestIs(GuestKind::SellerOrThief);
    ASSERT_TRUE(NextGuestWaits());
    ASSERT_EQ(hb().size, Size::Big);
    h.Do("press-label wh_sell");
    EXPECT_EQ(stock().smallObjects, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(stock().bigObjects, (std::vector<int32_t>{48, 46, 45}));
    EXPECT_EQ(dm().ReadCoinData(), coin + 1000);
    EXPECT_EQ(Prefs::GetInt("Earn"), earn + 1000);
    EXPECT_EQ(Prefs::GetInt("Income"), income - 1000);
    EXPECT_EQ(DrawerTotal(), drawer + 1000);
}

// Case 6: a summary open when the game closed opens again at the next start with the same figures,
// before any guest; closing it leaves the home screen, and the start button begins the next day.
TEST_F(Deal, ADaysSummaryOpenAtCloseOpensAgainAtTheNextStart) {
    Prefs::SetInt("Level", 4);
    Prefs::SetInt("Income", 12345);
    Prefs::SetInt("Earn", 5000);
    Prefs::SetInt("Deficit", 2311);
    ArriveAs(kBoy, GuestKind::SpecialOffer);
    h.Do("press-label refuse");
    ASSERT_TRUE(h.RunUntil({"the day's summary shown", [&] { return Shown(mm().daily); }}, 8));
    auto figures = [&] {
        std::vector<std::string> f;
        for (auto* t : {&mm().dailyText, &mm().inventoryValueText, &mm().earnText, &mm().consumptionText,
                        &mm().profitsText, &mm().dailyAdText})
            f.push_back((*t)->text);
        f.push_back(std::to_string(mm().profit));
        return f;
    };
    const std::vector<std::string> before = figures();
    ASSERT_EQ(before[0], "1days to complete");
    h.Restart();
    h.Boot();
    ASSERT_TRUE(h.RunUntil(DailyOpen(), 2));
    EXPECT_TRUE(mm().isSettlement);
    EXPECT_EQ(figures(), before);
    EXPECT_FALSE(h.Try("press-label open_shop"));  // under the summary
    h.Do("press-label carry_on");
    EXPECT_EQ(Prefs::GetInt("Earn"), 0);
    EXPECT_EQ(Prefs::GetInt("Deficit"), 0);
    h.Run(6);
    EXPECT_EQ(Prefs::GetInt("Level"), 5);
    EXPECT_EQ(FiguresOnCounter(), 0);
    EXPECT_TRUE(Shown(hb().home));
    h.Restart();  // closed for good
    h.Boot();
    h.Run(0.6);
    EXPECT_FALSE(Shown(mm().daily));
    h.Do("press-label open_shop");
    ASSERT_TRUE(NextGuestWaits());
    EXPECT_EQ(Prefs::GetInt("Level"), 6);
    EXPECT_EQ(mm().dayNumber, 2);
}

TEST_F(Deal, ARecordOfAnOpenSummaryOutsideADaysCloseIsDropped) {
    for (int32_t level : {0, 7}) {
        Prefs::SetInt("Level", level);
        Prefs::SetInt("DailyOpen", 1);
        h.Restart();
        h.Boot();
        h.Run(0.6);
        EXPECT_FALSE(Shown(mm().daily)) << level;
        EXPECT_FALSE(Prefs::HasKey("DailyOpen")) << level;
    }
}

// Case 7: a damaged room count of 1 is the same 2 for the rooms and for the purchase card's test.
TEST_F(Deal, ADamagedRoomCountIsClampedForThePurchaseCardToo) {
    Funds();
    Prefs::SetInt("WarehouseCount", 1);
    stock().testArray = {0};
    ArriveAs(kBoy, GuestKind::SellerOrThief);
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(OwesSomething(), 2));
    PayOut();
    ASSERT_TRUE(h.RunUntil(PurchaseCardUp(), 8));
    EXPECT_EQ(hb().warehouse->transform().childCount(), 2);
    EXPECT_FALSE(Shown(mm().expansion));
    EXPECT_TRUE(Shown(mm().information));
    EXPECT_EQ(ShownIndices(mm().frame), std::vector<int>{0});
}

}  // namespace
