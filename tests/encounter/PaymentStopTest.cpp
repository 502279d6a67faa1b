// A game stopped while a buyer pays: the next start finds none of the deal. The item is back in its
// place, the balance and the day's earnings as before the sale, and the drawer holds the balance.
#include "encounter/DealFixture.h"

#include "cash/Money.h"
#include "data/Ledger.h"
#include "home/SignIn.h"
#include "support/GameStates.h"

namespace {

using namespace GameStates;

// Serves a buyer up to a chosen point of the sale, stops the game there, boots it again and
// compares stock, balance, drawer and prefs with what was noted before the deal. ServeUpTo keeps
// that baseline in the fixture's members and returns as soon as the point is reached, so a later
// point passes through all the earlier ones. The points therefore have to stay in the order of the
// sale. A separate test cuts short the payment to a seller, with a sign-in reward claimed in
// between.
enum class Point { Sold, CashOnCounter, SomeCashIn, AllCashIn, SomeChangeOut, AllChangeOut };
// Kill ends the run through the harness's Kill, Quit through its Restart; both must lead to the
// same state after the next boot.
enum class Stop { Kill, Quit };

struct StopCase {
    const char* name;
    Point point;
    Stop stop;
};

class PaymentStop : public DealTest, public ::testing::WithParamInterface<StopCase> {
protected:
    int32_t coin = 0;
    int64_t drawer = 0;
    int a = 0, b = 0;
    int32_t offer = 0;
    static constexpr int kItem = 0;  // a book, on the shelf between two others

    // The buyer of kItem's type served up to `point`.
    void ServeUpTo(Point point) {
        // Two small items of other types around it.
        std::vector<int> others;
        // Neighbours of another type leave kItem as the single match for the buyer, which the
        // check on existed relies on.
        for (int i = 1; i < 49 && others.size() < 2; ++i)
            if (!Catalogue::IsBigItem(i) && Catalogue::TypeOfItem(i) != Catalogue::TypeOfItem(kItem))
                others.push_back(i);
        ASSERT_EQ(others.size(), 2u);
        a = others[0];
        b = others[1];
        // The order matters: kItem sits at index 1, so an undo that merely appended it would be
        // caught. The prices and incomes all differ, so a shift between the parallel lists would
        // show as well.
        Stock(a, 700, 500);
        Stock(kItem, 300, 120);
        Stock(b, 900, 800);
        // The sum of the three prices, 700 + 300 + 900.
        Prefs::SetInt("Income", 1900);
        coin = dm().ReadCoinData();
        drawer = DrawerTotal();
        // The drawer must match the balance before the deal, or comparing the two after the
        // restart would prove nothing.
        ASSERT_EQ(drawer, coin);
        ArriveAs(kGirl, GuestKind::Buyer);
        // Set before the deal is pressed, because the search for matching items on the shelf uses
        // this type.
        mb().typeNum = Catalogue::TypeOfItem(kItem);
        offer = Money::Instance->finallyMoney;
        h.Do("press-label deal");
        ASSERT_TRUE(h.RunUntil(ChoosingForBuyer(), 3));
        // The entries are positions on the shelf, not item numbers: 1 is kItem between its
        // neighbours.
        ASSERT_EQ(mb().existed, std::vector<int32_t>{1});
        h.Do("press-label sell_to_buyer");
        ASSERT_TRUE(h.RunUntil(SellOutOpen(), 2));
        h.Do("press-label wh_sell");
        h.Frame();
        ASSERT_EQ(stock().smallObjects, (std::vector<int32_t>{a, b}));
        if (point == Point::Sold) return;
        ASSERT_TRUE(h.RunUntil(CashLanded(), 4));
        if (point == Point::CashOnCounter) return;
        if (point == Point::SomeCashIn) {
            for (const std::string& key : Denominations::kKeys)
                if (Available("cash", key)) {
                    h.Do("tap cash:" + key);
                    break;
                }
            ASSERT_TRUE(h.RunUntil(NoCashInFlight(), 1));
            // The running total is stored once a piece has been taken in, so the key proves that
            // the payment is under way.
            ASSERT_TRUE(Prefs::HasKey("Total"));
            return;
        }
        TakeInAllCash();
        ASSERT_TRUE(h.RunUntil(OwesSomething(), 1));
        if (point == Point::AllCashIn) return;
        const int32_t owed = dm().ReadDibData();
        for (int i = 0; i < Denominations::kCount; ++i) {
            const std::string& key = Denominations::kKeys[static_cast<size_t>(i)];
            // A piece larger than the change still owed is passed over, as is one the drawer has
            // run out of. With 37 cents owed, a 50-cent piece does not qualify but a 25 does.
            if (Denominations::kCents[static_cast<size_t>(i)] <= owed && dm().ReadMoneyNumData(key) > 0) {
                h.Do("tap drawer:" + key);
                h.Run(0.3);
                break;
            }
        }
        if (point == Point::SomeChangeOut) {
            ASSERT_GT(dm().ReadDibData(), 0) << "the change is one piece: nothing left to stop before";
            return;
        }
        PayOut();
        h.Frame();
        ASSERT_EQ(dm().ReadDibData(), 0);
        // Nothing is owed any more, yet the key is still there: this is the narrow gap between the
        // last coin and the booking of the deal.
        ASSERT_TRUE(Prefs::HasKey("Dib"));  // paid, the deal not yet booked
    }
};

TEST_P(PaymentStop, TheNextStartFindsNoneOfTheDeal) {
    ServeUpTo(GetParam().point);
    // A failed ASSERT inside ServeUpTo only leaves that function, so the test has to stop here
    // itself.
    if (HasFatalFailure()) return;
    h.Frame();
    if (GetParam().stop == Stop::Kill)
        h.Kill();
    else
        h.Restart();
    h.Boot();
    const GameData& s = stock();
    EXPECT_EQ(s.smallObjects, (std::vector<int32_t>{a, kItem, b}));
    EXPECT_EQ(s.smallPrice, (std::vector<int32_t>{700, 300, 900}));
    EXPECT_EQ(s.smallIncome, (std::vector<int32_t>{500, 120, 800}));
    // No values were noted for these lists, but they run parallel to the items and must have
    // regained their third entry.
    EXPECT_EQ(s.smallType.size(), 3u);
    EXPECT_EQ(s.isSmallRepair.size(), 3u);
    EXPECT_EQ(s.isSmall.size(), 3u);
    EXPECT_EQ(dm().ReadCoinData(), coin);
    // The starting drawer equalled the starting balance, so this also says that every piece moved
    // has gone back.
    EXPECT_EQ(DrawerTotal(), coin);
    EXPECT_EQ(Prefs::GetInt("Earn"), 0);
    EXPECT_EQ(Prefs::GetInt("Deficit"), 0);
    EXPECT_EQ(Prefs::GetInt("Income"), 1900);
    for (const char* key : {"Dib", "Total", "GivenOut", "OpenDeal"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(FiguresOnCounter(), 0);
    // The whole offer is reversed at every point, even before any cash was taken in: the sale
    // books it in full at once. An offer of 500 gives Coin -500, Earn -500, Income +500.
    const std::string undone = "payment cut short, undone: Coin -" + std::to_string(offer) + " Earn -" +
                               std::to_string(offer) + " Income +" + std::to_string(offer);
    EXPECT_NE(Ledger::RecentPostings(h.session().engine()).find(undone), std::string::npos)
        << Ledger::RecentPostings(h.session().engine());
    // And the stock file says the same.
    h.Restart();
    h.Boot();
    EXPECT_EQ(stock().smallObjects, (std::vector<int32_t>{a, kItem, b}));
}

// Each of the six points is tried with a kill; quitting is tried only at the two where the pieces
// are partly moved.
INSTANTIATE_TEST_SUITE_P(Points, PaymentStop,
                         ::testing::Values(StopCase{"SoldKill", Point::Sold, Stop::Kill},
                                           StopCase{"CashOnCounterKill", Point::CashOnCounter, Stop::Kill},
                                           StopCase{"SomeCashInKill", Point::SomeCashIn, Stop::Kill},
                                           StopCase{"AllCashInKill", Point::AllCashIn, Stop::Kill},
                                           StopCase{"SomeChangeOutKill", Point::SomeChangeOut, Stop::Kill},
                                           StopCase{"AllChangeOutKill", Point::AllChangeOut, Stop::Kill},
                                           StopCase{"SomeCashInQuit", Point::SomeCashIn, Stop::Quit},
                                           StopCase{"SomeChangeOutQuit", Point::SomeChangeOut, Stop::Quit}),
                         [](const ::testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });

// A claim made mid-payment is the player's own: undoing the payment keeps it. Here a seller is being
// paid; the pieces already handed out go back into the drawer.
TEST_F(DealTest, ASignInClaimDuringACutShortPaymentIsKept) {
    Prefs::SetInt("signNum", 3);  // day 4 due: one 100-dollar note
    // The running object has its own count beside the pref, so both are set to agree.
    SignIn::Instance->signNum = 3;
    SignIn::Instance->isSameDay = false;
    const int32_t coin = dm().ReadCoinData();
    const size_t deck = stock().testArray.size();
    ArriveAs(kBoy, GuestKind::SellerOrThief);
    const int32_t price = Money::Instance->finallyMoney;
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(Owes(price), 2));
    // Strictly below the price, so that one piece cannot settle the debt and the payment is still
    // open when the claim is made.
    for (int i = 0; i < Denominations::kCount; ++i)
        if (Denominations::kCents[static_cast<size_t>(i)] < price &&
            dm().ReadMoneyNumData(Denominations::kKeys[static_cast<size_t>(i)]) > 0) {
            h.Do(std::string("tap drawer:") + Denominations::kKeys[static_cast<size_t>(i)]);
            break;
        }
    h.Run(0.3);
    ASSERT_LT(dm().ReadDibData(), price);
    h.Do("press-label sign_in");
    ASSERT_TRUE(h.RunUntil(CalendarOpen(), 2));
    h.Do("press-label sign_claim");
    ASSERT_TRUE(h.RunUntil(CalendarClosed(), 2));
    h.Kill();
    h.Boot();
    // The item being bought must not stay on either shelf, and the deck keeps its former length.
    EXPECT_EQ(stock().smallObjects.size() + stock().bigObjects.size(), 0u);
    EXPECT_EQ(stock().testArray.size(), deck);
    EXPECT_EQ(Prefs::GetInt("signNum"), 4);
    EXPECT_EQ(dm().ReadCoinData(), coin + 10000);
    // The claimed note adds 10000 cents to both sums. Had the piece paid to the seller stayed out,
    // the drawer would fall short of the balance by its value.
    EXPECT_EQ(DrawerTotal(), coin + 10000);
    EXPECT_EQ(Prefs::GetInt("Deficit"), 0);
}

}  // namespace
