// A game stopped at the wrong moment (killed or quit) owes nothing at its next start: the fifth
// guest's decided deal brings the day's summary, a watched police video its report with one reward,
// and a clock set back no second claim of the calendar; figures that cannot be real are damage.
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "../platform/PersistLogCapture.h"
#include "data/AmountText.h"
#include "data/BaseUtils.h"
#include "data/NrbfString.h"
#include "encounter/DealFixture.h"
#include "home/SignIn.h"
#include "support/RewardedAd.h"

namespace {

using namespace GameStates;

class Restarts : public DealTest {
protected:
    void Funds() {
        Prefs::SetInt("Coin", 1000000);
        for (const std::string& k : Denominations::kKeys) Prefs::SetInt(k, k == "1" ? 200 : 40);
    }
    // Plays `play`, then ends the game there and starts it again. A kill is a SIGKILL of a child
    // process that played it, right after a frame's commit; a quit ends the session the plain way.
    void StopAndStart(bool kill, const std::function<void()>& play) {
        if (kill) {
            h.Run(0.1);  // what came before is committed: the child starts from it
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                play();
                h.Frame();
                raise(SIGKILL);
                _exit(3);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        } else {
            play();
        }
        h.Restart();
        h.Boot();
    }
    void MeetRobber() {
        Prefs::SetInt("Robber", 1);
        h.Do("press-label open_shop");
        ASSERT_TRUE(h.RunUntil(GuestAtCounter(), 4));
    }
    void BuyFromSeller() {
        ArriveAs(kBoy, GuestKind::SellerOrThief);
        h.Do("press-label deal");
        ASSERT_TRUE(h.RunUntil(OwesSomething(), 2));
        PayOut();
        ASSERT_TRUE(h.RunUntil(PaymentDone(), 2));
    }
    // The summary shows the stored figures of the day that closed and, closed, starts day 2 afresh.
    void SummaryOfDayOneCloses() {
        ASSERT_TRUE(h.RunUntil(DailyOpen(), 2));
        EXPECT_EQ(mm().dailyText->text, "1days to complete");
        EXPECT_EQ(mm().earnText->text, PlainDollar(Prefs::GetInt("Earn")));
        EXPECT_EQ(mm().consumptionText->text, PlainDollar(Prefs::GetInt("Deficit")));
        EXPECT_FALSE(h.Try("press-label open_shop"));  // under the summary
        h.Do("press-label carry_on");
        EXPECT_EQ(Prefs::GetInt("Earn"), 0);
        EXPECT_EQ(Prefs::GetInt("Deficit"), 0);
        ASSERT_TRUE(h.RunUntil(DailyClosed(), 2));
        h.Do("press-label open_shop");
        ASSERT_TRUE(h.RunUntil(GuestAtCounter(), 6));
        EXPECT_EQ(Prefs::GetInt("Level"), 6);
        EXPECT_EQ(mm().dayNumber, 2);
    }
    bool Arrested() { return mb().guestPositive && mb().guestPositive->name.rfind("Arrested", 0) == 0; }
};

// Every ending that counts the fifth guest, stopped at each moment before the summary opens.
TEST_F(Restarts, TheFifthGuestsDecidedDealBringsTheSummaryAtTheNextStart) {
    struct Case {
        const char* name;
        bool kill;
        std::function<void()> play;
        bool deficit;  // the deal spent money
    };
    const Case cases[] = {
        {"a purchase, stopped at the purchase card", true,
         [this] {
             BuyFromSeller();
             ASSERT_TRUE(h.RunUntil(PurchaseCardUp(), 8));
         },
         true},
        {"a purchase, quit during the walk-out", false,
         [this] {
             BuyFromSeller();
             h.Run(3.0);
             ASSERT_TRUE(mb().guestPositive);
         },
         true},
        {"a refusal, killed during the walk-out", true,
         [this] {
             ArriveAs(kGirl, GuestKind::SpecialOffer);
             h.Do("press-label refuse");
             h.Run(3.0);
         },
         false},
        {"a robbery, quit the frame before the walk-out ends", false,
         [this] {
             MeetRobber();
             h.Do("press-label pay");
             ASSERT_TRUE(h.RunUntil({"the robber a frame from the edge",
                                     [this] { return std::abs(mb().guestPositive->transform().position().x) > 7.9f; }},
                                    6));
             ASSERT_FALSE(Shown(mm().daily));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Funds();
        Prefs::SetInt("Robber", 0);
        Prefs::SetInt("Level", 4);
        Prefs::SetInt("Earn", 700);
        Prefs::SetInt("Deficit", 0);
        StopAndStart(c.kill, c.play);
        EXPECT_EQ(Prefs::GetInt("Level"), 5);
        EXPECT_EQ(Prefs::GetInt("Deficit") > 0, c.deficit);
        SummaryOfDayOneCloses();
        h.Restart();  // the next case starts from the home screen
        h.Boot();
    }
}

// The police video watched, the game killed during the arrest: the report is there at the next
// start and pays once; a restart after collecting brings it no more.
TEST_F(Restarts, AWatchedPoliceVideosReportSurvivesAKillAndPaysOnce) {
    Prefs::SetInt("RobberNum", 1);
    StopAndStart(true, [&] {
        ArriveAs(kThief);
        PressAndWatch(h, "police");
        ASSERT_TRUE(h.RunUntil({"the thief in handcuffs", [&] { return Arrested(); }}, 3));
    });
    const int32_t coin = dm().ReadCoinData(), fives = dm().ReadMoneyNumData("5000");
    ASSERT_TRUE(h.RunUntil(ReportOpen(), 2));
    EXPECT_EQ(mm().face->sprite, mm().faces[1]);
    EXPECT_FALSE(h.Try("press-label open_shop"));  // under the report
    h.Do("press-label arrest_collect");
    EXPECT_EQ(dm().ReadCoinData(), coin + 5000);
    EXPECT_EQ(dm().ReadMoneyNumData("5000"), fives + 1);
    EXPECT_EQ(Prefs::GetInt("Earn"), 5000);
    EXPECT_EQ(Prefs::GetInt("RobberNum"), 2);
    ASSERT_TRUE(h.RunUntil(ReportClosed(), 2));
    EXPECT_FALSE(Shown(mm().daily));  // guest 1 closes no day
    EXPECT_TRUE(Shown(hb().home));

    h.Restart();
    h.Boot();
    h.Run(1.0);
    EXPECT_FALSE(Shown(mm().arrest));
    EXPECT_EQ(dm().ReadCoinData(), coin + 5000);
    EXPECT_EQ(Prefs::GetInt("RobberNum"), 2);
}

// A robber arrested as the fifth guest, the game quit before the report: the report comes first,
// with the robber's face; its video reward, then the day's summary that counts it.
TEST_F(Restarts, AReportOfTheFifthGuestLeadsToTheSummaryAfterARestart) {
    Prefs::SetInt("Level", 4);
    StopAndStart(false, [&] {
        MeetRobber();
        PressAndWatch(h, "police");
        h.Run(1.0);
        ASSERT_FALSE(Shown(mm().arrest));
    });
    EXPECT_EQ(Prefs::GetInt("Robber"), 0);
    const int32_t coin = dm().ReadCoinData();
    ASSERT_TRUE(h.RunUntil(ReportOpen(), 2));
    EXPECT_EQ(mm().face->sprite, mm().faces[0]);
    EXPECT_FALSE(Shown(mm().daily));
    PressAndWatch(h, "arrest_collect_ad");
    EXPECT_EQ(dm().ReadCoinData(), coin + 20000);
    EXPECT_EQ(Prefs::GetInt("RobberNum"), 1);
    SummaryOfDayOneCloses();
    EXPECT_EQ(dm().ReadCoinData(), coin + 20000);
}

// The device date going back and forth between two days: each date's claim is paid once, and a
// date before the last claim finds today claimed.
TEST(SignInClock, ADateBeforeTheLastClaimClaimsNothing) {
    qm::LocalTime now{2026, 12, 23, 10, 0, 0};
    Harness::Setup s;
    s.signedInToday = false;
    s.configure = [&now](GameSession::Config& c) { c.now = now; };
    Harness h(s);
    auto coin = [] { return Prefs::GetInt("Coin", 5000); };
    auto startOn = [&](int day, int hour) {
        now = qm::LocalTime{2026, 12, day, hour, 0, 0};
        h.Restart();
        h.Boot();
    };
    struct Step {
        int day, hour;
        bool pays;
    };
    const Step steps[] = {{23, 10, true}, {24, 9, true}, {23, 22, false}, {24, 23, false},
                          {23, 8, false}, {25, 7, true}, {24, 12, false}};
    int32_t claimed = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(std::to_string(st.day) + " " + std::to_string(st.hour));
        startOn(st.day, st.hour);
        const int32_t before = coin();
        h.Run(1.0);
        EXPECT_EQ(Shown(MainManager::Instance->sign), st.pays);  // opened by itself
        if (!st.pays) h.Do("press-label sign_in");
        ASSERT_TRUE(h.RunUntil(GameStates::CalendarOpen(), 2));
        EXPECT_EQ(Shown(SignIn::Instance->checkedIn), !st.pays);
        h.Do(st.pays ? "press-label sign_claim" : "press-label sign_checked");
        SignIn::Instance->DoubleSignBtnOnClickAd();  // a video reward arriving now pays nothing more
        if (st.pays) ++claimed;
        EXPECT_EQ(coin(), before + (st.pays ? 5000 : 0));
        EXPECT_EQ(Prefs::GetInt("signNum"), claimed);
    }
}

// Values in the stock file that no item can have keep their family aside; the rest loads.
TEST(BadFigures, ANegativeValueOrPriceInTheStockFileKeepsItsFamilyAside) {
    Harness h;
    const std::string dir = h.dataDir() + "/game_SaveData", file = dir + "/Quillmart.text";
    std::filesystem::create_directories(dir);
    std::string bytes;
    NrbfString::Write(
        "{\"smallObjects\":[0],\"smallType\":[" + std::to_string(Catalogue::TypeOfItem(0)) +
            "],\"smallPrice\":[-1500],\"smallIncome\":[800],\"isSmallRepair\":[false],\"isSmall\":[false],"
            "\"bigObjects\":[48],\"bigType\":[" +
            std::to_string(Catalogue::TypeOfItem(48)) +
            "],\"bigPrice\":[9000],\"bigIncome\":[-1],\"isBigRepair\":[false],\"isBig\":[false],\"testArray\":[3]}",
        bytes, nullptr);
    { std::ofstream(file, std::ios::binary) << bytes; }
    PersistLogCapture log;
    h.Restart();
    h.Boot();
    const GameData& g = Save::Instance->gameData;
    EXPECT_TRUE(g.smallObjects.empty());
    EXPECT_TRUE(g.bigObjects.empty());
    EXPECT_EQ(g.testArray, std::vector<int32_t>{3});
    std::ifstream aside(file + ".unreadable", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), bytes);
    int lines = 0;
    for (const auto& l : log.lines) {
        EXPECT_NE(l.level, qm::Log::Level::Error) << l.text;
        if (l.text.find("kept as they were") != std::string::npos) {
            ++lines;
            EXPECT_NE(l.text.find("smallPrice[0] = -1500"), std::string::npos) << l.text;
            EXPECT_NE(l.text.find("bigIncome[0] = -1"), std::string::npos) << l.text;
        }
    }
    EXPECT_EQ(lines, 1);
}

// A balance or a drawer count below zero in the store is damage of that key: it reads as 0, with
// one line each, and the other keys stay as they were.
TEST(BadFigures, ANegativeBalanceOrDrawerCountInTheStoreReadsAsZero) {
    Harness h;
    h.Boot();
    Prefs::SetInt("Coin", -300);
    Prefs::SetInt("25", -4);
    Prefs::SetInt("10", 7);
    PersistLogCapture log;
    h.Restart();
    h.Boot();
    DataManager& dm = *DataManager::Instance;
    EXPECT_EQ(dm.ReadCoinData(), 0);
    EXPECT_EQ(dm.ReadMoneyNumData("25"), 0);
    EXPECT_EQ(dm.ReadMoneyNumData("10"), 7);
    EXPECT_EQ(dm.ReadMoneyNumData("1000"), 3);
    EXPECT_EQ(MainManager::Instance->coinNum->text, MainManager::Instance->GetStringByNum(0));
    int coinLines = 0, drawerLines = 0;
    for (const auto& l : log.lines) {
        EXPECT_NE(l.level, qm::Log::Level::Error) << l.text;
        coinLines += l.text.find("\"Coin\" = -300") != std::string::npos;
        drawerLines += l.text.find("\"25\" = -4") != std::string::npos;
    }
    EXPECT_EQ(coinLines, 1);
    EXPECT_EQ(drawerLines, 1);
}

}  // namespace
