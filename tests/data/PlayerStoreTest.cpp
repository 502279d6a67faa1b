// First-run rules of the player's store, seen through the running game.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "support/Harness.h"

namespace {

class PlayerStore : public ::testing::Test {
protected:
    void SetUp() override { h.Boot(); }
    DataManager& dm() { return *DataManager::Instance; }
    Harness h;
};

TEST_F(PlayerStore, FirstDrawerReadWritesAllTenStartingCounts) {
    // The home screen's balance read has run; nothing has read the drawer yet except the counter display,
    // so start from a store without drawer keys.
    for (const auto& k : DataManager::DrawerKeys()) Prefs::DeleteKey(k);
    // One key is asked for, yet the read has to write all ten.
    EXPECT_EQ(dm().ReadMoneyNumData("25"), 4);
    const int32_t expected[10] = {0, 0, 3, 2, 5, 2, 4, 10, 20, 100};
    int64_t total = 0;
    // Worth of each piece in cents, in the order of DrawerKeys.
    const int32_t value[10] = {10000, 5000, 1000, 500, 100, 50, 25, 10, 5, 1};
    for (int i = 0; i < 10; ++i) {
        const std::string& key = DataManager::DrawerKeys()[static_cast<size_t>(i)];
        ASSERT_TRUE(Prefs::HasKey(key)) << key;
        EXPECT_EQ(Prefs::GetInt(key), expected[i]) << key;
        total += int64_t{Prefs::GetInt(key)} * value[i];
    }
    // 3000 + 1000 + 500 and five times 100 make 5000, the same as the balance ReadCoinData
    // creates, so drawer and balance start out equal.
    EXPECT_EQ(total, 5000);
}

TEST_F(PlayerStore, DrawerReadOverwritesNothingElse) {
    Prefs::DeleteKey("1");
    // 123 differs from the 5000 that a first read of Coin would write, so a reset would show.
    Prefs::SetInt("Coin", 123);
    dm().ReadMoneyNumData("1");
    EXPECT_EQ(Prefs::GetInt("Coin"), 123);
}

TEST_F(PlayerStore, CreatedOnReadVersusPlainReads) {
    Prefs::DeleteKey("Coin");
    Prefs::DeleteKey("Percentage");
    EXPECT_EQ(dm().ReadCoinData(), 5000);
    EXPECT_TRUE(Prefs::HasKey("Coin"));
    EXPECT_EQ(dm().ReadPercentageData(), 20);
    EXPECT_TRUE(Prefs::HasKey("Percentage"));
    // These reads must not create their key: DealTest::Paying, for one, takes the mere presence of
    // Dib or Total as a payment under way.
    const std::pair<const char*, int32_t (DataManager::*)()> plain[] = {
        {"Total", &DataManager::ReadTotalData},     {"Dib", &DataManager::ReadDibData},
        {"Income", &DataManager::ReadIncomeData},   {"Earn", &DataManager::ReadEarnData},
        {"Deficit", &DataManager::ReadDeficitData}, {"Level", &DataManager::ReadLevelData}};
    for (auto [key, read] : plain) {
        Prefs::DeleteKey(key);
        EXPECT_EQ((dm().*read)(), 0) << key;
        EXPECT_FALSE(Prefs::HasKey(key)) << key << " must stay absent";
    }
}

// The starting values depend on the key being absent, not on what it holds, so a player who has
// spent everything stays at 0.
TEST_F(PlayerStore, StoredZeroIsNotReplaced) {
    Prefs::SetInt("Coin", 0);
    EXPECT_EQ(dm().ReadCoinData(), 0);
    Prefs::SetInt("Percentage", 0);
    EXPECT_EQ(dm().ReadPercentageData(), 0);
}

TEST_F(PlayerStore, VoiceIsNeverWrittenAndReadsAsOn) {
    EXPECT_FALSE(Prefs::HasKey("Voice"));
    EXPECT_EQ(Prefs::GetInt("Voice", 1), 1);
}

TEST(PlayerStoreRestart, EveryValueSurvivesARestart) {
    Harness h;
    h.Boot();
    Prefs::SetInt("Level", 42);
    Prefs::SetString("signData", "2026-12-23T08:00:00");
    Prefs::SetInt("Coin", 777);
    h.Frame();  // committed at the end of the frame
    h.Restart();
    h.Boot();
    EXPECT_EQ(Prefs::GetInt("Level"), 42);
    EXPECT_EQ(Prefs::GetString("signData"), "2026-12-23T08:00:00");
    EXPECT_EQ(Prefs::GetInt("Coin"), 777);
    // Not set by this test: 5 is the starting count of this compartment.
    EXPECT_EQ(Prefs::GetInt("100"), 5);
}

TEST(PlayerStoreRestart, TheSavedStockComesBackAsItWas) {
    Harness h;
    h.Boot();
    GameData& g = Save::Instance->gameData;
    g.smallObjects = {3, 40};
    g.smallType = {0, 6};
    g.smallPrice = {230, 350};
    g.smallIncome = {102, 0};
    g.isSmallRepair = {false, true};
    g.isSmall = {true, false};
    g.bigObjects = {19};
    g.bigType = {3};
    g.bigPrice = {2340};
    g.bigIncome = {1548};
    g.isBigRepair = {false};
    g.isBig = {false};
    // Makes the deck differ from the one the boot left; it must not be empty at this point.
    g.testArray.pop_back();
    // A copy, because g refers into the Save instance from before the restart.
    GameData saved = g;
    // No frame is run between this call and the restart, so what SaveData stored has to last
    // without one.
    Save::Instance->SaveData();
    h.Restart();
    h.Boot();
    EXPECT_EQ(Save::Instance->gameData, saved);
}

}  // namespace
