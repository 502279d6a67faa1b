// Saving through a storage that fails: every write of the store and of the stock file goes through
// the fault seam, which here answers like a full, read-only or broken disk.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "cash/Money.h"
#include "data/Denominations.h"
#include "encounter/CounterFixture.h"
#include "platform/Engine.h"
#include "platform/FileFaults.h"
#include "platform/Registry.h"
#include "platform/SqliteStore.h"
#include "platform/World.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Fails writes, flushes and opens for writing under one folder while `code` is set.
class FailingStorage {
public:
    // The installed function keeps a pointer to this object and reads code at each file operation,
    // so a test can switch the fault on and off at will. The object has to stay in place until its
    // destructor takes the function out.
    explicit FailingStorage(std::string dir) : dir_(std::move(dir)) {
        qm::FileFaults::Install([this](qm::FileOp op, const std::string& path) {
            // Returning 0 lets the operation through. The prefix test keeps files outside the
            // folder working while the fault is on.
            if (code == 0 || path.compare(0, dir_.size(), dir_) != 0) return 0;
            return op == qm::FileOp::Write || op == qm::FileOp::Sync || op == qm::FileOp::Open ? code : 0;
        });
    }
    ~FailingStorage() { qm::FileFaults::Install({}); }
    // An errno value such as ENOSPC, or 0 for a working disk.
    int code = 0;

private:
    std::string dir_;
};

class SaveFaults : public CounterTest {
protected:
    // The disk fails on purpose: the game says so in its log.
    void SetUp() override {
        CounterTest::SetUp();
        h.ExpectErrorLine("progress not saved, will retry");
    }
    // A missing field, an empty list and an inactive object all count as not shown.
    bool NoticeShown() {
        const qm::Registry::Field* f = qm::Engine::Get().world->registry().FindField("SaveNotice.notice");
        if (!f) return false;
        auto objs = f->objects();
        return !objs.empty() && objs[0] && objs[0]->activeInHierarchy();
    }
    std::string NoticeText() {
        const qm::Registry::Field* f = qm::Engine::Get().world->registry().FindField("SaveNotice.text");
        return f ? f->value().get<std::string>() : "<none>";
    }
    // Accepts the seller's price and hands it out, largest pieces first, until the deal is booked.
    void BuySellersItem() {
        h.Do("press-label deal");
        // Waits for the drawer as well as the debt, so that the first tap does not come before the
        // drawer is open.
        ASSERT_TRUE(h.RunUntil(
            {"the price owed at an open drawer", [&] { return dm().ReadDibData() > 0 && mm().box->enabled; }}, 3.0));
        // The guard bounds the loop if no piece in the drawer fits the rest; the wait for "nothing
        // owed" then fails instead of the test hanging.
        for (int guard = 0; guard < 300 && dm().ReadDibData() > 0; ++guard) {
            const int32_t owed = dm().ReadDibData();
            for (size_t i = 0; i < Denominations::kKeys.size(); ++i)
                if (Denominations::kCents[i] <= owed && dm().ReadMoneyNumData(Denominations::kKeys[i]) > 0) {
                    h.Do("tap drawer:" + Denominations::kKeys[i]);
                    // Back to the largest piece with the new amount owed, so a piece that still
                    // fits is used again before smaller ones.
                    break;
                }
        }
        ASSERT_TRUE(h.RunUntil({"nothing owed", [] { return !Prefs::HasKey("Dib"); }}, 3.0));
    }
    size_t StockCount() { return stock().smallObjects.size() + stock().bigObjects.size(); }
};

TEST_F(SaveFaults, AFullDiskDuringAPurchaseShowsTheNoticeAndLosesNothingOnceFreed) {
    FailingStorage disk(h.dataDir());
    const int32_t coin = dm().ReadCoinData();
    ArriveAs(kBoy, GuestKind::SellerOrThief);
    // Kept now because the next seller's price will take its place in Money.
    const int32_t first = Money::Instance->finallyMoney;
    disk.code = ENOSPC;
    BuySellersItem();
    h.Run(0.1);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(NoticeText(), "Progress can't be saved right now: device storage is full");
    // The item is in the running game's stock although nothing could be written: a failed save
    // does not undo the purchase.
    EXPECT_EQ(StockCount(), 1u);

    disk.code = 0;  // space again before the next guest
    h.Run(0.1);
    EXPECT_FALSE(NoticeShown());
    ASSERT_TRUE(h.RunUntil(GameStates::PurchaseCardUp(), 6));
    h.Do("press-label wh_back");
    NextGuestIs(GuestKind::SellerOrThief);
    ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 6));
    const int32_t second = Money::Instance->finallyMoney;
    // The balance must cover both prices, or the second purchase could not be paid out.
    ASSERT_LE(first + second, coin);
    BuySellersItem();
    h.Run(0.1);

    // From here the numbers come from disk. With 1000 at the start and prices of 300 and 200, the
    // balance must read 500 and the day's spending 500.
    h.Restart();
    h.Boot();
    EXPECT_EQ(StockCount(), 2u);
    EXPECT_EQ(dm().ReadCoinData(), coin - first - second);
    EXPECT_EQ(dm().ReadDeficitData(), first + second);
}

TEST_F(SaveFaults, TheNoticeNamesTheCauseInTheGamesLanguageUntilASaveSucceeds) {
    struct Case {
        int code;
        int language;
        const char* text;
    };
    const Case cases[] = {
        {ENOSPC, 1, "Progress can't be saved right now: device storage is full"},
        {EROFS, 1, "Progress can't be saved right now: device storage is read-only"},
        {EIO, 1, "Progress can't be saved right now: device storage reports an error"},
        {ENOSPC, 0, "暂时无法保存进度：存储空间已满"},
        {EIO, 2, "تعذّر حفظ التقدم الآن: خطأ في وحدة التخزين"},
    };
    FailingStorage disk(h.dataDir());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetLanguage(c.language);
        disk.code = c.code;
        // A new number for each case, so there is always a change to save and the notice has a
        // reason to appear.
        Prefs::SetInt("Level", ++n);
        h.Run(0.05);
        ASSERT_TRUE(NoticeShown());
        EXPECT_EQ(NoticeText(), c.text);
        // Retried every frame with the newest values.
        Prefs::SetInt("Earn", n);
        h.Run(0.05);
        disk.code = 0;
        h.Run(0.05);
        EXPECT_FALSE(NoticeShown());
    }
    h.Restart();
    h.Boot();
    // Five cases leave n at 5. Both values must be the last ones, including Earn, which was set
    // while saving was already failing.
    EXPECT_EQ(Prefs::GetInt("Level"), n);
    EXPECT_EQ(Prefs::GetInt("Earn"), n);
}

TEST_F(SaveFaults, AStockFileThatFailsAfterTheCommitIsFinishedAtTheNextStart) {
    // The store takes the commit but the stock file cannot be replaced, and the game stops there.
    const std::string file = h.dataDir() + "/game_SaveData/Quillmart.text";
    GameData changed = stock();
    // A recognisable value to look for after the restart.
    changed.testArray = {1, 2, 3};
    {
        // Only opening the temporary file fails. The store's own writes go through, so the commit
        // succeeds and just the stock file is left behind.
        qm::FileFaults::Install([&](qm::FileOp op, const std::string& path) {
            return op == qm::FileOp::Open && path == file + ".tmp" ? ENOSPC : 0;
        });
        stock() = changed;
        Save::Instance->SaveData();
        h.Run(0.05);
        EXPECT_TRUE(NoticeShown());
        EXPECT_FALSE(fs::exists(file));
        qm::FileFaults::Install({});
    }
    h.Restart();  // no frame ran with the fault gone: the file is written on opening the store
    EXPECT_TRUE(fs::exists(file));
    h.Boot();
    // The stock file was never written before the restart, so these values can only have come
    // through what the store had committed.
    EXPECT_EQ(stock().testArray, changed.testArray);
}

TEST_F(SaveFaults, KillRightAfterTheStockFileIsReplacedKeepsTheItemWithItsPayment) {
    const std::string dir = h.dataDir();
    // Read before the fork. The child buys in its own copy of memory, so the parent learns of the
    // purchase only through the files.
    const int32_t coin = dm().ReadCoinData();
    h.Run(0.1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Dies the instant the stock file has been replaced during the purchase.
        qm::FileFaults::Install([](qm::FileOp op, const std::string& path) {
            // SIGKILL cannot be caught, so no destructor or later write gets to tidy up after the
            // replacement.
            if (op == qm::FileOp::Replaced && path.find("Quillmart.text") != std::string::npos) raise(SIGKILL);
            return 0;
        });
        ArriveAs(kBoy, GuestKind::SellerOrThief);
        BuySellersItem();
        h.Run(1.0);
        // _exit leaves without running the parent's test teardown a second time in the child.
        _exit(3);  // never replaced: the test fails below
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    h.Restart();
    h.Boot();
    const size_t items = StockCount();
    EXPECT_EQ(items, 1u);
    // Compares two yes-or-no answers: the balance is untouched exactly when no item was kept. An
    // item without its payment, or a payment without its item, fails.
    EXPECT_EQ(dm().ReadCoinData() == coin, items == 0) << "coin " << dm().ReadCoinData();
    EXPECT_EQ(dm().ReadDeficitData() > 0, items == 1);
}

TEST(SaveFaultsStore, EveryDamagedStoreIsSetAsideUnderItsOwnName) {
    const std::string dir = (fs::temp_directory_path() / ("quill-aside-" + std::to_string(getpid()))).string();
    fs::create_directories(dir);
    const std::string file = dir + "/prefs.sqlite3";
    // Each round writes damage over the store that the previous Open left in place, so three
    // damaged files need three separate names.
    for (int i = 0; i < 3; ++i) {
        std::ofstream(file, std::ios::binary) << "damaged store number " << i << std::string(600, 'x');
        std::string err;
        ASSERT_TRUE(qm::SqliteStore::Open(dir, &err)) << err;
    }
    auto read = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::string s((std::istreambuf_iterator<char>(in)), {});
        // 22 characters are just the length of "damaged store number 0", which cuts off the
        // padding.
        return s.substr(0, 22);
    };
    EXPECT_EQ(read(file + ".unreadable"), "damaged store number 0");
    EXPECT_EQ(read(file + ".unreadable.1"), "damaged store number 1");
    EXPECT_EQ(read(file + ".unreadable.2"), "damaged store number 2");
    fs::remove_all(dir);
}

}  // namespace
