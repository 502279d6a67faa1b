// The two ways out of a payment that the rules leave open: calling the deal off when the drawer cannot
// cover it, and a game closed in the middle of a payment.
#include <nlohmann/json.hpp>

#include "cash/CashFixture.h"
#include "data/CatalogueTables.h"
#include "data/Save.h"
#include "platform/Animator.h"

namespace {

class CashMends : public CashTest {
protected:
    bool CallOffShown() {
        auto d = nlohmann::json::parse(h.Dump());
        for (auto& s : d["shown"])
            if (s == "MainBtn.callOff") return true;
        return false;
    }
    void BuySmallItemFor(int32_t price) {
        int item = 0;
        while (Catalogue::IsBigItem(item)) ++item;
        MainBtn::Instance->item = GuestKind::SellerOrThief;
        MainBtn::Instance->articleNum = item;
        MainBtn::Instance->testArrayNum = 0;
        HomeBtn::Instance->size = Size::Small;
        money().finallyMoney = price;
        mm().Hide();
        // A boy at the counter, as the guest cycle puts him there.
        qm::GameObject* guest = h.world().CreateObject("Guest", &strip());
        guest->tag = "boy";
        h.world().CreateObject("Figure", guest)->AddComponent<qm::Animator>();
        MainBtn::Instance->guestPositive = guest->ref();
        MainBtn::Instance->animator = guest->transform().GetChild(0)->GetComponent<qm::Animator>()->ref<qm::Animator>();
        HomeBtn::Instance->isDie = true;
        StartHandOver(price);
    }
};

TEST_F(CashMends, CallingOffADealTheDrawerCannotCoverPutsEverythingBack) {
    BuySmallItemFor(5000);  // the whole balance, and exactly what the drawer holds
    h.Frame();
    EXPECT_FALSE(CallOffShown());
    // An exchange keeps the drawer's value: it can still pay.
    h.Do("drag drawer:10 drawer:25");
    h.Frame();
    EXPECT_FALSE(CallOffShown());
    // A drawer a cent short of what is owed (a save that lost a coin): the way out appears at once.
    Prefs::SetInt("1", Prefs::GetInt("1") - 1);
    h.Frame();
    EXPECT_TRUE(CallOffShown());
    const auto counts = Drawer();
    const auto deck = Save::Instance->gameData.testArray;

    h.Do("tap drawer:1000");
    h.Do("tap drawer:500");
    h.Run(0.25);
    h.Do("tap given:500");  // still on its way back when the deal is called off
    EXPECT_TRUE(CallOffShown());
    Sounds();
    h.Do("press-label call_off");
    auto s = Sounds();
    EXPECT_TRUE(Has(s, "click"));
    EXPECT_TRUE(Has(s, "sadBoy"));  // sent away as after a refusal
    EXPECT_EQ(Drawer(), counts);
    EXPECT_FALSE(Prefs::HasKey("Dib"));
    EXPECT_FALSE(Prefs::HasKey("Total"));
    EXPECT_FALSE(Prefs::HasKey("GivenOut"));
    EXPECT_FALSE(mm().isBuy);
    EXPECT_FALSE(mm().box->enabled);
    EXPECT_EQ(mm().banknote, 0);
    EXPECT_EQ(Num(), "");
    EXPECT_FALSE(CallOffShown());

    h.Run(0.6);
    EXPECT_NEAR(strip().transform().position().y, dis(), 1e-4);
    for (auto& b : mm().showBtn) EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(Backpack(), 0);
    EXPECT_EQ(Drawer(), counts);
    // Nothing was booked: no stock, the deck as it was, the balance untouched.
    EXPECT_TRUE(Save::Instance->gameData.smallObjects.empty());
    EXPECT_EQ(Save::Instance->gameData.testArray, deck);
    EXPECT_EQ(dm().ReadCoinData(), 5000);
    EXPECT_EQ(dm().ReadDeficitData(), 0);
    EXPECT_EQ(dm().ReadIncomeData(), 0);
}

TEST_F(CashMends, TheCallOffStaysAwayWhileTheDrawerCoversWhatIsOwed) {
    Prefs::SetInt("1", 0);  // drawer now 4900
    h.Frame();
    EXPECT_FALSE(CallOffShown());  // no hand-over at all
    BuySmallItemFor(4950);
    h.Frame();
    EXPECT_TRUE(CallOffShown());
    Prefs::SetInt("1", 50);  // back above what is owed
    h.Frame();
    EXPECT_FALSE(CallOffShown());
    MainBtn::Instance->CallOff();  // not offered: nothing happens
    EXPECT_TRUE(mm().isBuy);
    EXPECT_EQ(Prefs::GetInt("Dib"), 4950);
}

TEST_F(CashMends, AGameClosedMidPaymentStartsWithNoPaymentAndThePiecesBackInTheDrawer) {
    const auto start = Drawer();
    BuySmallItemFor(1161);
    h.Do("tap drawer:1000");
    h.Do("drag drawer:100 zone");
    h.Do("tap drawer:50");
    h.Run(0.25);
    h.Do("tap given:50");  // on its way back when the game closes
    Prefs::SetInt("Total", 640);
    ASSERT_NE(Drawer(), start);
    h.Restart();
    h.Boot();
    EXPECT_FALSE(Prefs::HasKey("Dib"));
    EXPECT_FALSE(Prefs::HasKey("Total"));
    EXPECT_FALSE(Prefs::HasKey("GivenOut"));
    EXPECT_EQ(Drawer(), start);
    EXPECT_TRUE(Save::Instance->gameData.smallObjects.empty());

    // A damaged record gives back what it can name and is dropped.
    Prefs::SetString("GivenOut", "100,oops,,1");
    h.Restart();
    h.Boot();
    EXPECT_EQ(Count("100"), start.at("100") + 1);
    EXPECT_EQ(Count("1"), start.at("1") + 1);
    EXPECT_FALSE(Prefs::HasKey("GivenOut"));
}

}  // namespace
