// A whole sale at the counter: the buyer asks, the item is sold from the warehouse, the buyer's cash is
// taken in by taps and drags and the exact change is handed back.
#include <nlohmann/json.hpp>

#include "cash/CashFixture.h"
#include "cash/MoneyDrag.h"
#include "data/CatalogueTables.h"
#include "data/Save.h"
#include "support/NextGuest.h"

namespace {

TEST(CashScenario, ABuyerPaysAndGetsExactChange) {
    Harness h(Harness::Setup{1});
    h.Boot();
    // One small item of every type in stock, so that whatever is asked for can be sold.
    GameData& gd = Save::Instance->gameData;
    for (int t = 0; t < GameData::kTypeCount; ++t) {
        int item = 0;
        while (Catalogue::IsBigItem(item) || Catalogue::TypeOfItem(item) != t) ++item;
        gd.smallObjects.push_back(item);
        gd.smallType.push_back(t);
        gd.smallPrice.push_back(DataManager::Instance->valuation[static_cast<size_t>(item)]);
        gd.smallIncome.push_back(100);
        gd.isSmallRepair.push_back(false);
        gd.isSmall.push_back(false);
    }
    NextGuestIs(GuestKind::Buyer);
    h.Do("press-label open_shop");
    MainBtn::Instance->randomNumber = 1;  // a girl, never a thief or a robber
    ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 4));
    ASSERT_EQ(MainBtn::Instance->item, GuestKind::Buyer);
    const int32_t cash = Money::Instance->money, price = Money::Instance->finallyMoney;
    const int32_t coin = DataManager::Instance->ReadCoinData();
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(GameStates::ChoosingForBuyer(), 3));
    h.Do("press-label sell_to_buyer");
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 2));
    h.Do("press-label wh_sell");
    ASSERT_TRUE(h.RunUntil(GameStates::CashLanded(), 3));  // back at the counter, the drawer up
    EXPECT_EQ(DataManager::Instance->ReadCoinData(), coin + price);
    EXPECT_EQ(gd.smallObjects.size(), 7u);

    std::map<std::string, int32_t> before;
    for (const auto& k : Denominations::kKeys) before[k] = DataManager::Instance->ReadMoneyNumData(k);
    // Into the drawer: coins dragged onto their compartments, banknotes tapped from the top down.
    std::map<std::string, int32_t> in;
    for (qm::GameObject* g : Money::Instance->Pieces()) ++in[g->name.substr(0, g->name.size() - 7)];
    ASSERT_FALSE(in.empty());
    for (int i = 9; i >= 0; --i) {
        const std::string& k = Denominations::kKeys[static_cast<size_t>(i)];
        for (int n = 0; n < in[k]; ++n) h.Do(i < 5 ? "tap cash:" + k : "drag cash:" + k + " drawer:" + k);
    }
    ASSERT_TRUE(h.RunUntil({"the change owed", [] { return MainManager::Instance->isBuy; }}, 1));
    EXPECT_EQ(Prefs::GetInt("Total"), cash);
    EXPECT_EQ(Prefs::GetInt("Dib"), cash - price);
    for (const auto& k : Denominations::kKeys) EXPECT_EQ(DataManager::Instance->ReadMoneyNumData(k), before[k] + in[k]);

    // The change, largest pieces first.
    int32_t owed = cash - price;
    for (int i = 0; i < 10; ++i) {
        const std::string& k = Denominations::kKeys[static_cast<size_t>(i)];
        while (owed >= Denominations::kCents[static_cast<size_t>(i)]) {
            h.Do("tap drawer:" + k);
            owed -= Denominations::kCents[static_cast<size_t>(i)];
        }
    }
    EXPECT_EQ(Prefs::GetInt("Dib"), 0);
    ASSERT_TRUE(h.RunUntil(GameStates::DealSettled(), 2));
    EXPECT_FALSE(Prefs::HasKey("Dib"));
    EXPECT_FALSE(Prefs::HasKey("Total"));
    EXPECT_EQ(DataManager::Instance->ReadCoinData(), coin + price);
    EXPECT_EQ(Prefs::GetInt("Deficit"), price);
    // The buyer cheers and walks out; the next guest follows.
    ASSERT_TRUE(h.RunUntil(GameStates::CounterEmpty(), 6));
    EXPECT_EQ(Money::Instance->moneyBackpack->transform().childCount(), 0);
}

}  // namespace
