// Switching between the home screen, the counter and the warehouse: exactly one root is shown.
#include "data/Localization.h"
#include "support/NextGuest.h"
#include "warehouse/WarehouseFixture.h"

namespace {

// Drives the home screen, the counter and the warehouse by button labels and direct calls, then
// checks which roots are active, which back button is offered and which mode is set. Shown() folds
// the three roots into one string, so a single comparison catches both a missing screen and a
// second one left on. Tests that begin at the counter call AtCounter() first, because the fixture
// starts at home. Restore runs the same round trip once per guest case, and the last test covers
// the coin offer.
class Screens : public WarehouseTest {
protected:
    // Names are added in a fixed order, each with a trailing space. Home and the warehouse active
    // together would give "home warehouse ", which matches none of the expected strings.
    std::string Shown() {
        std::string s;
        if (hb().home->activeSelf()) s += "home ";
        if (hb().main->activeSelf()) s += "counter ";
        if (root().activeSelf()) s += "warehouse ";
        return s;
    }
    // The counter as the start button leaves it.
    void AtCounter() {
        // The two screens have separate buttons into the warehouse, so these are swapped along
        // with the roots.
        hb().home->SetActive(false);
        hb().main->SetActive(true);
        wb().warehouseHome->SetActive(false);
        wb().warehouseMain->SetActive(true);
        h.Frame();
    }
    bool On(const qm::Ref<qm::GameObject>& g) { return g->activeSelf(); }
};

TEST_F(Screens, HomeToWarehouseThroughTheCurtainAndBack) {
    EXPECT_EQ(Shown(), "home ");
    EXPECT_FALSE(On(wb().backHome));
    h.Do("press-label warehouse");
    EXPECT_FALSE(On(hb().sign));
    EXPECT_TRUE(mm().cutscenes->gameObject()->activeSelf());
    // The roots change about 1.5 seconds after the press: 1.4 falls just before that, and 1.4 +
    // 0.15 = 1.55 just after.
    h.Run(1.4);
    EXPECT_EQ(Shown(), "home ");  // still behind the curtain
    h.Run(0.15);
    EXPECT_EQ(Shown(), "warehouse ");
    EXPECT_FALSE(mm().cutscenes->gameObject()->activeSelf());
    EXPECT_FALSE(mm().cutscenesImg->gameObject()->activeSelf());
    // The curtain is not only switched off but also put back to scale 1 and alpha 0, so nothing of
    // this run carries over into the next one.
    EXPECT_EQ(mm().cutscenesImg->gameObject()->transform().localScale(), (qm::Vec3{1, 1, 1}));
    EXPECT_EQ(mm().cutscenes->color, (qm::Color{0, 0, 0, 0}));
    EXPECT_EQ(mm().cutscenesImg->color, (qm::Color{1, 1, 1, 0}));
    EXPECT_TRUE(On(wb().backHome));
    EXPECT_FALSE(On(wb().warehouseHome));
    EXPECT_FALSE(On(mm().showBtn[1]));
    // Coming from home leaves the mode at Main, while the same trip from the counter sets it to
    // Warehouse.
    EXPECT_EQ(hb().mode, Mode::Main);

    h.Do("press-label wh_back");
    EXPECT_EQ(Shown(), "home ");
    EXPECT_TRUE(On(wb().warehouseHome));
    EXPECT_FALSE(On(wb().backHome));
    EXPECT_TRUE(On(mm().showBtn[1]));
    EXPECT_TRUE(On(hb().sign));
    EXPECT_TRUE(On(hb().decorationHomeBtn));  // nothing bought yet
    // The curtain works the same the second time.
    h.Do("press-label warehouse");
    ASSERT_TRUE(h.RunUntil(GameStates::InWarehouse(), 2));
    EXPECT_EQ(Shown(), "warehouse ");
}

TEST_F(Screens, WithEveryHomeDecorationBoughtItsButtonStaysHidden) {
    // A count equal to the size of the list means nothing is left to buy. It is set before the
    // trip so that the return to home finds it.
    Prefs::SetInt("DecorationHome", static_cast<int32_t>(hb().decorationHome.size()));
    h.Do("press-label warehouse");
    ASSERT_TRUE(h.RunUntil(GameStates::InWarehouse(), 2));
    h.Do("press-label wh_back");
    EXPECT_FALSE(On(hb().decorationHomeBtn));
}

TEST_F(Screens, CounterToWarehouseIsUpWhenTheBuyersSearchRuns) {
    AtCounter();
    // Starts false, so a callback that never fires fails the test just as one that fires too early
    // does.
    bool upInTime = false;
    // A buyer's search starts 1.5 seconds after the curtain does, in the frame the curtain lifts.
    h.Do("press-label warehouse");
    EXPECT_EQ(hb().mode, Mode::Warehouse);
    // Queued after the press with a delay of 1.5 seconds, this checks that the warehouse root is
    // already active for work due at that moment. The callback writes to a local by reference, so
    // it has to fire within the Run below.
    h.world().Invoke(hb().weak_from_this(), 1.5, [&] { upInTime = root().activeSelf(); });
    h.Run(1.5);
    EXPECT_TRUE(upInTime);
    EXPECT_EQ(Shown(), "warehouse ");
    EXPECT_TRUE(On(wb().backMain));
    EXPECT_FALSE(On(wb().warehouseMain));
    for (auto& b : mm().showBtn) EXPECT_FALSE(b->activeSelf());

    h.Do("press-label wh_back");
    EXPECT_EQ(Shown(), "counter ");
    EXPECT_EQ(hb().mode, Mode::Main);
    EXPECT_TRUE(On(wb().warehouseMain));
    EXPECT_FALSE(On(wb().backMain));
    for (auto& b : mm().showBtn) EXPECT_TRUE(b->activeSelf());
}

TEST_F(Screens, ClosingTheCardWhileABuyerWaitsGoesBackToTheCounter) {
    AtCounter();
    h.Do("press-label warehouse");
    ASSERT_TRUE(h.RunUntil(GameStates::InWarehouse(), 2));
    struct Case {
        bool isBuy, isExist;
    };
    // Either flag alone must send the close back to the counter, so each is set without the other.
    // Close has to clear both, which also leaves the browsing check after the loop with no buyer
    // waiting.
    for (Case c : {Case{true, false}, Case{false, true}}) {
        hb().OpenWarehouseMain();
        ASSERT_TRUE(h.RunUntil(GameStates::InWarehouse(), 2));
        ASSERT_EQ(Shown(), "warehouse ");
        mb().isBuy = c.isBuy;
        DataManager::Instance->isExist = c.isExist;
        mm().information->SetActive(true);
        hb().Close();
        EXPECT_EQ(Shown(), "counter ");
        EXPECT_FALSE(mb().isBuy);
        EXPECT_FALSE(DataManager::Instance->isExist);
        EXPECT_EQ(hb().mode, Mode::Main);
        EXPECT_FALSE(CardShown());
    }
    // Browsing, the close only clears the selection.
    hb().OpenWarehouseMain();
    ASSERT_TRUE(h.RunUntil(GameStates::InWarehouse(), 2));
    mm().information->SetActive(true);
    hb().Close();
    EXPECT_EQ(Shown(), "warehouse ");
    EXPECT_FALSE(CardShown());
}

TEST_F(Screens, BackFromAPurchaseContinuesTheGuestCycleAtTheCounter) {
    AtCounter();
    // Sets up the buttons of a purchase by hand and calls Warehouse() directly. This path does not
    // wait for the curtain, so a single frame is enough before checking the screen.
    wb().warehouseMain->SetActive(false);
    wb().backWarehouse->SetActive(true);
    hb().Warehouse();
    h.Frame();
    EXPECT_EQ(Shown(), "warehouse ");
    h.Do("press-label wh_back");
    EXPECT_EQ(Shown(), "counter ");
    EXPECT_TRUE(On(wb().warehouseMain));
    EXPECT_FALSE(On(wb().backWarehouse));
    EXPECT_TRUE(On(hb().sign));
}

// Going back to the counter gives an undecided guest its buttons again.
struct GuestCase {
    const char* tag;
    GuestKind item;
    bool isDie;
    // One flag per entry of mm().btn, in order: {false, false, true, true} expects groups 2 and 3,
    // counted from 0.
    std::vector<bool> groups;
};
class Restore : public Screens, public ::testing::WithParamInterface<GuestCase> {};

TEST_P(Restore, BackMainShowsTheWaitingGuestsButtonGroups) {
    const GuestCase& c = GetParam();
    // Stand-ins for the counter's guest and its four button groups.
    qm::GameObject* guest = h.world().CreateObject("Guest", hb().main.get());
    guest->tag = c.tag;
    auto* animator = guest->AddComponent<qm::Animator>();
    mm().btn.clear();
    for (int i = 0; i < 4; ++i) {
        qm::GameObject* g = h.world().CreateObject("Group" + std::to_string(i), hb().main.get());
        // Hidden from the start, so a group found active at the end was switched on during the
        // test's own steps.
        g->SetActive(false);
        mm().btn.push_back(g->ref());
    }
    mb().guestPositive = guest->ref();
    mb().animator = qm::RefTo(animator);
    mb().item = c.item;
    mb().deal.Offer();  // standing at the counter, its offer open
    hb().isDie = c.isDie;
    AtCounter();
    h.Do("press-label warehouse");
    ASSERT_TRUE(h.RunUntil(GameStates::InWarehouse(), 2));
    h.Do("press-label wh_back");
    std::vector<bool> shown;
    for (auto& g : mm().btn) shown.push_back(g->activeSelf());
    EXPECT_EQ(shown, c.groups) << c.tag << " " << static_cast<int32_t>(c.item);
    // With isDie set, neither a group nor the idle trigger is expected. Kind 5 shows no group
    // either, but its guest still goes to idle.
    EXPECT_EQ(animator->lastTrigger, c.isDie ? "" : "idle");
}

// Robber and Thieves share one kind yet expect different groups, so the tag matters there. For
// "boy" the kind matters: Buyer and SellerOrThief both expect group 3, kind 5 none.
INSTANTIATE_TEST_SUITE_P(
    Guests, Restore,
    ::testing::Values(GuestCase{"Robber", GuestKind::SellerOrThief, false, {false, true, false, false}},
                      GuestCase{"Thieves", GuestKind::SellerOrThief, false, {false, false, true, true}},
                      GuestCase{"girl", GuestKind::SpecialOffer, false, {true, false, false, false}},
                      GuestCase{"boy", GuestKind::Buyer, false, {false, false, false, true}},
                      GuestCase{"boy", GuestKind::SellerOrThief, false, {false, false, false, true}},
                      GuestCase{"boy", static_cast<GuestKind>(5), false, {false, false, false, false}},
                      GuestCase{"Robber", GuestKind::SellerOrThief, true, {false, false, false, false}}));

TEST_F(Screens, TheCoinOfferAddsOneHundredDollarNote) {
    DataManager& dm = *DataManager::Instance;
    // The starting amounts are read first, so the checks below hold whatever balance the fixture
    // begins with.
    const int32_t coin = dm.ReadCoinData();
    const int32_t notes = dm.ReadMoneyNumData("10000");
    Prefs::SetInt("Earn", 300);
    hb().AddCoinAd();
    EXPECT_EQ(Prefs::GetInt("Coin"), coin + 10000);
    // The key "10000" holds a number of notes, so it rises by 1 while Coin rises by the full
    // 10000.
    EXPECT_EQ(Prefs::GetInt("10000"), notes + 1);
    EXPECT_EQ(Prefs::GetInt("Earn"), 10300);
    // Coin is kept in hundredths, hence the factor 0.01: the added 10000 reads as 100 on the
    // label.
    EXPECT_EQ(mm().coinNum->text, mm().GetStringByNum((coin + 10000) * 0.01));
}

}  // namespace
