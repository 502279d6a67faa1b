// Buying rooms, and taking an amount out of the drawer one denomination at a time.
#include "warehouse/WarehouseFixture.h"

namespace {

// Preference keys of the drawer's counts, each named by its piece's worth in cents: "10000" is a
// $100 note, "1" a cent. Every ten-number list in these tests follows this order, largest first.
const char* const kKeys[10] = {"10000", "5000", "1000", "500", "100", "50", "25", "10", "5", "1"};

void SetDrawer(const std::array<int32_t, 10>& counts) {
    for (int i = 0; i < 10; ++i) Prefs::SetInt(kKeys[i], counts[static_cast<size_t>(i)]);
}
std::array<int32_t, 10> Drawer() {
    std::array<int32_t, 10> out{};
    for (int i = 0; i < 10; ++i) out[static_cast<size_t>(i)] = Prefs::GetInt(kKeys[i]);
    return out;
}

// The drawer holds the full $500 in notes, so it is the coin balance alone, 49999 against a cost
// of 50000, that refuses the room.
TEST_F(WarehouseTest, OneCentShortOfTheCostOpensTheCoinOfferAndBuildsNothing) {
    Show();
    Prefs::SetInt("Coin", 49999);
    SetDrawer({5, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    wb().Expansion();
    EXPECT_TRUE(mm().watchAd->activeSelf());
    EXPECT_EQ(Prefs::GetInt("Coin"), 49999);
    EXPECT_FALSE(Prefs::HasKey("Deficit"));
    EXPECT_EQ(Drawer()[0], 5);
    EXPECT_EQ(root().transform().childCount(), 2);
    // The default of 2 lets this pass whether the key was never written or still holds 2.
    EXPECT_EQ(Prefs::GetInt("WarehouseCount", 2), 2);
}

TEST_F(WarehouseTest, ExpandingAddsARoomMovesTheSignAndShowsWhatDidNotFit) {
    for (int i = 0; i < 17; ++i) AddSmall(i);
    Save::Instance->SaveData();
    Prefs::SetInt("WarehouseCount", 2);
    Show();
    // Two rooms show 8 small items together and each further room shows 8 more: 16 with three
    // rooms, and all 17 with four.
    EXPECT_EQ(Filled(false).size(), 8u);
    Prefs::SetInt("Coin", 50000);
    // A deficit already there shows that the cost is added to it, 700 + 50000, and does not
    // replace it.
    Prefs::SetInt("Deficit", 700);
    SetDrawer({6, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    wb().Expansion();
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    EXPECT_EQ(Prefs::GetInt("Deficit"), 50700);
    EXPECT_EQ(Drawer()[0], 1);
    EXPECT_EQ(Prefs::GetInt("WarehouseCount"), 3);
    ASSERT_EQ(root().transform().childCount(), 3);
    EXPECT_EQ(wb().expansionWarehouse.get(), root().transform().GetChild(2));
    EXPECT_FLOAT_EQ(root().transform().GetChild(2)->transform().localPosition().x, 10.8f);
    // The new room takes x 10.8 and the sign moves one room width, 10.8, further on. The root
    // slides the opposite way, so its last stop, -21.6, brings the sign to the middle.
    EXPECT_FLOAT_EQ(wb().expansion->transform().localPosition().x, 21.6f);
    EXPECT_EQ(hb().posArray, (std::vector<float>{0.0f, -10.8f, -21.6f}));
    h.Run(0.25);
    // Slot 9 onwards are the new room's; the seventeenth item still waits for a third room.
    std::vector<std::string> sixteen;
    for (int i = 1; i <= 16; ++i) sixteen.push_back(std::to_string(i));
    EXPECT_EQ(Filled(false), sixteen);
    // The drawer is down to one $100 note here, yet the room is built: only the coin balance has
    // to cover the cost.
    Prefs::SetInt("Coin", 60000);
    wb().Expansion();
    h.Run(0.25);
    EXPECT_EQ(Filled(false).size(), 17u);
    // Slots count from 1 and the items added above from 0, so slot 17 holds item 16.
    EXPECT_EQ(Article(false, 17)->name, "16(Clone)");
    EXPECT_EQ(Prefs::GetInt("Coin"), 10000);
    EXPECT_EQ(Prefs::GetInt("WarehouseCount"), 4);
    EXPECT_EQ(hb().posArray, (std::vector<float>{0.0f, -10.8f, -21.6f, -32.4f}));
    EXPECT_FALSE(mm().expansion->activeSelf());  // the panel was never open; expanding does not open it

    // The rooms bought are there again after a restart.
    h.Restart();
    h.Boot();
    Show();
    EXPECT_EQ(root().transform().childCount(), 4);
    EXPECT_EQ(Filled(false).size(), 17u);
}

// One drawer before and after paying $500, with counts in the order of kKeys.
struct DeductionCase {
    const char* what;
    std::array<int32_t, 10> before, after;
    double left;  // dollars the drawer could not supply
};
class Deduction : public WarehouseTest, public ::testing::WithParamInterface<DeductionCase> {};

TEST_P(Deduction, TakesNoPieceLargerThanWhatIsStillOwed) {
    const DeductionCase& c = GetParam();
    SetDrawer(c.before);
    wb().coinNum = 500.0;
    // Each call lowers coinNum by what it took and the next call starts from the rest, so the ten
    // calls make up one payment.
    for (size_t i = 0; i < 10; ++i) wb().Deduction(wb().money[i], wb().moneyNum[i]);
    EXPECT_EQ(Drawer(), c.after) << c.what;
    EXPECT_NEAR(wb().coinNum, c.left, 1e-9) << c.what;
}

// With four $100 and three $50, the hundreds leave $100 owed, two fifties settle it and one stays.
// The starting drawer holds $30 + $10 + $5 in notes and $1 in each of the five coins, $50 in all,
// so $450 is left.
INSTANTIATE_TEST_SUITE_P(
    Drawers, Deduction,
    ::testing::Values(
        DeductionCase{"six $100 notes", {6, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        DeductionCase{"four $100 and three $50", {4, 3, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        DeductionCase{"only two $100", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 300},
        DeductionCase{"the starting drawer", {0, 0, 3, 2, 5, 2, 4, 10, 20, 100}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 450},
        // Counted in whole cents: the last 0.7 dollars are 14 nickels exactly (in binary dollars they
        // would make 13.999999999999998 and leave a cent behind).
        DeductionCase{"down to the coins", {4, 1, 4, 1, 4, 0, 0, 3, 20, 100}, {0, 0, 0, 0, 0, 0, 0, 0, 6, 100}, 0}));

TEST_F(WarehouseTest, DeductionDoesNothingOnceNothingIsOwed) {
    SetDrawer({3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
    wb().coinNum = 0;
    wb().Deduction("10000", 10000);
    // A negative amount must count as settled too, not only an exact zero.
    wb().coinNum = -5;
    wb().Deduction("5000", 5000);
    EXPECT_EQ(Drawer()[0], 3);
    EXPECT_EQ(Drawer()[1], 3);
}

TEST_F(WarehouseTest, TheSignAndThePanelsConfirmBuildARoomByWhatTheyRead) {
    Show();
    // With two rooms the sign stands at x 10.8, so this root position brings it into view for the
    // press.
    SetRootX(-10.8f);
    // Exactly the cost is enough: the balance may fall to 0.
    Prefs::SetInt("Coin", 50000);
    SetDrawer({5, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    h.Do("press-label expansion");
    ASSERT_TRUE(h.RunUntil(GameStates::ExpansionOpen(), 1));
    h.Do("press-label wh_expand");
    EXPECT_EQ(Prefs::GetInt("WarehouseCount"), 3);
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    EXPECT_EQ(root().transform().childCount(), 3);
}

TEST_F(WarehouseTest, TheSignOpensThePanelOnATapButNotOnADrag) {
    Show();
    SetRootX(-10.8f);
    h.Do("tap sign");
    EXPECT_TRUE(mm().expansion->activeSelf());
    ASSERT_TRUE(h.RunUntil(GameStates::ExpansionOpen(), 1));
    h.Do("press-label close");
    ASSERT_TRUE(h.RunUntil(GameStates::ExpansionClosed(), 1));
    EXPECT_FALSE(mm().expansion->activeSelf());

    // The panel was closed above, so if it is open after this, the drag opened it. Moving 0.12
    // units is already too far for a tap.
    qm::Vec3 at = wb().expansion->transform().position();
    Press(at);
    MoveTo(at + qm::Vec3{0.12f, 0, 0});
    Release(at + qm::Vec3{0.12f, 0, 0});
    EXPECT_FALSE(mm().expansion->activeSelf());
    // x keeps where the press began; the release point, 0.12 away, would miss the tolerance.
    EXPECT_NEAR(wb().x, at.x, 1e-3);
}

TEST_F(WarehouseTest, AtTheRoomLimitTheExpansionRefusesWithANoteAndTakesNothing) {
    Prefs::SetInt("WarehouseCount", WarehouseBtn::kMaxWarehouseCount);
    // Coins and drawer would each pay for two rooms, so only the room limit can be what refuses.
    Prefs::SetInt("Coin", 100000);
    SetDrawer({10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Show();
    const int rooms = root().transform().childCount();
    ASSERT_EQ(rooms, WarehouseBtn::kMaxWarehouseCount);
    // The last stop is the one that shows the sign, however many rooms there are.
    SetRootX(hb().posArray.back());
    h.Frame();
    h.Do("tap sign");
    ASSERT_TRUE(h.RunUntil(GameStates::ExpansionOpen(), 1));
    h.Do("press-label wh_expand");
    h.Frame();
    EXPECT_EQ(Prefs::GetInt("Coin"), 100000);
    EXPECT_FALSE(Prefs::HasKey("Deficit"));
    EXPECT_EQ(Drawer()[0], 10);
    EXPECT_EQ(Prefs::GetInt("WarehouseCount"), WarehouseBtn::kMaxWarehouseCount);
    EXPECT_EQ(root().transform().childCount(), rooms);
    ASSERT_TRUE(hb().homeText->gameObject()->activeInHierarchy());
    EXPECT_EQ(hb().homeText->text, "Storage is full: no more rooms can be built");
    // Restart commits the store and reads it back, so a charge that reached only the saved data
    // would show here.
    h.Restart();
    h.Boot();
    EXPECT_EQ(Prefs::GetInt("Coin"), 100000);
    EXPECT_EQ(Prefs::GetInt("WarehouseCount"), WarehouseBtn::kMaxWarehouseCount);
}

}  // namespace
