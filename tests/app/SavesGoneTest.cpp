// Saves taken away while the game runs: the data folder, the store with its journal, or the stock
// file removed (or put out of reach) between two purchases. The game writes its whole state again,
// so a kill and a restart afterwards show every item with its payment.
#include <filesystem>
#include <fstream>
#include <numeric>

#include "cash/Money.h"
#include "data/Denominations.h"
#include "encounter/DealFixture.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace {

namespace fs = std::filesystem;

enum class Gone { Folder, Store, Stock };
// Where the game is killed: before the second purchase, while its price is handed out, or with it booked.
enum class KillAt { Removed, Paying, Bought };

struct GoneCase {
    const char* name;
    Gone gone;
    KillAt killAt;
};
void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class SavesGone : public DealTest {
protected:
    std::string Dir() { return h.dataDir(); }
    std::string StorePath() { return Dir() + "/prefs.sqlite3"; }
    std::string StockPath() { return Dir() + "/game_SaveData/Quillmart.text"; }

    void Remove(Gone gone) {
        switch (gone) {
            case Gone::Folder: fs::remove_all(Dir()); break;
            case Gone::Store:
                for (const char* s : {"", "-wal", "-shm"}) fs::remove(StorePath() + s);
                break;
            case Gone::Stock: fs::remove(StockPath()); break;
        }
    }

    bool NoticeShown() {
        const qm::Registry::Field* f = qm::Engine::Get().world->registry().FindField("SaveNotice.notice");
        if (!f) return false;
        auto objs = f->objects();
        return !objs.empty() && objs[0] && objs[0]->activeInHierarchy();
    }
    // Accepts the seller's price and hands all of it out (or only its first piece); returns the price.
    int32_t PaySeller(bool onePiece = false) {
        const int32_t price = Money::Instance->finallyMoney;
        h.Do("press-label deal");
        EXPECT_TRUE(h.RunUntil(OwesSomething(), 3));
        if (onePiece) {
            for (size_t i = 0; i < Denominations::kKeys.size(); ++i)
                if (Denominations::kCents[i] <= dm().ReadDibData() &&
                    dm().ReadMoneyNumData(Denominations::kKeys[i]) > 0) {
                    h.Do("tap drawer:" + Denominations::kKeys[i]);
                    break;
                }
        } else {
            PayOut();
            EXPECT_TRUE(h.RunUntil(PaymentDone(), 3));
        }
        return price;
    }
    // From the card of the item just bought to the next seller waiting at the counter.
    void NextSeller() {
        ASSERT_TRUE(h.RunUntil(GameStates::PurchaseCardUp(), 6));
        h.Do("press-label wh_back");
        NextKindDrawIs(kSeller);
        ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 8));
        ASSERT_EQ(GroupsOfGuest(), std::vector<int>{3}) << "not a seller";
    }

    size_t StockCount() { return stock().smallObjects.size() + stock().bigObjects.size(); }
    int64_t PaidForStock() {
        const GameData& s = stock();
        return std::accumulate(s.smallIncome.begin(), s.smallIncome.end(), int64_t{0}) +
               std::accumulate(s.bigIncome.begin(), s.bigIncome.end(), int64_t{0});
    }
    // What a restarted game shows: `items` in stock, each with its payment in the balance, the
    // day's spending and the drawer.
    void ExpectBooks(size_t items, int32_t coinAtStart, int32_t spent) {
        EXPECT_EQ(StockCount(), items);
        EXPECT_EQ(PaidForStock(), spent);
        EXPECT_EQ(dm().ReadCoinData(), coinAtStart - spent);
        EXPECT_EQ(dm().ReadDeficitData(), spent);
        EXPECT_EQ(DrawerTotal(), dm().ReadCoinData());
        EXPECT_FALSE(Prefs::HasKey("OpenDeal"));
    }
};

class SavesGoneCases : public SavesGone, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(SavesGoneCases, AKillAfterwardsKeepsEveryItemWithItsPayment) {
    const GoneCase c = GetParam();
    const int32_t coin = dm().ReadCoinData();
    ArriveAs(kBoy, kSeller);
    const int32_t first = PaySeller();
    NextSeller();

    Remove(c.gone);
    h.Run(0.1);
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(fs::exists(StorePath()));
    EXPECT_TRUE(fs::exists(StockPath()));

    int32_t second = 0;
    if (c.killAt == KillAt::Bought) {
        second = PaySeller();
    } else if (c.killAt == KillAt::Paying) {
        PaySeller(true);
        h.Run(0.1);
        ASSERT_GT(dm().ReadDibData(), 0);
    }
    h.Run(0.1);
    h.Kill();
    h.Boot();
    // A payment cut short comes back undone, with what was booked before it.
    ExpectBooks(c.killAt == KillAt::Bought ? 2 : 1, coin, first + second);
}

INSTANTIATE_TEST_SUITE_P(Removed, SavesGoneCases,
                         ::testing::Values(GoneCase{"FolderRemoved", Gone::Folder, KillAt::Removed},
                                           GoneCase{"FolderPaying", Gone::Folder, KillAt::Paying},
                                           GoneCase{"FolderBought", Gone::Folder, KillAt::Bought},
                                           GoneCase{"StoreRemoved", Gone::Store, KillAt::Removed},
                                           GoneCase{"StorePaying", Gone::Store, KillAt::Paying},
                                           GoneCase{"StoreBought", Gone::Store, KillAt::Bought},
                                           GoneCase{"StockRemoved", Gone::Stock, KillAt::Removed},
                                           GoneCase{"StockPaying", Gone::Stock, KillAt::Paying},
                                           GoneCase{"StockBought", Gone::Stock, KillAt::Bought}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavesGone, AStockFileRemovedOnTheLoadingScreenIsWrittenAgainOnceTheStockIsLoaded) {
    const int32_t coin = dm().ReadCoinData();
    ArriveAs(kBoy, kSeller);
    const int32_t price = PaySeller();
    h.Run(0.1);
    h.Restart();
    h.Run(0.5);
    ASSERT_NE(h.world().activeSceneIndex(), 1);
    fs::remove(StockPath());
    h.Boot();
    h.Run(0.1);
    EXPECT_TRUE(fs::exists(StockPath()));
    h.Kill();
    h.Boot();
    ExpectBooks(1, coin, price);
}

TEST_F(SavesGone, AStockFileSetAsideAsDamagedAtStartIsNotTakenForOneRemoved) {
    fs::create_directories(Dir() + "/game_SaveData");
    std::ofstream(StockPath(), std::ios::binary | std::ios::trunc) << "not a stock file";
    h.Restart();
    h.Boot();
    h.Run(0.2);
    EXPECT_TRUE(fs::exists(StockPath() + ".unreadable"));
    // As on a first start: no stock file until the first save.
    EXPECT_FALSE(fs::exists(StockPath()));
}

TEST_F(SavesGone, AFolderThatCannotBeMadeAgainShowsTheNoticeUntilItCan) {
    h.ExpectErrorLine("progress not saved, will retry");
    const int32_t coin = dm().ReadCoinData();
    ArriveAs(kBoy, kSeller);
    const int32_t first = PaySeller();
    NextSeller();

    // A file where the folder was: nothing can be saved there.
    fs::remove_all(Dir());
    std::ofstream(Dir()) << "not a folder";
    h.Run(0.1);
    EXPECT_TRUE(NoticeShown());
    const int32_t second = PaySeller();
    h.Run(0.1);
    EXPECT_TRUE(NoticeShown());

    fs::remove(Dir());
    h.Run(0.1);
    EXPECT_FALSE(NoticeShown());
    h.Kill();
    h.Boot();
    ExpectBooks(2, coin, first + second);
}

}  // namespace
