// Handing money out of the drawer: exact amounts, refusals, exchanges, taking back, and completion.
#include <cmath>
#include "cash/CashFixture.h"

#include "cash/CashKit.h"
#include "cash/PieceLayout.h"
#include "cash/Reset.h"
#include "cash/TakeMoney.h"
#include "data/CatalogueTables.h"
#include "data/Save.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"

namespace {

class CashHandOut : public CashTest {
protected:
    qm::GameObject* Given(const std::string& key) { return Target("given", key); }
    qm::Vec3 Pos(qm::GameObject* g) { return g->transform().position(); }
    // Tap the middle of a world point through the input path, whatever lies there.
    void TapAt(qm::Vec3 w) {
        qm::Input& in = h.world().input();
        qm::Vec2 s = in.WorldToScreen(w);
        in.QueuePress(s);
        h.Frame();
        in.QueueRelease(s);
        h.Frame();
    }
};

TEST_F(CashHandOut, ExactChangeOfThirtySevenCentsAfterTakingTheBuyersCashIn) {
    MainBtn::Instance->item = GuestKind::Buyer;
    MainBtn::Instance->articleNum = 3;
    LayOutCash(1150, 1113);
    h.Do("tap cash:100");
    h.Do("tap cash:1000");
    h.Do("tap cash:50");
    h.Run(0.25);
    ASSERT_EQ(Prefs::GetInt("Dib"), 37);
    const auto before = Drawer();
    const int32_t coin = dm().ReadCoinData();

    // 50 cents is more than is owed: refused below the counter line, and it flies back and goes.
    Sounds();
    h.Do("tap drawer:50");
    EXPECT_TRUE(Has(Sounds(), "error"));
    bool marker = false;
    for (auto& ch : strip().transform().children())
        if (ch->name.rfind("Wrong", 0) == 0) {
            marker = true;
            EXPECT_NEAR(ch->transform().position().x, -3.0f, 1e-4);
            EXPECT_NEAR(ch->transform().position().y, -1.0f - dis(), 1e-4);
        }
    EXPECT_TRUE(marker);
    ASSERT_TRUE(h.RunUntil(CounterClear(), 1));
    EXPECT_EQ(Prefs::GetInt("Dib"), 37);

    h.Do("tap drawer:25");
    EXPECT_EQ(Num(), "$0.12");
    h.Do("tap drawer:10");
    h.Do("tap drawer:1");
    h.Run(0.25);
    // Each value lies at the head of its own column on the counter.
    qm::GameObject* penny = Given("1");
    ASSERT_NE(penny, nullptr);
    for (const auto& [key, index] : {std::pair{"1", 9}, {"25", 6}, {"10", 7}}) {
        const qm::Vec2 slot = PieceLayout::CounterSlot(index, 0);
        EXPECT_NEAR(Pos(Given(key)).x, slot.x, 1e-4) << key;
        EXPECT_NEAR(Pos(Given(key)).y, slot.y - dis(), 1e-4) << key;
    }
    EXPECT_EQ(mm().specie2, 1);
    EXPECT_EQ(mm().specie5, 1);
    Sounds();
    h.Do("tap drawer:1");
    EXPECT_EQ(Prefs::GetInt("Dib"), 0);
    EXPECT_EQ(Count("1"), before.at("1") - 2);
    EXPECT_EQ(Count("25"), before.at("25") - 1);
    EXPECT_EQ(Count("10"), before.at("10") - 1);

    // The completion: 0.3 s, then the counter goes back up in 0.5 s and the deal is booked.
    h.Run(0.25);
    EXPECT_EQ(Num(), "$0");
    h.Run(0.1);
    EXPECT_EQ(Num(), "");
    h.Run(0.55);
    EXPECT_NEAR(strip().transform().position().y, dis(), 1e-4);
    EXPECT_FALSE(Prefs::HasKey("Dib"));
    EXPECT_FALSE(Prefs::HasKey("Total"));
    EXPECT_FALSE(Prefs::HasKey("GivenOut"));
    EXPECT_EQ(mm().specie5, 0);
    EXPECT_EQ(Prefs::GetInt("Income"), dm().valuation[3]);
    EXPECT_EQ(Prefs::GetInt("Deficit"), 1113);
    EXPECT_EQ(dm().ReadCoinData(), coin);  // a sale: the balance was credited at the sale
    EXPECT_FALSE(mm().box->enabled);
    auto s = Sounds();
    EXPECT_TRUE(Has(s, "coin"));
    EXPECT_FALSE(Has(s, "coinUp"));
    EXPECT_TRUE(Save::Instance->gameData.smallObjects.empty());
    // A piece on the counter can no longer be taken back.
    h.Do("tap given:1");
    h.Run(0.3);
    EXPECT_EQ(Count("1"), before.at("1") - 2);
}

TEST_F(CashHandOut, APurchaseWithAnExchangeAndATakenBackPieceIsBookedAndSaved) {
    // A small seller's item bought for 11.61.
    int item = 0;
    while (Catalogue::IsBigItem(item)) ++item;
    MainBtn& mb = *MainBtn::Instance;
    mb.item = GuestKind::SellerOrThief;
    mb.articleNum = item;
    mb.tagNum = Catalogue::TypeOfItem(item);
    mb.testArrayNum = 5;
    HomeBtn::Instance->size = Size::Small;
    money().finallyMoney = 1161;
    auto deck = Save::Instance->gameData.testArray;
    ASSERT_EQ(deck.size(), 49u);
    StartHandOver(1161);
    const auto start = Drawer();

    h.Do("drag drawer:1000 zone");
    EXPECT_EQ(Prefs::GetInt("Dib"), 161);
    h.Run(0.25);
    // Dropped onto the note already lying in the zone: still a hand-over, not an exchange.
    h.Do("drag drawer:100 zone");
    EXPECT_EQ(Prefs::GetInt("Dib"), 61);
    EXPECT_EQ(mm().banknote, 2);
    h.Run(0.25);
    qm::GameObject* hundred = Given("100");
    ASSERT_NE(hundred, nullptr);
    // The first $1 note, in a column of its own beside the $10's.
    EXPECT_NEAR(Pos(hundred).y, PieceLayout::CounterSlot(4, 0).y - dis(), 1e-4);
    EXPECT_GT(std::fabs(Pos(hundred).x - Pos(Given("1000")).x), 1.6f);
    EXPECT_EQ(hundred->GetComponent<qm::SpriteRenderer>()->sortingOrder, 20);
    h.Do("tap given:100");
    EXPECT_EQ(mm().banknote, 1);
    EXPECT_EQ(Prefs::GetInt("Dib"), 61);  // counted back when it lands
    h.Run(0.25);
    EXPECT_EQ(Prefs::GetInt("Dib"), 161);
    EXPECT_EQ(Num(), "$1.61");
    EXPECT_EQ(Count("100"), start.at("100"));
    h.Do("tap drawer:100");
    h.Do("drag drawer:25 drawer:10");  // one 25 for two 10s and a 5
    EXPECT_EQ(Count("25"), start.at("25") - 1);
    EXPECT_EQ(Count("10"), start.at("10") + 2);
    EXPECT_EQ(Count("5"), start.at("5") + 1);
    EXPECT_EQ(Prefs::GetInt("Dib"), 61);
    h.Do("tap drawer:50");
    h.Do("tap drawer:10");
    Sounds();
    h.Do("tap drawer:1");
    EXPECT_EQ(Prefs::GetInt("Dib"), 0);
    ASSERT_TRUE(h.RunUntil(GameStates::DealSettled(), 2));

    const GameData& gd = Save::Instance->gameData;
    ASSERT_EQ(gd.smallObjects.size(), 1u);
    EXPECT_EQ(gd.smallObjects[0], item);
    EXPECT_EQ(gd.smallIncome[0], 1161);
    EXPECT_EQ(gd.smallType[0], Catalogue::TypeOfItem(item));
    EXPECT_EQ(gd.smallPrice[0], dm().valuation[static_cast<size_t>(item)]);
    EXPECT_FALSE(gd.isSmallRepair[0]);
    EXPECT_FALSE(gd.isSmall[0]);
    EXPECT_TRUE(gd.bigObjects.empty());
    deck.erase(deck.begin() + 5);
    EXPECT_EQ(gd.testArray, deck);
    EXPECT_EQ(dm().ReadCoinData(), 5000 - 1161);
    EXPECT_EQ(Prefs::GetInt("Deficit"), 1161);
    EXPECT_EQ(Prefs::GetInt("Income"), dm().valuation[static_cast<size_t>(item)]);
    EXPECT_EQ(mm().coinNum->text, "38.39");
    auto s = Sounds();
    EXPECT_TRUE(Has(s, "coinUp"));
    EXPECT_TRUE(Has(s, "girl") || Has(s, "boy"));
    // The drawer paid exactly the price: 1000 + 100 + 50 + 10 + 1, with 25 turned into 10 + 10 + 5.
    EXPECT_EQ(Count("1000"), start.at("1000") - 1);
    EXPECT_EQ(Count("100"), start.at("100") - 1);
    EXPECT_EQ(Count("50"), start.at("50") - 1);
    EXPECT_EQ(Count("10"), start.at("10") + 1);
    EXPECT_EQ(Count("1"), start.at("1") - 1);

    // The record reached the save file.
    const auto counts = Drawer();
    h.Restart();
    h.Boot();
    EXPECT_EQ(Save::Instance->gameData.smallObjects, std::vector<int32_t>{item});
    EXPECT_EQ(Save::Instance->gameData.testArray, deck);
    EXPECT_EQ(Drawer(), counts);
}

TEST_F(CashHandOut, ABigPurchaseGoesToTheBigLists) {
    int item = 0;
    while (!Catalogue::IsBigItem(item)) ++item;
    MainBtn::Instance->item = GuestKind::SellerOrThief;
    MainBtn::Instance->articleNum = item;
    MainBtn::Instance->testArrayNum = 0;
    HomeBtn::Instance->size = Size::Big;
    money().finallyMoney = 5;
    StartHandOver(5);
    h.Do("tap drawer:5");
    ASSERT_TRUE(h.RunUntil(GameStates::DealSettled(), 2));
    const GameData& gd = Save::Instance->gameData;
    EXPECT_TRUE(gd.smallObjects.empty());
    for (size_t n : {gd.bigObjects.size(), gd.bigType.size(), gd.bigPrice.size(), gd.bigIncome.size(),
                     gd.isBigRepair.size(), gd.isBig.size()})
        EXPECT_EQ(n, 1u);
    EXPECT_EQ(gd.testArray.size(), 48u);
}

struct Exchange {
    const char* from;
    const char* to;
    int32_t fromCount;  // set before the exchange
    int32_t fromAfter, toGain;
    bool refused;
    int32_t fiveGain = 0;  // 5-cent coins given back where the pieces do not divide
};

TEST_F(CashHandOut, ExchangesTradeBetweenCompartmentsAndKeepTheDrawersValue) {
    const Exchange cases[] = {
        {"10", "25", 3, 0, 1, false, 1},  // three 10s buy one 25 and a 5 back
        {"10", "25", 2, 2, 0, true},      // too few 10s
        {"25", "10", 4, 3, 2, false, 1},  // one 25 gives two 10s and a 5
        {"1000", "100", 3, 2, 10, false}, {"5", "1", 20, 19, 5, false},
        {"1", "5", 4, 4, 0, true},        {"100", "500", 5, 0, 1, false},
    };
    StartHandOver(4000);
    for (const Exchange& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        Prefs::SetInt(c.from, c.fromCount);
        const int32_t to = Count(c.to), five = Count("5");
        const int64_t value = CashKit::DrawerTotal(dm());
        Sounds();
        h.Do(std::string("drag drawer:") + c.from + " drawer:" + c.to);
        EXPECT_EQ(Count(c.from), c.fromAfter);
        EXPECT_EQ(Count(c.to), to + c.toGain);
        if (std::string(c.from) != "5" && std::string(c.to) != "5") {
            EXPECT_EQ(Count("5"), five + c.fiveGain);
        }
        EXPECT_EQ(CashKit::DrawerTotal(dm()), value);
        EXPECT_EQ(Has(Sounds(), "error"), c.refused);
        ASSERT_TRUE(h.RunUntil(CounterClear(), 1));
        EXPECT_EQ(Prefs::GetInt("Dib"), 4000);
        EXPECT_EQ(mm().banknote + mm().specie1 + mm().specie2 + mm().specie3 + mm().specie4 + mm().specie5, 0);
    }
    EXPECT_EQ(dm().ReadCoinData(), 5000);
}

TEST_F(CashHandOut, PressesThatMustDoNothing) {
    const auto start = Drawer();
    // Outside hand-out mode.
    DrawerUp();
    h.Do("tap drawer:100");
    EXPECT_EQ(Backpack(), 0);
    // An empty compartment, and a release that had no press.
    StartHandOver(1001);
    h.Do("tap drawer:10000");
    EXPECT_EQ(Backpack(), 0);
    qm::GameObject* slot = Target("drawer", "100");
    slot->GetComponent<TakeMoney>()->OnMouseUp();
    EXPECT_EQ(Backpack(), 0);
    EXPECT_EQ(Drawer(), start);

    // A piece on its way onto the counter cannot be taken back yet.
    h.Do("tap drawer:1000");
    qm::GameObject* note = nullptr;
    for (auto& ch : money().moneyBackpack->transform().children()) note = ch.get();
    ASSERT_NE(note, nullptr);
    h.Run(0.1);  // halfway, over the counter top
    TapAt(Pos(note));
    h.Run(0.3);
    EXPECT_EQ(Prefs::GetInt("Dib"), 1);
    EXPECT_EQ(mm().banknote, 1);

    // While a piece taken back is flying home, "Dib" does not hold it yet: the cent that would end the
    // payment now must wait, or the deal would complete short of 10 dollars.
    h.Do("tap given:1000");
    h.Do("tap drawer:1");
    h.Run(1.0);
    EXPECT_EQ(Prefs::GetInt("Dib"), 1001);
    EXPECT_NEAR(strip().transform().position().y, -dis(), 1e-4);
    EXPECT_EQ(Drawer(), start);
    EXPECT_EQ(Backpack(), 0);
    EXPECT_FALSE(Prefs::HasKey("GivenOut"));
    EXPECT_EQ(mm().banknote, 0);

    // Lifted out and put back on its own compartment: on its short way home it is not a paid piece.
    qm::Input& in = h.world().input();
    const qm::Vec3 c = Pos(slot);
    in.QueuePress(in.WorldToScreen(c));
    h.Frame();
    in.QueueMove(in.WorldToScreen(c + qm::Vec3{0, 0.7f, 0}));
    h.Frame();
    in.QueueRelease(in.WorldToScreen(c + qm::Vec3{0, 0.7f, 0}));
    h.Frame();
    qm::GameObject* lifted = nullptr;
    for (auto& ch : money().moneyBackpack->transform().children()) lifted = ch.get();
    ASSERT_NE(lifted, nullptr);
    TapAt(Pos(lifted));
    h.Run(0.3);
    EXPECT_EQ(Prefs::GetInt("Dib"), 1001);
    EXPECT_EQ(mm().banknote, 0);
    EXPECT_EQ(Drawer(), start);
    EXPECT_EQ(Backpack(), 0);
}

}  // namespace
