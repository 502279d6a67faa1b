// The item card, the sell-out panel and the quick sale.
#include <algorithm>

#include "cash/Money.h"
#include "data/CatalogueTables.h"
#include "data/Localization.h"
#include "platform/Button.h"
#include "warehouse/Bg.h"
#include "warehouse/WarehouseFixture.h"

namespace {

// Copies the text out, so an expectation compares plain strings instead of references to text
// objects.
std::string TextOf(const qm::Ref<qm::Text>& t) { return t->text; }

// One row per kind of stock entry. The first three fields pick the family and the two flags the
// entry is added with, and the last two are what the card must then show.
struct CardCase {
    bool big, repaired, closed;
    float cardY;
    bool doubled;  // offers the doubled sale instead of the repair
};
class Card : public WarehouseTest, public ::testing::WithParamInterface<CardCase> {};

// The tested article is added behind a filler of its own family, so it sits in slot 2 at stock
// index 1. An index stuck at 0, or a slot number used as an index, fails here. The second half
// follows the same selection into the sell-out panel.
TEST_P(Card, TappingAnArticleFillsTheCardFromItsStockEntry) {
    const CardCase& c = GetParam();
    // The item has to belong to the family it is added to: 30 goes in with AddBig, 7 with
    // AddSmall.
    const int item = c.big ? 30 : 7;
    // One filler in each family keeps both lists occupied, so reading the wrong family finds item
    // 2 or 19 instead of nothing.
    AddSmall(2);
    AddBig(19);
    if (c.big)
        AddBig(item, 1500, 1000, c.repaired, c.closed);
    else
        AddSmall(item, 1500, 1000, c.repaired, c.closed);
    Show();
    // Tap names count slots from 1, whereas sellNum, stockIndex and the frame arrays below count
    // from 0.
    h.Do(std::string("tap ") + (c.big ? "big:2" : "small:2"));
    DataManager& dm = *DataManager::Instance;
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(mm().information->transform().localPosition(), (qm::Vec3{0, c.cardY, 0}));
    EXPECT_EQ(mb().sellNum, 1);
    EXPECT_EQ(mm().index, item);
    // Prices are kept in hundredths: 1500 appears as "$15" on the button and "15" as the value,
    // and the cost of 1000 appears as "10".
    EXPECT_EQ(mb().sellOutNum, 1500);
    // The card's own selection; the guest's deal fields are left alone.
    EXPECT_EQ(wb().card.big, c.big);
    EXPECT_EQ(wb().card.stockIndex, 1);
    EXPECT_EQ(wb().card.item, item);
    EXPECT_EQ(mb().typeNum, 0);
    EXPECT_EQ(mb().articleNum, 0);
    EXPECT_EQ(hb().size, Size::Small);
    EXPECT_EQ(TextOf(mm().selectTitle), dm.itemName[static_cast<size_t>(item)]);
    EXPECT_EQ(TextOf(mm().selectType), dm.type[static_cast<size_t>(Catalogue::TypeOfItem(item))]);
    EXPECT_EQ(TextOf(mm().selectSellText), "QUICK SELL \r\n$15");
    EXPECT_EQ(TextOf(mm().revenuePriceText), "10");
    EXPECT_EQ(TextOf(mm().valueText), "15");
    // The repaired flag switches this caption from the fineness wording to the condition wording;
    // the closed flag has no part in it.
    EXPECT_EQ(TextOf(mm().finenessText), c.repaired ? dm.condition : dm.fineness);
    // The two offers exclude each other: exactly one of doubleSell and ad is active for an entry.
    EXPECT_EQ(wb().doubleSell->activeSelf(), c.doubled);
    EXPECT_EQ(wb().ad->activeSelf(), !c.doubled);
    EXPECT_TRUE(mb().information->activeSelf());
    EXPECT_FALSE(mb().informationSell->activeSelf());
    EXPECT_FALSE(mb().informationSelect->activeSelf());
    // Exactly this slot's frame is lit.
    auto& frames = c.big ? mm().bigFrame : mm().frame;
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i]->activeSelf(), i == 1) << i;
    // The card keeps hold of the renderer of the very article that was tapped, in the matching
    // family.
    EXPECT_EQ(wb().obj.get(), Article(c.big, 2)->GetComponent<qm::SpriteRenderer>());

    h.Do("press-label quick_sell");
    // The panel opens over several frames, so its state is waited for, up to a limit of 1, before
    // its texts are read.
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 1));
    EXPECT_TRUE(mm().sellOut->activeSelf());
    EXPECT_EQ(TextOf(mm().buyPriceText), "10");
    EXPECT_EQ(TextOf(mm().sellOutText), "15");
    EXPECT_EQ(TextOf(mm().profitText), "5");
    // The profit is also held unformatted: 1500 - 1000 = 500, shown as "5".
    EXPECT_EQ(wb().profit, 500);
    EXPECT_EQ(TextOf(mm().sellOutName), dm.itemName[static_cast<size_t>(item)]);
    // A repaired article uses the "_new" picture, so item 7 gives "panel/item_7_new" when repaired
    // and "panel/item_7" when not.
    EXPECT_EQ(mm().sellOutImg->sprite->name, "panel/item_" + std::to_string(item) + (c.repaired ? "_new" : ""));
    EXPECT_EQ(mm().sellOutImg->size, (qm::Vec2{300, 300}));  // natural size
}

// The offer follows closed, not repaired: the fourth row is closed but not repaired and still
// expects the doubled sale. The height follows the family alone, -350 for small and 350 for big.
INSTANTIATE_TEST_SUITE_P(Offers, Card,
                         ::testing::Values(CardCase{false, false, false, -350, false},
                                           CardCase{false, true, true, -350, true},
                                           CardCase{true, false, false, 350, false},
                                           CardCase{true, false, true, 350, true},
                                           CardCase{true, true, true, 350, true}));

// Checks every total a quick sale touches, then boots again to see that the sale was stored. The
// price of 1234 is uneven on purpose of the count: it needs several different pieces in the
// drawer.
TEST_F(WarehouseTest, AQuickSalePaysBalanceEarningsAndTheDrawerInTheFewestPieces) {
    AddSmall(4, 1234, 900);
    Show();
    DataManager& dm = *DataManager::Instance;
    const int32_t coin = dm.ReadCoinData();
    int32_t before[10];
    // The drawer's contents are taken first and only the differences are checked, so the test does
    // not depend on what a new game starts with.
    for (int i = 0; i < 10; ++i) before[i] = dm.ReadMoneyNumData(wb().money[static_cast<size_t>(i)]);
    // Starting from 5000 shows that the sale is subtracted from what is there: 5000 - 1234 = 3766.
    // A sale that overwrote the value would give -1234.
    Prefs::SetInt("Income", 5000);
    h.Do("tap small:1");
    h.Do("press-label quick_sell");
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 1));
    h.Do("press-label wh_sell");
    wb().Sell();  // a second confirm while the panel shrinks sells nothing more
    EXPECT_EQ(Prefs::GetInt("Coin"), coin + 1234);
    EXPECT_EQ(Prefs::GetInt("Earn"), 1234);
    EXPECT_EQ(Prefs::GetInt("Income"), 5000 - 1234);
    // Indexes follow wb().money. Nine pieces go in: one at index 2, two at 4, one at 6, one at 8
    // and four at 9, while the other five counts must not move.
    const int added[10] = {0, 0, 1, 0, 2, 0, 1, 0, 1, 4};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Prefs::GetInt(wb().money[static_cast<size_t>(i)]), before[i] + added[i])
            << wb().money[static_cast<size_t>(i)];
    // The article list and its flag list must both be empty, since entries are matched by index
    // across the lists.
    EXPECT_TRUE(stock().smallObjects.empty());
    EXPECT_TRUE(stock().isSmall.empty());
    EXPECT_FALSE(CardShown());
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutClosed(), 1));
    // The sale is saved at once.
    h.Restart();
    // After the restart the stock and the balance come from what was stored, not from the objects
    // the sale changed.
    h.Boot();
    EXPECT_TRUE(Save::Instance->gameData.smallObjects.empty());
    EXPECT_EQ(Prefs::GetInt("Coin"), coin + 1234);
}

// With no buyer waiting, the sale must leave the warehouse root active and the main view hidden. A
// sale to a buyer, tested further down, ends the other way round.
TEST_F(WarehouseTest, QuickSaleStaysInTheWarehouseWithTheViewEmptied) {
    AddBig(19, 2500, 3000);
    Show();
    h.Do("tap big:1");
    h.Do("press-label quick_sell");
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 1));
    // 2500 - 3000 = -500, so the panel shows a loss with its minus sign, and the sale still goes
    // through.
    EXPECT_EQ(TextOf(mm().profitText), "-5");  // worth less than it cost
    h.Do("press-label wh_sell");
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutClosed(), 1));
    EXPECT_TRUE(root().activeSelf());
    EXPECT_FALSE(hb().main->activeSelf());
    EXPECT_TRUE(Filled(true).empty());
    EXPECT_TRUE(stock().bigObjects.empty());
    EXPECT_FALSE(mm().sellOut->activeSelf());
}

// A stock entry is spread over parallel lists joined only by index, so a sale has to remove the
// same index from each. Values differ along the lists, so an erase at the wrong place shows up.
TEST_F(WarehouseTest, SellingStockIndexTwoOfFiveMovesTheRestUpAndKeepsTheListsAligned) {
    // Entry i is item 10 + i at 100 * (i + 1). Only entry 3 is repaired and only entry 4 is
    // closed, both behind the one sold, so each flag has to move up by one.
    for (int i = 0; i < 5; ++i) AddSmall(10 + i, 100 * (i + 1), 50 * (i + 1), i == 3, i == 4);
    Show();
    // Slot 3 is stock index 2: item 12, price 300, cost 150.
    h.Do("tap small:3");
    h.Do("press-label quick_sell");
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 1));
    h.Do("press-label wh_sell");
    // The slots are refilled a little after the sale, so the view is read only once that time has
    // run.
    h.Run(0.3);
    const GameData& d = stock();
    EXPECT_EQ(d.smallObjects, (std::vector<int32_t>{10, 11, 13, 14}));
    EXPECT_EQ(d.smallPrice, (std::vector<int32_t>{100, 200, 400, 500}));
    EXPECT_EQ(d.smallIncome, (std::vector<int32_t>{50, 100, 200, 250}));
    // The repaired flag moves from index 3 to 2 along with item 13, and the closed flag below from
    // 4 to 3 along with item 14.
    EXPECT_EQ(d.isSmallRepair, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(d.isSmall, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(d.smallType.size(), 4u);
    // The view closes up as well: slots 1 to 4 are filled with no gap where slot 3 was sold.
    EXPECT_EQ(Filled(false), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Article(false, 3)->name, "13(Clone)");
    EXPECT_EQ(Article(false, 4)->name, "14(Clone)");
    // The "_new" sprite shows that the moved article kept its own repaired state instead of taking
    // that of the sold one.
    EXPECT_EQ(Article(false, 3)->GetComponent<qm::SpriteRenderer>()->sprite->name, "item/13_new");
}

// Sets up the state of a deal by hand and confirms the sale directly. It checks which totals
// change, how the view goes back, and that storage stays closed afterwards.
TEST_F(WarehouseTest, ASaleToAWaitingBuyerLeavesTheDrawerAndReturnsToTheCounter) {
    AddSmall(5, 1500, 1000);
    Show();
    DataManager& dm = *DataManager::Instance;
    int32_t drawer[10];
    for (int i = 0; i < 10; ++i) drawer[i] = dm.ReadMoneyNumData(wb().money[static_cast<size_t>(i)]);
    const int32_t coin = dm.ReadCoinData();
    // What the buyer's search leaves behind: the match selected at the buyer's price.
    Money::Instance->money = 2500;
    Money::Instance->finallyMoney = 2000;
    mb().isBuy = true;
    mb().sellNum = 0;
    // The stock price is 1500 but the agreed price is 2000; the totals below prove that the agreed
    // one is used.
    mb().sellOutNum = 2000;
    mm().index = 5;
    // Must name the same article as sellNum 0 and index 5 above, which is the only one in stock.
    wb().card = {false, 0, 5};
    hb().mode = Mode::Warehouse;
    // Called directly because a tap on an article does not open the card while isBuy is set.
    wb().SellOut();
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 1));
    wb().Sell();
    // The balance grows by the agreed 2000, neither by the 2500 in Money nor by the stock price of
    // 1500.
    EXPECT_EQ(Prefs::GetInt("Coin"), coin + 2000);
    EXPECT_EQ(Prefs::GetInt("Earn"), 2000);
    EXPECT_EQ(Prefs::GetInt("Income"), -2000);
    // Unlike in a quick sale, no pieces are added to the drawer at this point, although the
    // balance has already grown.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Prefs::GetInt(wb().money[static_cast<size_t>(i)]), drawer[i]);
    // The warehouse closes with a delay: still active after 0.1, gone after 0.22 in total.
    h.Run(0.1);
    EXPECT_TRUE(root().activeSelf());
    h.Run(0.12);
    EXPECT_FALSE(root().activeSelf());
    EXPECT_TRUE(hb().main->activeSelf());
    EXPECT_FALSE(hb().home->activeSelf());
    // The deal's selling state must be cleared, or later taps in the warehouse would go on being
    // ignored.
    EXPECT_FALSE(mb().isBuy);
    EXPECT_EQ(hb().mode, Mode::Main);
    // The buyer's payment has begun: the warehouse stays shut until it ends, and the counter says why.
    EXPECT_TRUE(mb().deal.StorageClosed());
    EXPECT_FALSE(wb().warehouseMain->activeSelf());
    EXPECT_TRUE(mb().storageNote->activeSelf());
    EXPECT_FALSE(wb().backMain->activeSelf());
}

// Either condition alone must block the card: isBuy, or isExist in DataManager.
TEST_F(WarehouseTest, CardIgnoresTapsWhileServingAGuest) {
    AddSmall(5);
    Show();
    mb().isBuy = true;
    h.Do("tap small:1");
    EXPECT_FALSE(CardShown());
    // Cleared first, so that the second tap is blocked by isExist alone.
    mb().isBuy = false;
    DataManager::Instance->isExist = true;
    h.Do("tap small:1");
    EXPECT_FALSE(CardShown());
}

TEST_F(WarehouseTest, AControlOnTheCardDoesNotReachTheArticleBehindIt) {
    AddSmall(5);
    AddBig(19);
    Show();
    h.Do("tap small:1");  // the card covers the floor now
    // A big article lying under the open card. If the press got through, the selection would
    // switch to the big family.
    qm::Vec2 onCard = Screen(Article(true, 1)->transform().position());
    // Guards the test itself: were the point not covered by the card, the checks below would say
    // nothing about blocking.
    ASSERT_TRUE(input().IsPointerOverUI() || input().RaycastUI(onCard));
    input().QueuePress(onCard);
    // Press and release are fed in separate frames, so the input passes through both states of a
    // tap.
    h.Frame();
    input().QueueRelease(onCard);
    h.Frame();
    // The selection is still small:1, both in the card's data and in the lit frame.
    EXPECT_FALSE(wb().card.big);
    EXPECT_TRUE(mm().frame[0]->activeSelf());
}

TEST_F(WarehouseTest, OnlyTheLastTappedArticlesFrameIsLitInEitherFamily) {
    for (int item : {5, 6, 7}) AddSmall(item);
    AddBig(19);
    AddBig(20);
    Show();
    // Names every lit frame in the form that tap takes, such as " small:3", so one comparison
    // covers both families and also catches a second frame left on.
    auto lit = [&] {
        std::string on;
        for (size_t i = 0; i < mm().frame.size(); ++i)
            if (mm().frame[i]->activeSelf()) on += " small:" + std::to_string(i + 1);
        for (size_t i = 0; i < mm().bigFrame.size(); ++i)
            if (mm().bigFrame[i]->activeSelf()) on += " big:" + std::to_string(i + 1);
        return on;
    };
    h.Do("tap small:1");
    // The card is still open from the first tap, so this also covers switching articles without
    // closing it.
    h.Do("tap small:3");
    EXPECT_EQ(lit(), " small:3");
    h.Do("press-label close");
    // Gives the card time to close; with it the last frame goes out.
    h.Run(0.5);
    EXPECT_EQ(lit(), "");
    // Changing family matters because small and big frames are separate arrays, and lighting one
    // must not leave the other on.
    h.Do("tap big:2");
    EXPECT_EQ(lit(), " big:2");
    h.Do("press-label close");
    h.Run(0.5);
    h.Do("tap small:2");
    EXPECT_EQ(lit(), " small:2");
}

TEST_F(WarehouseTest, ArabicAndChineseCardsUseTheirOwnSellPrefix) {
    AddSmall(5, 2689, 100);
    Show();
    struct Case {
        Language lang;
        const char* text;
    };
    // Arabic comes last, so its text is the one left on the card for the unknown language below.
    for (Case c : {Case{Language::CN, "快速卖出 \r\n$26.89"}, Case{Language::AR, "بيع سريع \r\n$26.89"}}) {
        Localization::Instance->languageIsChinese = c.lang;
        // Lays the storage out again after the language change; the wait lets the slots fill so
        // there is an article to tap.
        wb().UpdateW();
        h.Run(0.3);
        h.Do("tap small:1");
        EXPECT_EQ(TextOf(mm().selectSellText), c.text);
    }
    // A language the game does not know leaves the text as it was.
    Localization::Instance->languageIsChinese = static_cast<Language>(7);
    // A new price makes the difference visible: the value turns to "1", which proves the card was
    // filled again, while the sell text keeps the old $26.89.
    stock().smallPrice[0] = 100;
    h.Do("tap small:1");
    EXPECT_EQ(TextOf(mm().selectSellText), "بيع سريع \r\n$26.89");
    EXPECT_EQ(TextOf(mm().valueText), "1");
}

}  // namespace

namespace {

// The ads issue finds every ad button in HomeBtn.btn and marks one as unavailable through its last child.
TEST_F(WarehouseTest, AdOffersAreListedWithTheirNoAdMarkerLast) {
    // The coin offer is looked up among the children of watchAd by the operation its button
    // carries.
    qm::GameObject* coinOffer = nullptr;
    for (auto& b : mm().watchAd->transform().children())
        if (b->GetComponent<qm::Button>() && b->GetComponent<qm::Button>()->operation == "HomeBtn.AddCoin")
            coinOffer = b.get();
    ASSERT_NE(coinOffer, nullptr);
    for (qm::GameObject* b : {wb().doubleSell.get(), wb().ad.get(), coinOffer}) {
        EXPECT_NE(std::find(hb().btn.begin(), hb().btn.end(), b->ref()), hb().btn.end()) << b->name;
        const int n = b->transform().childCount();
        // At least two children are needed, because both the last and the one before it are read.
        ASSERT_GE(n, 2);
        EXPECT_FALSE(b->transform().GetChild(n - 1)->activeSelf()) << b->name;
        EXPECT_TRUE(b->transform().GetChild(n - 2)->activeSelf()) << b->name;  // the video mark
    }
    EXPECT_EQ(wb().doubleSell->GetComponent<qm::Button>()->operation, "WarehouseBtn.SellOutDouble");
    EXPECT_EQ(wb().ad->GetComponent<qm::Button>()->operation, "WarehouseBtn.RepairOpen");
}

}  // namespace

namespace {
// What the storage shows: per slot of both families its article, sprite, place and whether it is
// shown, each room's list of articles, and the counts the refill keeps.
std::vector<std::string> StorageView(MainManager& mm, WarehouseBtn& wb) {
    std::vector<std::string> out;
    // Small slots are reached through put and big ones through release, each giving the objects
    // whose children are the slots.
    auto groups = [&](bool big) {
        std::vector<qm::GameObject*> g;
        if (big)
            for (auto& r : mm.release) g.push_back(r->gameObject());
        else
            for (auto& r : mm.put) g.push_back(r->gameObject());
        return g;
    };
    for (bool big : {false, true})
        for (qm::GameObject* g : groups(big))
            for (auto& slot : g->transform().children()) {
                std::string line = slot->name;
                // Child 0 is passed over and everything after it is listed, so a leftover second
                // article in a slot would lengthen the line and show up.
                for (int i = 1; i < slot->transform().childCount(); ++i) {
                    qm::GameObject* a = slot->transform().GetChild(i);
                    const qm::Vec3 p = a->transform().position();
                    auto* sr = a->GetComponent<qm::SpriteRenderer>();
                    // An article without a renderer or sprite is written as "-", so a missing
                    // picture becomes a difference instead of a crash.
                    line += " " + a->name + " " + (sr && sr->sprite ? sr->sprite->name : "-") + " " +
                            std::to_string(p.x) + "," + std::to_string(p.y) + (a->activeSelf() ? " shown" : " hidden");
                }
                out.push_back(line);
            }
    for (auto& r : mm.put) {
        std::string line = "room";
        for (auto& a : r->gameObject()->transform().parent()->GetComponent<Bg>()->obj) line += " " + a->name;
        out.push_back(line);
    }
    // Includes the counters, since a view that looks right could still leave them different from a
    // rebuild's.
    for (int32_t v : {wb.count, wb.number, wb.balance, wb.count1, wb.number1, wb.balance1})
        out.push_back(std::to_string(v));
    return out;
}
}  // namespace

// The refresh after a sale moves the articles behind the sold one instead of building them all
// again; what it leaves must be what a rebuild of the whole storage leaves.
class SaleRefresh : public WarehouseTest, public ::testing::WithParamInterface<bool> {};

// Takes the view after the sale's own refresh, forces a full rebuild with UpdateW, and requires
// both to be identical.
TEST_P(SaleRefresh, TheStorageAfterASaleIsTheOneARebuildWouldShow) {
    const bool big = GetParam();
    {
        Prefs::SetInt("WarehouseCount", 5);
        const int smalls = 21;
        // 21 entries over 19 items, so items 0 and 1 occur twice; prices run from 100 to 120 and
        // tell such twins apart in stock.
        for (int i = 0; i < smalls; ++i) AddSmall(i % 19, 100 + i, 50, i % 4 == 1);
        const int32_t bigItems[] = {19, 30, 33, 35, 36};
        // Five big items go round twice, and i % 3 repairs entries 0, 3, 6 and 9, so the two
        // copies of an item can differ in sprite.
        for (int i = 0; i < 10; ++i) AddBig(bigItems[i % 5], 3000 + i, 2000, i % 3 == 0);
        Show();
        // The articles behind the one sold cross from one room into the next.
        h.Do(big ? "tap big:3" : "tap small:7");
        ASSERT_EQ(wb().card.big, big);
        ASSERT_EQ(wb().card.stockIndex, big ? 2 : 6);
        h.Do("press-label quick_sell");
        ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 1));
        h.Do("press-label wh_sell");
        // 21 small and 10 big make 31, less the one sold.
        ASSERT_EQ(stock().bigObjects.size() + stock().smallObjects.size(), 30u);
        // Until the refill nothing is there to tap, as with slots emptied for a rebuild.
        EXPECT_EQ(Article(false, 1), nullptr);
        EXPECT_EQ(Article(true, 1), nullptr);
        h.Run(0.3);
        const std::vector<std::string> after = StorageView(mm(), wb());
        // Rebuilds from the same stock, so any difference comes from the refresh and not from the
        // data.
        wb().UpdateW();
        h.Run(0.3);
        EXPECT_EQ(after, StorageView(mm(), wb()));
    }
}

// false sells from the small family, true from the big one.
INSTANTIATE_TEST_SUITE_P(Families, SaleRefresh, ::testing::Bool());
