// Trading at the counter: accepting a seller's price arms the drawer, the purchase card shows the
// new item in its room (or the expansion panel when it has none), and a buyer's search pages through
// the stock of the asked type before the buyer's cash comes onto the counter.
#include "encounter/CounterFixture.h"

#include "cash/Money.h"
#include "data/AmountText.h"
#include "data/CatalogueTables.h"
#include "platform/Collider2D.h"
#include "warehouse/WarehouseBtn.h"

namespace {

// Checks single stages of a trade, often setting up the state a stage starts from instead of
// playing the whole deal up to it. The fixture fills the stock lists and picks catalogue items by
// size and type, so each test knows which stock position an item will have. That position ties the
// stages together: the search collects positions, paging selects one, and the card and the lit
// frame follow it. Stock must be added before Deal is pressed, and a buyer's asked type is
// overwritten between the arrival and that press, because the search matches on it.
class CounterTrade : public CounterTest {
protected:
    WarehouseBtn& wb() { return *WarehouseBtn::Instance; }
    // Appends one entry to all six lists of the item's size. The lists are parallel, so leaving
    // one out would shift every later item's data. The amount paid goes into the income list and
    // the worth into the price list: 150 paid and 300 worth later read "1.5" as the purchase price
    // and "3" as the value.
    void AddStock(int item, int32_t paid, int32_t worth, bool repaired = false) {
        GameData& s = stock();
        const int type = Catalogue::TypeOfItem(item);
        if (Catalogue::IsBigItem(item)) {
            s.bigObjects.push_back(item);
            s.bigType.push_back(type);
            s.bigPrice.push_back(worth);
            s.bigIncome.push_back(paid);
            s.isBigRepair.push_back(repaired);
            s.isBig.push_back(false);
        } else {
            s.smallObjects.push_back(item);
            s.smallType.push_back(type);
            s.smallPrice.push_back(worth);
            s.smallIncome.push_back(paid);
            s.isSmallRepair.push_back(repaired);
            s.isSmall.push_back(false);
        }
    }
    // Returns the lowest catalogue index of the given size, with a negative type accepting any
    // type. The skip counter is tested last, so it drops only on items that already match: a skip
    // of 1 gives the second match.
    static int FirstItem(bool big, int type = -1, int skip = 0) {
        for (int i = 0; i < Catalogue::kItemCount; ++i)
            if (Catalogue::IsBigItem(i) == big && (type < 0 || Catalogue::TypeOfItem(i) == type) && skip-- == 0)
                return i;
        // Fewer matches than asked for gives -1, which callers can use to test whether a type has
        // enough items.
        return -1;
    }
};

TEST_F(CounterTrade, AcceptingASellerTakesTheItemAndArmsTheDrawerForThePrice) {
    ArriveAs(kGirl, GuestKind::SellerOrThief);
    const int32_t price = Money::Instance->finallyMoney;
    // One short of the price must turn the deal down: the seller stays, the drawer is not armed
    // and the coin offer opens.
    Prefs::SetInt("Coin", price - 1);
    h.Do("press-label deal");
    EXPECT_TRUE(Shown(mm().watchAd));
    EXPECT_FALSE(hb().isDie);
    EXPECT_FALSE(mm().isBuy);
    EXPECT_EQ(ShownIndices(mm().btn), std::vector<int>{3});
    ASSERT_TRUE(h.RunUntil(GameStates::CoinOfferOpen(), 2));
    h.Do("press-label close");
    ASSERT_TRUE(h.RunUntil(GameStates::CoinOfferClosed(), 2));

    Prefs::SetInt("Coin", price);  // exactly the price is enough
    // This reference turns false once the object is destroyed, which is how the test later sees
    // that the item has gone.
    qm::Ref<qm::GameObject> item = mb().article;
    // Sounds played so far are read and dropped, so the next reading tells what this press played.
    Sounds();
    h.Do("press-label deal");
    auto heard = Sounds();
    EXPECT_TRUE(Has(heard, "Sound/click"));
    EXPECT_TRUE(Has(heard, "Sound/cashier"));
    EXPECT_TRUE(hb().isDie);
    EXPECT_TRUE(mm().isBuy);
    EXPECT_EQ(mb().tagNum, Catalogue::TypeOfItem(mb().articleNum));
    EXPECT_EQ(mm().total->text, "Change：");
    EXPECT_EQ(mm().num->text, "$" + PlainDollar(price));
    EXPECT_TRUE(ShownIndices(mm().btn).empty());
    EXPECT_TRUE(ShownIndices(mm().head).empty());
    EXPECT_TRUE(ShownIndices(mm().showBtn).empty());
    EXPECT_FALSE(Shown(hb().decorationBtn));
    EXPECT_FALSE(Shown(wb().warehouseMain));
    h.Run(0.5);
    EXPECT_FALSE(item);  // dropped below the counter
    // Half a second in, the item is gone but nothing is owed yet. The amount is stored only by the
    // time the counter has finished moving down, checked at 1.05 seconds.
    EXPECT_FALSE(Prefs::HasKey("Dib"));
    h.Run(0.55);
    EXPECT_NEAR(hb().main->transform().position().y, -dis(), 1e-4);
    EXPECT_TRUE(mm().box->enabled);
    EXPECT_EQ(Prefs::GetInt("Dib"), price);
    EXPECT_EQ(Prefs::GetInt("Coin"), price);  // the balance pays when the hand-over completes
}

struct CardCase {
    bool big;
    int before;  // items of the family already in stock (one room: 8 shelf and 4 floor slots)
    // The expected outcome: true while the item still finds a free place, so a shelf item after 7
    // fits and one after 8 does not.
    bool slot;
    // GoogleTest prints the parameter through this operator, so a failing case reads like "shelf
    // item after 7".
    friend std::ostream& operator<<(std::ostream& o, const CardCase& c) {
        return o << (c.big ? "floor" : "shelf") << " item after " << c.before;
    }
};

class PurchaseCard : public CounterTrade, public ::testing::WithParamInterface<CardCase> {};

TEST_P(PurchaseCard, ShowsTheNewItemOrTheExpansionWhenItHasNoSlot) {
    const CardCase c = GetParam();
    ArriveAs(kBoy, GuestKind::SellerOrThief);
    // The second item of the size is bought while the first one fills the stock, so a card showing
    // a filler would be noticed.
    const int item = FirstItem(c.big, -1, 1);
    for (int i = 0; i < c.before; ++i) AddStock(FirstItem(c.big), 100, 200);
    // What the completed hand-over leaves: the item in stock, bought for the asking price.
    mb().articleNum = item;
    // The guest arrived with an item of its own, so the size has to be set to match the item put
    // in its place.
    hb().size = c.big ? Size::Big : Size::Small;
    // Added after the fillers, the item's stock position equals the number of items before it. The
    // odd price of 777 makes the "7.77" on the card recognisable.
    AddStock(item, 777, dm().valuation[static_cast<size_t>(item)]);
    // A marker text: if it is still there at the end, the card was never written, as expected when
    // the item has no slot.
    mm().selectTitle->text = "-";
    // Called directly in place of a hand-over; the seller's exit and the opening of the warehouse
    // follow from it.
    mb().GiveChangeAni();
    h.Run(2.0);
    EXPECT_EQ(TriggerOf(mb().animator), "walk");
    ASSERT_TRUE(h.RunUntil(GameStates::CounterEmpty(), 4));
    EXPECT_TRUE(Shown(hb().warehouse));
    EXPECT_TRUE(Shown(wb().backWarehouse));
    EXPECT_FALSE(Shown(wb().warehouseMain));
    EXPECT_EQ(mb().sellOutNum, dm().valuation[static_cast<size_t>(item)]);
    EXPECT_EQ(mb().sellNum, c.before);
    EXPECT_EQ(mm().index, item);
    EXPECT_EQ(Shown(mm().expansion), !c.slot);
    auto& frames = c.big ? mm().bigFrame : mm().frame;
    if (!c.slot) {
        EXPECT_EQ(mm().selectTitle->text, "-");
        EXPECT_TRUE(ShownIndices(frames).empty());
        // Without a slot the storage stands at the last of its stored positions, with the
        // expansion panel open.
        EXPECT_NEAR(hb().warehouse->transform().position().x, hb().posArray.back(), 1e-4);
        return;
    }
    EXPECT_EQ(ShownIndices(frames), std::vector<int>{c.before});
    ASSERT_TRUE(wb().obj);
    // The item object and the lit frame share a parent, which shows that the item was placed in
    // the very slot the frame marks.
    EXPECT_EQ(wb().obj->gameObject()->transform().parent(),
              frames[static_cast<size_t>(c.before)]->transform().parent());
    EXPECT_EQ(mm().selectTitle->text, dm().itemName[static_cast<size_t>(item)]);
    EXPECT_EQ(mm().selectType->text, dm().type[static_cast<size_t>(Catalogue::TypeOfItem(item))]);
    EXPECT_EQ(mm().revenuePriceText->text, "7.77");
    EXPECT_EQ(mm().valueText->text, PlainDollar(dm().valuation[static_cast<size_t>(item)]));
    EXPECT_EQ(mm().selectSellText->text, "QUICK SELL \r\n$" + PlainDollar(dm().valuation[static_cast<size_t>(item)]));
    EXPECT_EQ(mm().finenessText->text, "Bad");
    EXPECT_NEAR(mm().information->transform().localPosition().y, c.big ? 350.0f : -350.0f, 1e-4);
    EXPECT_TRUE(Shown(mm().information));
    EXPECT_TRUE(Shown(mb().information));
    EXPECT_FALSE(Shown(mb().informationSell));
    EXPECT_TRUE(Shown(wb().ad));
    EXPECT_FALSE(Shown(wb().doubleSell));
    ASSERT_TRUE(mb().parent);
    EXPECT_EQ(mb().parent->transform().parent(), hb().warehouse.get());
}

// The cases sit on the edges of one room's capacity: an empty shelf, its last free slot, a full
// shelf, an empty floor and a full floor.
INSTANTIATE_TEST_SUITE_P(Cases, PurchaseCard,
                         ::testing::Values(CardCase{false, 0, true}, CardCase{false, 7, true},  // last shelf slot
                                           CardCase{false, 8, false}, CardCase{true, 0, true},
                                           CardCase{true, 4, false}));

TEST_F(CounterTrade, BuyerPagesThroughTheStockOfTheAskedType) {
    // A type with two shelf items and a floor item, and stock of another type in between.
    int type = 0;
    while (FirstItem(true, type) < 0 || FirstItem(false, type, 1) < 0) ++type;
    // The loop above stops only at a type with two shelf items and a floor item, so none of these
    // three is -1.
    const int s1 = FirstItem(false, type), s2 = FirstItem(false, type, 1), b1 = FirstItem(true, type);
    const int other = FirstItem(false, (type + 1) % 8);
    AddStock(s1, 150, 300);
    // Placed between the two matches, this item pushes the second one to shelf position 2, so a
    // search that returned running numbers instead of positions would fail.
    AddStock(other, 10, 20);
    // The only repaired item, which is why its page alone reads "General" instead of "Bad".
    AddStock(s2, 250, 900, true);
    AddStock(b1, 1000, 1500);
    ArriveAs(kBoy, GuestKind::Buyer);
    mb().typeNum = type;
    const int32_t offer = dm().giveMoney[static_cast<size_t>(mb().articleNum)];
    const std::string typeName = dm().type[static_cast<size_t>(type)];
    Sounds();
    h.Do("press-label deal");
    EXPECT_TRUE(Has(Sounds(), "Sound/click"));
    EXPECT_FALSE(hb().isDie);
    ASSERT_TRUE(h.RunUntil(GameStates::ChoosingForBuyer(), 3));
    // Positions count within each size's own lists, so 0 appears twice: once for the first shelf
    // item and once for the floor item. The flags in isType tell them apart, true meaning floor.
    EXPECT_EQ(mb().existed, (std::vector<int32_t>{0, 2, 0}));
    EXPECT_EQ(mb().obj, (std::vector<int32_t>{s1, s2, b1}));
    EXPECT_EQ(mb().isType, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(mb().isBuy);
    EXPECT_FALSE(Shown(mb().information));
    EXPECT_TRUE(Shown(mb().informationSell));
    EXPECT_TRUE(Shown(mb().informationSelect));
    EXPECT_EQ(mb().sellOutNum, offer);
    EXPECT_EQ(mb().sellText->text, "QUICK SELL \r\n$" + PlainDollar(offer));

    struct Page {
        const char* press;
        int shown;  // 1..3
    };
    // The first page is checked as the search leaves it. The extra press at either end must leave
    // the page where it is, with no wrapping round.
    const Page pages[] = {{nullptr, 1},    {"next", 2},     {"next", 3},    {"next", 3},
                          {"previous", 2}, {"previous", 1}, {"previous", 1}};
    for (const Page& p : pages) {
        if (p.press) h.Do(std::string("press-label ") + p.press);
        SCOPED_TRACE(p.shown);
        const bool big = p.shown == 3;
        // The stock position behind the page: page 2 is shelf position 2, while pages 1 and 3 are
        // both position 0, on the shelf and on the floor.
        const int k = p.shown == 2 ? 2 : 0;
        EXPECT_EQ(mb().selectText->text, typeName + " " + std::to_string(p.shown) + "/3");
        EXPECT_EQ(mb().index, p.shown - 1);
        EXPECT_EQ(mb().sellNum, k);
        EXPECT_EQ(mm().index, p.shown == 1 ? s1 : (p.shown == 2 ? s2 : b1));
        EXPECT_EQ(WarehouseBtn::Instance->card.big, big);
        EXPECT_EQ(WarehouseBtn::Instance->card.stockIndex, k);
        // One frame is lit across both sizes, so moving from the shelf to the floor must also
        // clear the shelf frame.
        EXPECT_EQ(ShownIndices(mm().frame), big ? std::vector<int>{} : std::vector<int>{k});
        EXPECT_EQ(ShownIndices(mm().bigFrame), big ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_NEAR(mm().information->transform().localPosition().y, big ? 350.0f : -350.0f, 1e-4);
        EXPECT_EQ(mm().finenessText->text, p.shown == 2 ? "General" : "Bad");
        // Amounts are held in hundredths and shown without trailing zeros: 300 reads "3", 150
        // reads "1.5" and 1000 reads "10".
        EXPECT_EQ(mm().valueText->text, p.shown == 1 ? "3" : (p.shown == 2 ? "9" : "15"));
        EXPECT_EQ(mm().revenuePriceText->text, p.shown == 1 ? "1.5" : (p.shown == 2 ? "2.5" : "10"));
        EXPECT_EQ(mm().selectTitle->text, dm().itemName[static_cast<size_t>(mm().index)]);
        EXPECT_EQ(mm().selectType->text, typeName);
        // Paging changes the item but not the money: the buyer pays the same offer whichever item
        // is sold.
        EXPECT_EQ(mb().sellOutNum, offer);
    }
}

// A window's frames are uneven: the curtain's second step then ends a little after 1.5 s, and the
// stock must still be searched in the storage that is up by then.
TEST_F(CounterTrade, BuyerIsServedFromStockWhenFramesAreUneven) {
    const int item = FirstItem(false, 0);
    AddStock(item, 150, 300);
    ArriveAs(kBoy, GuestKind::Buyer);
    mb().typeNum = 0;
    h.Do("press-label deal");
    // Steps of 0.07 seconds never land on 1.5 exactly: the 21st ends at 1.47 and the 22nd at 1.54.
    // The loop also stops when the search finds nothing, so a miss shows up as a failed check, and
    // 30 steps cap it at 2.1 seconds.
    for (int i = 0; i < 30 && !mb().isBuy && !dm().isExist; ++i) h.session().Step(0.07f);
    EXPECT_FALSE(dm().isExist) << mb().selectText->text;
    EXPECT_TRUE(mb().isBuy);
    EXPECT_EQ(mb().obj, std::vector<int32_t>{item});
    EXPECT_EQ(mb().selectText->text, dm().type[0] + " 1/1");
}

// A card browsed in storage, then a language change in the settings while it is closed: a buyer
// nobody can serve then gets the empty card in the new language, not the card browsed before.
TEST_F(CounterTrade, AnEmptySearchAfterALanguageChangeKeepsNothingOfTheCardBrowsedBefore) {
    // This item is of type 1 and the buyer later asks for type 2, so the search must come up empty
    // although storage is not.
    const int browsed = FirstItem(false, 1);
    AddStock(browsed, 100, 200);
    h.Do("press-label warehouse");
    ASSERT_TRUE(h.RunUntil([this] { return Shown(wb().backHome); }, 5));
    h.Run(0.5);
    h.Do("tap small:1");
    ASSERT_TRUE(h.RunUntil([this] { return Shown(mm().information); }, 2));
    // Proves that the card really was filled, since otherwise the empty texts at the end would
    // prove nothing.
    ASSERT_EQ(mm().selectTitle->text, Catalogue::ItemNames(1)->at(browsed));
    h.Do("press-label close");
    h.Do("press-label wh_back");
    ASSERT_TRUE(h.RunUntil([this] { return !Shown(hb().warehouse) && GameStates::CurtainDown(); }, 5));
    h.Do("press-label settings");
    h.Run(1.0);
    h.Do("press-label language");  // English to Arabic
    h.Run(0.5);
    h.Do("press-label close");
    h.Run(1.0);
    ArriveAs(kBoy, GuestKind::Buyer);
    mb().typeNum = 2;
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(GameStates::ChoosingForBuyer(), 3));
    h.Run(0.2);
    EXPECT_EQ(mb().selectText->text, "لا توجد عناصر من هذا النوع");
    for (auto* t : {&mm().selectTitle, &mm().selectType, &mm().finenessText}) EXPECT_EQ((*t)->text, "");
    for (const char* row : {"TypeLabel", "FinenessLabel"})
        EXPECT_FALSE(mm().information->transform().Find(row)->activeSelf()) << row;
}

TEST_F(CounterTrade, BuyerAskingForATypeOutOfStockIsToldSo) {
    // Storage holds an item of another type, so the miss comes from the type and not from empty
    // lists.
    AddStock(FirstItem(false, 1), 100, 200);
    ArriveAs(kBoy, GuestKind::Buyer);
    mb().typeNum = 0;
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(GameStates::ChoosingForBuyer(), 3));
    // Despite its name, this flag is set when the search found nothing, and isBuy stays false
    // because there is nothing to sell.
    EXPECT_TRUE(dm().isExist);
    EXPECT_FALSE(mb().isBuy);
    EXPECT_EQ(mb().selectText->text, "No items of this type");
    for (auto* t : {&mm().selectTitle, &mm().selectType, &mm().finenessText, &mm().revenuePriceText, &mm().valueText})
        EXPECT_EQ((*t)->text, "");
    EXPECT_TRUE(Shown(mm().information));
    // An empty card has no item to take its place from and uses the shelf items' height.
    EXPECT_NEAR(mm().information->transform().localPosition().y, -350.0f, 1e-4);
    EXPECT_TRUE(Shown(mb().informationSelect));
    EXPECT_FALSE(Shown(mb().information));
    EXPECT_FALSE(Shown(mb().informationSell));
    // The card shows what there is: no empty rows, no arrows with nothing to page through, and how
    // storage fills.
    h.Frame();
    for (const char* row :
         {"TypeLabel", "FinenessLabel", "RevenuePriceLabel", "RevenuePriceDollar", "ValueLabel", "ValueDollar"})
        EXPECT_FALSE(mm().information->transform().Find(row)->activeSelf()) << row;
    // Try reports whether the press could be made, so a false result here is the expected outcome
    // and not a test failure.
    EXPECT_FALSE(h.Try("press-label next"));
    EXPECT_FALSE(h.Try("press-label previous"));
    EXPECT_EQ(mb().index, 0);
    EXPECT_EQ(mb().selectText->text, "No items of this type");
    qm::GameObject* how = mb().informationSelect->transform().Find("NothingFound");
    ASSERT_TRUE(how);
    EXPECT_TRUE(how->activeInHierarchy());
    EXPECT_EQ(how->GetComponent<qm::Text>()->text,
              "None in storage yet. What you buy from sellers at the counter is kept here.");
    // Closing the card gives the counter back to the buyer, who can still be refused.
    h.Do("press-label close");
    // Closing must clear the nothing-found flag and bring the buttons back, or the buyer could not
    // be answered.
    EXPECT_FALSE(dm().isExist);
    EXPECT_TRUE(Shown(hb().main));
    EXPECT_EQ(ShownIndices(mm().btn), std::vector<int>{3});
    h.Do("press-label refuse");
    EXPECT_TRUE(hb().isDie);
}

TEST_F(CounterTrade, BuyersCashFliesOntoTheCounterPieceByPiece) {
    ArriveAs(kBoy, GuestKind::Buyer);
    Money& m = *Money::Instance;
    const int32_t cash = m.money;
    // Called directly, so this test needs neither stock nor a confirmed sale.
    mb().Return();  // what the warehouse does 0.2 s after the sale
    EXPECT_EQ(mm().total->text, "Total：");
    EXPECT_EQ(mm().num->text, "$0.00");
    EXPECT_FALSE(mm().isBuy);
    EXPECT_EQ(m.newMoney, cash);
    ASSERT_FALSE(m.banknote.empty());
    // Each piece is kept with its starting height, because the later checks measure how far it has
    // moved from there.
    std::vector<std::pair<qm::Ref<qm::GameObject>, float>> pieces;
    size_t longest = 0;
    for (auto* list : {&m.banknote, &m.specie1, &m.specie2, &m.specie3, &m.specie4, &m.specie5}) {
        // The lists empty side by side, so the longest one sets the waiting time. With five pieces
        // in it the wait is 0.5 + 0.45 seconds, enough for the last piece's 0.4 second flight.
        longest = std::max(longest, list->size());
        for (auto& p : *list) pieces.emplace_back(p, p->transform().position().y);
    }
    h.Run(0.5);
    EXPECT_NEAR(hb().main->transform().position().y, -dis(), 1e-4);
    // By now the pieces have moved down twice as far as the counter; the flight itself takes them
    // another 11 units.
    for (auto& [p, y] : pieces) EXPECT_NEAR(p->transform().position().y, y - 2 * dis(), 1e-3) << "not yet flying";
    // One piece of every list leaves every 0.1 s; each flight takes 0.4 s.
    h.Run(0.1 * static_cast<double>(longest) + 0.45);
    for (auto& [p, y] : pieces) EXPECT_NEAR(p->transform().position().y, y - 2 * dis() - 11.0f, 1e-3);
    // The last note's collider is on after landing, so it can be picked up.
    EXPECT_TRUE(m.banknote.back()->GetComponent<qm::Collider2D>()->enabled);
}

}  // namespace
