// Robbers: the demand grows with every robber dealt with, paying takes it from the balance and the
// drawer, and a robber that cannot be paid stays at the counter with its buttons, also after a visit
// to the warehouse and after a restart.
#include "encounter/CounterFixture.h"

#include "platform/World.h"
#include "support/RewardedAd.h"

namespace {

class CounterRobber : public CounterTest {
protected:
    void Meet(int32_t robbersSoFar, int32_t coin) {
        Prefs::SetInt("Robber", 1);
        Prefs::SetInt("RobberNum", robbersSoFar);
        Prefs::SetInt("Coin", coin);
        dm().ReadMoneyNumData("1");  // the starting drawer
        Prefs::SetInt("10000", 3);
        h.Do("press-label open_shop");
        ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 4));
        ASSERT_EQ(mb().randomNumber, kRobber);
        ASSERT_TRUE(mb().guestPositive->CompareTag("Robber"));
        ASSERT_EQ(ShownIndices(mm().btn), std::vector<int>{1});
        Sounds();
    }
    // The player goes offline: no new video arrives and the one at hand is left unwatched. Reached
    // through the robber's pay button (while a video is at hand it still opens the coin offer) or the
    // balance's coin button.
    void GoOffline(bool throughPay) {
        const int32_t coin = Prefs::GetInt("Coin");
        h.Do("ad fill off");
        ASSERT_TRUE(h.RunUntil(AdReady, 10.0));
        h.Do(throughPay ? "press-label pay" : "press-label coin_offer");
        ASSERT_TRUE(Shown(mm().watchAd));
        EXPECT_EQ(Prefs::GetInt("Coin"), coin);
        ASSERT_TRUE(h.RunUntil(GameStates::CoinOfferOpen(), 2));
        h.Do("press-label wh_watch");
        h.Do("ad leave");
        h.Run(0.6);
        h.Do("press-label close");
        ASSERT_TRUE(h.RunUntil(GameStates::CoinOfferClosed(), 1.0));
        ASSERT_FALSE(AdReady());
        Sounds();
    }
};

struct PayCase {
    int32_t robbersSoFar, coin;
    bool paid;
    friend std::ostream& operator<<(std::ostream& o, const PayCase& c) {
        return o << c.robbersSoFar << " robbers before, balance " << c.coin;
    }
};

class RobberPay : public CounterRobber, public ::testing::WithParamInterface<PayCase> {};

TEST_P(RobberPay, PaysOnlyWhenTheBalanceCoversTheDemand) {
    const PayCase c = GetParam();
    Meet(c.robbersSoFar, c.coin);
    const int32_t demand = 200 + 50 * c.robbersSoFar;  // dollars
    EXPECT_EQ(mm().robberText->text, "Give me<color=#FF544A>\r\n" + std::to_string(demand) + "！</color>");
    h.Do("press-label pay");
    auto heard = Sounds();
    if (!c.paid) {
        EXPECT_TRUE(Shown(mm().watchAd));
        EXPECT_EQ(Prefs::GetInt("Robber"), 1);
        EXPECT_FALSE(hb().isDie);
        EXPECT_EQ(ShownIndices(mm().btn), std::vector<int>{1});
        EXPECT_EQ(Prefs::GetInt("RobberNum"), c.robbersSoFar);
        EXPECT_EQ(Prefs::GetInt("Coin"), c.coin);
        EXPECT_FALSE(Prefs::HasKey("Deficit"));
        EXPECT_EQ(Prefs::GetInt("10000"), 3);
        EXPECT_FALSE(Has(heard, "Sound/coinUp"));
        h.Run(6);
        EXPECT_TRUE(mb().guestPositive);  // still waiting
        return;
    }
    const int32_t cost = demand * 100;
    EXPECT_EQ(Prefs::GetInt("Coin"), c.coin - cost);
    EXPECT_EQ(Prefs::GetInt("Deficit"), cost);
    EXPECT_EQ(Prefs::GetInt("Robber"), 0);
    EXPECT_EQ(Prefs::GetInt("RobberNum"), c.robbersSoFar + 1);
    EXPECT_TRUE(hb().isDie);
    EXPECT_TRUE(Has(heard, "Sound/coinUp"));
    EXPECT_EQ(mm().coinNum->text, mm().GetStringByNum((c.coin - cost) * 0.01));
    // The drawer gives $100 notes for as much of the demand as they cover, and no more.
    EXPECT_EQ(Prefs::GetInt("10000"), std::max(0, 3 - demand / 100));
    EXPECT_EQ(Prefs::GetInt("1000"), 3);
    EXPECT_TRUE(ShownIndices(mm().btn).empty());
    EXPECT_TRUE(ShownIndices(mm().head).empty());
    EXPECT_TRUE(h.world().FindByName("CoinLoss(Clone)"));
    h.Run(1.0);
    EXPECT_FALSE(h.world().FindByName("CoinLoss(Clone)"));
    ASSERT_TRUE(h.RunUntil(GameStates::CounterEmpty(), 5));
    EXPECT_EQ(FiguresOnCounter(), 0);  // walked out; then the next guest comes
    ASSERT_TRUE(h.RunUntil(GameStates::GuestOnCounter(), 3));
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, RobberPay,
                         ::testing::Values(PayCase{0, 20000, true},   // exactly the demand: paid, balance 0
                                           PayCase{0, 19999, false},  // a cent short
                                           PayCase{2, 45000, true},   // $300 after two robbers
                                           PayCase{2, 29999, false}));

TEST_F(CounterRobber, UnpaidRobberKeepsItsButtonsThroughTheWarehouseAndARestart) {
    Meet(0, 100);
    h.Do("press-label pay");
    ASSERT_TRUE(h.RunUntil(GameStates::CoinOfferOpen(), 2));
    h.Do("press-label close");
    ASSERT_TRUE(h.RunUntil(GameStates::CoinOfferClosed(), 2));
    h.Do("press-label warehouse");
    ASSERT_TRUE(h.RunUntil(GameStates::InWarehouse(), 3));
    h.Do("press-label wh_back");
    EXPECT_EQ(ShownIndices(mm().btn), std::vector<int>{1});
    // Paying is still possible once the balance allows it.
    Prefs::SetInt("Coin", 25000);
    h.Do("press-label pay");
    EXPECT_EQ(Prefs::GetInt("Coin"), 5000);
    EXPECT_EQ(Prefs::GetInt("Robber"), 0);
}

TEST_F(CounterRobber, UnpaidRobberComesBackFirstAfterARestart) {
    Meet(1, 100);
    h.Do("press-label pay");
    h.Restart();
    h.Boot();
    h.Do("press-label open_shop");
    ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 4));
    EXPECT_EQ(MainBtn::Instance->randomNumber, kRobber);
    EXPECT_EQ(ShownIndices(MainManager::Instance->btn), std::vector<int>{1});
    EXPECT_EQ(MainManager::Instance->robberText->text, "Give me<color=#FF544A>\r\n250！</color>");
}

// Offline, with no video to earn the difference, a robber that cannot be paid takes the whole balance
// and leaves: the game always goes on.
TEST_F(CounterRobber, WithNoVideoAtHandTheRobberTakesTheWholeBalance) {
    Meet(0, 12345);
    GoOffline(true);
    h.Do("press-label pay");
    EXPECT_FALSE(Shown(mm().watchAd));
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    EXPECT_EQ(Prefs::GetInt("Deficit"), 12345);
    EXPECT_EQ(Prefs::GetInt("RobberNum"), 1);
    EXPECT_EQ(Prefs::GetInt("Robber"), 0);
    EXPECT_TRUE(hb().isDie);
    EXPECT_TRUE(Has(Sounds(), "Sound/coinUp"));
    EXPECT_EQ(mm().coinNum->text, mm().GetStringByNum(0));
    // $123.45 out of the drawer, largest pieces first, never a piece more than still owed.
    const std::pair<const char*, int32_t> left[] = {{"10000", 2}, {"5000", 0}, {"1000", 1}, {"500", 2}, {"100", 2},
                                                    {"50", 2},    {"25", 3},   {"10", 8},   {"5", 20},  {"1", 100}};
    for (auto [key, count] : left) EXPECT_EQ(Prefs::GetInt(key), count) << key;
    EXPECT_TRUE(ShownIndices(mm().btn).empty());
    ASSERT_TRUE(h.RunUntil(GameStates::CounterEmpty(), 6));
    EXPECT_EQ(FiguresOnCounter(), 0);  // walked out by the way of a refusal
    ASSERT_TRUE(h.RunUntil(GameStates::GuestOnCounter(), 3));
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
}

// The coin offer a short balance opens says what the money is for only while it is short: a video
// that makes up the difference takes the line away, one that does not leaves it.
struct NeedCase {
    int32_t coin;
    bool shortAfterVideo;
};
class RobberNeed : public CounterRobber, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(RobberNeed, TheOffersLineFollowsTheBalance) {
    const NeedCase c = GetParam();
    Meet(0, c.coin);
    auto line = [this] {
        qm::Text* t = hb().needText.get();
        return t && t->gameObject()->activeSelf() ? t->text : std::string("<hidden>");
    };
    ASSERT_TRUE(h.RunUntil(AdReady, 10.0));
    h.Do("press-label pay");
    ASSERT_TRUE(h.RunUntil(GameStates::CoinOfferOpen(), 2));
    EXPECT_EQ(line(), "You need $200 to pay the robber");
    h.Do("press-label wh_watch");
    h.Do("ad watch");
    h.Run(0.5);
    ASSERT_EQ(Prefs::GetInt("Coin"), c.coin + 10000);
    ASSERT_TRUE(Shown(mm().watchAd));  // still open, the line is what the player reads
    EXPECT_EQ(line(), c.shortAfterVideo ? "You need $200 to pay the robber" : "<hidden>");
}

INSTANTIATE_TEST_SUITE_P(Balances, RobberNeed,
                         ::testing::Values(NeedCase{15000, false},  // $150 + $100 covers $200
                                           NeedCase{10000, false},  // exactly $200 after the video
                                           NeedCase{5000, true}));  // $150: still $50 short

// What the robber takes leaves the drawer to the cent, fractions of a dollar included.
TEST_F(CounterRobber, TheDrawerGivesUpExactlyTheBalanceTaken) {
    Meet(0, 6);
    GoOffline(false);
    h.Do("press-label pay");
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    EXPECT_EQ(Prefs::GetInt("5"), 19);  // a nickel and a cent
    EXPECT_EQ(Prefs::GetInt("1"), 99);
}

}  // namespace
