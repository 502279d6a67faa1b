// The seven-day sign-in: the calendar opening by itself, the plain and the doubled claim, day 7,
// the 48-hour streak across dates, a second start on the same day, and damaged stored entries.
#include "home/MetaFixture.h"
#include "home/SignInBtn.h"
#include "platform/Image.h"
#include "support/RewardedAd.h"

namespace {

class SignInTest : public MetaTest {
protected:
    SignInTest() : MetaTest(NotSignedIn()) {}
    void RestartAt(const qm::LocalTime& now) {
        h.Frame();
        h.Restart();
        BootAt(now);
    }
    bool CalendarOpen() { return Shown(mm().sign); }
    SignInBtn& Cell(int j) { return *si().signBtn[static_cast<size_t>(j)]->GetComponent<SignInBtn>(); }
    bool Claimed(int j) { return Cell(j).received->activeSelf(); }
    // Day `j + 1`'s cell is stamped: its claim went through.
    Harness::State Stamped(int j) {
        return {"day " + std::to_string(j + 1) + " stamped", [this, j] { return Claimed(j); }};
    }
};

TEST_F(SignInTest, AFirstStartOpensTheCalendarAfterAMomentWithDayOnePulsing) {
    BootAt(At(23, 10));
    EXPECT_FALSE(Prefs::HasKey("signNum"));
    EXPECT_FALSE(CalendarOpen());
    // The calendar must still be shut at 0.25 s and open by 0.35 s, which brackets the delay
    // before it opens by itself.
    h.Run(0.25);
    EXPECT_FALSE(CalendarOpen());
    h.Run(0.1);
    EXPECT_TRUE(CalendarOpen());
    EXPECT_TRUE(Shown(si().sixBtn));
    EXPECT_FALSE(Shown(si().sevenBtn));
    EXPECT_FALSE(Shown(si().checkedIn));
    EXPECT_TRUE(Cell(0).quence.IsPlaying());
    EXPECT_FALSE(Cell(1).quence.IsActive());
    h.Run(1.5);  // the pulse waits 1.5 s, then grows the cell
    EXPECT_GT(si().signBtn[0]->transform().localScale().x, 1.02f);
}

TEST_F(SignInTest, APlainClaimOfDayOnePaysOneFiftyNoteAndClosesTheCalendar) {
    BootAt(At(23, 10));
    ASSERT_TRUE(h.RunUntil(GameStates::CalendarOpen(), 2));
    const std::vector<int32_t> before = Drawer();
    h.Do("press-label sign_claim");
    EXPECT_EQ(Prefs::GetInt("Coin"), 10000);
    std::vector<int32_t> after = before;
    after[1] += 1;
    EXPECT_EQ(Drawer(), after);
    EXPECT_EQ(Prefs::GetInt("signNum"), 1);
    EXPECT_EQ(Prefs::GetString("signData"), si().today.ToIso());
    EXPECT_EQ(si().today.day, 23);
    EXPECT_TRUE(si().isSameDay);
    EXPECT_TRUE(Claimed(0));
    EXPECT_FALSE(Claimed(1));
    EXPECT_EQ(Cell(0).day->color, (qm::Color{124 / 255.0f, 133 / 255.0f, 140 / 255.0f, 1}));
    EXPECT_EQ(TextOf(mm().coinNum), "100");
    ASSERT_TRUE(h.RunUntil(GameStates::CalendarClosed(), 1));

    // The same day again: the calendar stays shut; opened by hand it only says so.
    RestartAt(At(23, 22));
    h.Run(1.0);
    EXPECT_FALSE(CalendarOpen());
    EXPECT_TRUE(si().isSameDay);
    EXPECT_TRUE(Claimed(0));
    h.Do("press-label sign_in");
    ASSERT_TRUE(h.RunUntil(GameStates::CalendarOpen(), 1));
    EXPECT_FALSE(Shown(si().sixBtn));
    EXPECT_FALSE(Shown(si().sevenBtn));
    EXPECT_TRUE(Shown(si().checkedIn));
    h.Do("press-label sign_checked");
    EXPECT_TRUE(Shown(si().text));
    EXPECT_EQ(Prefs::GetInt("Coin"), 10000);
    h.Run(0.5);
    const float y = si().text->transform().localPosition().y;
    EXPECT_GT(y, 0.0f);
    EXPECT_LT(y, 100.0f);
    h.Run(0.6);
    EXPECT_FALSE(Shown(si().text));
    EXPECT_TRUE(CalendarOpen());
}

TEST_F(SignInTest, AnAdvertisementClaimOfDayFourPaysTwoHundredDollarNotesAndTheCalendarStays) {
    ClaimedBefore(3, "2026-12-22T09:30:00");
    BootAt(At(23, 10));
    ASSERT_TRUE(h.RunUntil(GameStates::CalendarOpen(), 2));
    const std::vector<int32_t> before = Drawer();
    PressAndWatch(h, "sign_double");
    ASSERT_TRUE(h.RunUntil(Stamped(3), 0.6));
    EXPECT_EQ(Prefs::GetInt("Coin"), 5000 + 20000);
    std::vector<int32_t> after = before;
    after[0] += 2;
    EXPECT_EQ(Drawer(), after);
    EXPECT_EQ(Prefs::GetInt("signNum"), 4);
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(Claimed(j)) << j;
    EXPECT_TRUE(CalendarOpen());
    EXPECT_TRUE(Shown(si().checkedIn));
}

TEST_F(SignInTest, DaySevenPlainPaysNothingAndTheNextDayStartsOver) {
    ClaimedBefore(6, "2026-12-22T20:00:00");
    BootAt(At(23, 10));
    ASSERT_TRUE(h.RunUntil(GameStates::CalendarOpen(), 2));
    EXPECT_FALSE(Shown(si().sixBtn));
    EXPECT_TRUE(Shown(si().sevenBtn));
    const std::vector<int32_t> before = Drawer();
    const size_t stock = Save::Instance->gameData.smallObjects.size() + Save::Instance->gameData.bigObjects.size();
    h.Do("press-label sign_plain_seven");
    EXPECT_EQ(Prefs::GetInt("Coin"), 5000);
    EXPECT_EQ(Drawer(), before);
    EXPECT_EQ(Save::Instance->gameData.smallObjects.size() + Save::Instance->gameData.bigObjects.size(), stock);
    EXPECT_EQ(Prefs::GetInt("signNum"), 7);
    EXPECT_TRUE(Claimed(6));
    EXPECT_TRUE(Shown(Cell(6).check));
    EXPECT_FALSE(Shown(Cell(6).noChecked));

    RestartAt(At(24, 9));
    EXPECT_FALSE(Prefs::HasKey("signNum"));
    EXPECT_FALSE(Prefs::HasKey("signData"));
    EXPECT_EQ(si().signNum, 0);
    EXPECT_FALSE(Claimed(0));
    EXPECT_TRUE(Cell(0).quence.IsPlaying());
}

TEST_F(SignInTest, DaySevenByAdvertisementPutsAGiftInTheWarehouseAtNoCost) {
    ClaimedBefore(6, "2026-12-22T20:00:00");
    BootAt(At(23, 10));
    ASSERT_TRUE(h.RunUntil(GameStates::CalendarOpen(), 2));
    GameData& g = stock();
    const size_t small = g.smallObjects.size(), big = g.bigObjects.size();
    const int32_t coin = Prefs::GetInt("Coin");
    PressAndWatch(h, "sign_gift_claim");
    ASSERT_TRUE(h.RunUntil(GameStates::SignRewardOpen(), 1));
    EXPECT_EQ(Prefs::GetInt("Coin"), coin);
    EXPECT_EQ(Prefs::GetInt("signNum"), 7);
    const bool isBig = hb().size == Size::Big;
    ASSERT_EQ(g.smallObjects.size() + g.bigObjects.size(), small + big + 1);
    ASSERT_EQ(isBig ? g.bigObjects.size() : g.smallObjects.size(), (isBig ? big : small) + 1);
    const int32_t c = mb().articleNum;
    EXPECT_EQ(isBig ? g.bigObjects.back() : g.smallObjects.back(), c);
    EXPECT_EQ(isBig ? g.bigIncome.back() : g.smallIncome.back(), 0);
    EXPECT_EQ(isBig ? g.bigPrice.back() : g.smallPrice.back(), dm().bigValuation[static_cast<size_t>(c)]);
    EXPECT_EQ(dm().article[static_cast<size_t>(c)]->layer == 8, isBig);
    EXPECT_TRUE(Shown(mm().signGet));
    EXPECT_EQ(si().bg->sprite, dm().sellOutArticle[static_cast<size_t>(c)]);
    EXPECT_TRUE(CalendarOpen());
    // The stock's value grew by the gift's.
    EXPECT_EQ(Prefs::GetInt("Income"), dm().bigValuation[static_cast<size_t>(c)]);
    // The gift was saved with the stock.
    RestartAt(At(23, 11));
    EXPECT_EQ(stock().smallObjects.size() + stock().bigObjects.size(), small + big + 1);

    // Sold off from the card, it takes its value out again: the stock is worth nothing, as it is empty.
    ASSERT_EQ(small + big, 0u);
    h.Do("press-label warehouse");
    ASSERT_TRUE(h.RunUntil(GameStates::InWarehouse(), 5));
    h.Do(std::string("tap ") + (isBig ? "big" : "small") + ":1");
    ASSERT_TRUE(h.RunUntil([this] { return Shown(mm().information); }, 2));
    h.Do("press-label quick_sell");
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 1));
    h.Do("press-label wh_sell");
    EXPECT_EQ(stock().smallObjects.size() + stock().bigObjects.size(), 0u);
    EXPECT_EQ(Prefs::GetInt("Income"), 0);
}

// Marks of a claimed cell as drawn when the calendar is open: the stamp every claimed day gets, and
// the gift day's own mark.
int MarksShown(SignInBtn& cell) {
    auto drawn = [&cell](qm::GameObject* g) {
        for (; g && g != cell.gameObject(); g = g->transform().parent())
            if (!g->activeSelf()) return false;
        return g != nullptr;
    };
    std::vector<qm::GameObject*> shown;
    for (qm::GameObject* g : {cell.received.get(), cell.check.get()})
        if (drawn(g) && std::find(shown.begin(), shown.end(), g) == shown.end()) shown.push_back(g);
    return static_cast<int>(shown.size());
}

TEST_F(SignInTest, AClaimedGiftDayShowsOneMarkWhetherClaimedPlainlyOrByVideo) {
    for (const char* claim : {"plain", "video"}) {
        SCOPED_TRACE(claim);
        ClaimedBefore(6, "2026-12-22T20:00:00");
        RestartAt(At(23, 10));
        ASSERT_TRUE(h.RunUntil(GameStates::CalendarOpen(), 2));
        EXPECT_EQ(MarksShown(Cell(6)), 0);
        EXPECT_TRUE(Cell(6).noChecked->activeSelf());
        if (std::string(claim) == "plain")
            h.Do("press-label sign_plain_seven");
        else
            PressAndWatch(h, "sign_gift_claim");
        ASSERT_TRUE(h.RunUntil(Stamped(6), 0.6));
        EXPECT_EQ(Prefs::GetInt("signNum"), 7);
        EXPECT_EQ(MarksShown(Cell(6)), 1);
        EXPECT_FALSE(Cell(6).noChecked->activeSelf());
        // Each of the six banknote days shows its one stamp too.
        for (int j = 0; j < 6; ++j) EXPECT_EQ(MarksShown(Cell(j)), 1) << j;
        RestartAt(At(23, 12));  // drawn again at a start the same day
        EXPECT_EQ(MarksShown(Cell(6)), 1);
    }
}

// A claimed day's cell says what its claim paid: twice the day's amount by video, kept across a
// restart, and gone with the streak.
TEST_F(SignInTest, AClaimedCellShowsWhatItsClaimPaid) {
    auto amount = [this](int j) { return Cell(j).num->text; };
    BootAt(At(23, 10));
    ASSERT_TRUE(h.RunUntil(GameStates::CalendarOpen(), 2));
    EXPECT_EQ(amount(0), "$50");
    PressAndWatch(h, "sign_double");
    ASSERT_TRUE(h.RunUntil(Stamped(0), 0.6));
    ASSERT_EQ(Prefs::GetInt("Coin"), 5000 + 10000);
    EXPECT_EQ(amount(0), "$100");
    EXPECT_EQ(amount(1), "$50");  // not claimed yet: what a plain claim pays

    RestartAt(At(24, 9));
    ASSERT_TRUE(h.RunUntil(GameStates::CalendarOpen(), 2));
    EXPECT_EQ(amount(0), "$100");
    h.Do("press-label sign_claim");
    EXPECT_EQ(amount(0), "$100");
    EXPECT_EQ(amount(1), "$50");
    RestartAt(At(25, 9));
    ASSERT_TRUE(h.RunUntil(GameStates::CalendarOpen(), 2));
    EXPECT_EQ(amount(0), "$100");
    EXPECT_EQ(amount(1), "$50");
    PressAndWatch(h, "sign_double");
    ASSERT_TRUE(h.RunUntil(Stamped(2), 0.6));
    EXPECT_EQ(amount(2), "$100");

    // Two days without a claim: the streak starts over, and so do the amounts.
    RestartAt(At(28, 9));
    EXPECT_FALSE(Prefs::HasKey(SignIn::kPaidKey));
    EXPECT_EQ(amount(0), "$50");
    // A streak from before amounts were kept shows what a plain claim pays.
    ClaimedBefore(4, "2026-12-27T09:00:00");
    RestartAt(At(28, 10));
    for (int j = 0; j < 4; ++j) EXPECT_EQ(amount(j), j < 3 ? "$50" : "$100") << j;
}

struct StreakCase {
    const char* last;  // the last claim
    bool kept;
};
class Streak : public SignInTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(Streak, ContinuesUnder48HoursAndRestartsFrom48) {
    // The scene starts at 2026-12-23T10:00:04, after the loading screen.
    ClaimedBefore(2, GetParam().last);
    BootAt(At(23, 10));
    // The boot alone settles the streak, before the calendar opens. A kept streak leaves both
    // claimed days and makes the third cell pulse; a lost one also removes the stored key, and the
    // first cell pulses again.
    EXPECT_EQ(si().signNum, GetParam().kept ? 2 : 0);
    EXPECT_EQ(Prefs::HasKey("signNum"), GetParam().kept);
    ASSERT_TRUE(h.RunUntil([this] { return CalendarOpen(); }, 1));
    EXPECT_EQ(Claimed(0), GetParam().kept);
    EXPECT_TRUE(Cell(GetParam().kept ? 2 : 0).quence.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, Streak,
                         ::testing::Values(StreakCase{"2026-12-21T11:00:04", true},     // 47 hours, two dates back
                                           StreakCase{"2026-12-21T10:00:05", true},     // a second short of 48
                                           StreakCase{"2026-12-21T10:00:04", false},    // 48 hours
                                           StreakCase{"2026-12-20T23:00:00", false}));  // 59 hours

TEST_F(SignInTest, AnUnreadableDateCountsAsNeverSignedInAndIsLoggedOnce) {
    ClaimedBefore(4, "12/22/2026 10:00:00 PM");
    CaptureLog();
    BootAt(At(23, 10));
    EXPECT_EQ(LogLinesWith("signData"), 1);
    EXPECT_EQ(si().signData, SignIn::Earliest());
    EXPECT_FALSE(Prefs::HasKey("signNum"));
    EXPECT_FALSE(Prefs::HasKey("signData"));
    ASSERT_TRUE(h.RunUntil(GameStates::CalendarOpen(), 2));
    h.Do("press-label sign_claim");
    EXPECT_EQ(Prefs::GetString("signData"), "2026-12-23T10:00:04");
    EXPECT_EQ(Prefs::GetInt("signNum"), 1);
}

TEST_F(SignInTest, AStoredDayCountOutsideTheWeekReadsAsTheNearestOne) {
    ClaimedBefore(12, "2026-12-23T08:00:00");
    CaptureLog();
    BootAt(At(23, 10));
    EXPECT_EQ(si().signNum, 7);
    EXPECT_TRUE(si().isSameDay);
    for (int j = 0; j < 7; ++j) EXPECT_TRUE(Claimed(j)) << j;
    EXPECT_EQ(LogLinesWith("\"signNum\" = 12"), 1);
    // A late reward for a day already claimed pays nothing.
    const int32_t coin = Prefs::GetInt("Coin");
    // Calls the reward handler directly, as if an advertisement ended after the day had been
    // claimed. The stored 12 must also survive: the game works with 7 but does not write the
    // corrected count back.
    si().DoubleSignBtnOnClickAd();
    EXPECT_EQ(Prefs::GetInt("Coin"), coin);
    EXPECT_EQ(Prefs::GetInt("signNum"), 12);
}

}  // namespace
