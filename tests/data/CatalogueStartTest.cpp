// The catalogue holder at scene start: price set, names by language, the item deck.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/CatalogueTables.h"
#include "data/DataManager.h"
#include "data/Localization.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "support/Harness.h"

namespace {

// Boots once with "Level" preset before the game scene starts.
void BootWithLevel(Harness& h, int32_t level) {
    Prefs::SetInt("Level", level);
    h.Boot();
}

// The edge lies between 1000 and 1001: a level of 1000 still gets the ordinary prices, as does a
// missing key, and 1001 gets the big ones.
TEST(CatalogueStart, PriceSetFollowsTheGuestCount) {
    struct Case {
        int32_t level;  // -1: absent
        bool big;
    } cases[] = {{-1, false}, {1000, false}, {1001, true}};
    for (auto c : cases) {
        // Built anew for each case, since the price set is settled during boot; the instance has
        // to be fetched again after it.
        Harness h;
        if (c.level >= 0)
            BootWithLevel(h, c.level);
        else
            h.Boot();
        DataManager& dm = *DataManager::Instance;
        // Comparing with c.big checks both directions: for level 1000 the active list must differ
        // from the big one, not merely hold plausible prices.
        EXPECT_EQ(dm.giveMoney == dm.bigGiveMoney, c.big) << c.level;
        EXPECT_EQ(dm.valuation == dm.bigValuation, c.big) << c.level;
        EXPECT_EQ(dm.collectMoney == dm.bigCollectMoney, c.big) << c.level;
        EXPECT_EQ(dm.vipGiveMoney == dm.bigVipGiveMoney, c.big) << c.level;
        EXPECT_EQ(dm.giveMoney[4], c.big ? 12895 : 2689);
        // The big valuation is there whatever the active set.
        EXPECT_EQ(dm.bigValuation[0], 1600);
        EXPECT_EQ(dm.money, (std::vector<int32_t>{5000, 5000, 5000, 10000, 10000, 10000}));
        EXPECT_EQ(dm.color[0], "00AFD3");
    }
}

TEST(CatalogueStart, ChangeIsAlwaysPositiveAndBounded) {
    Harness h;
    h.Boot();
    DataManager& dm = *DataManager::Instance;
    for (int i = 0; i < 49; ++i) {
        // The change a buyer is due is what is collected minus the price, so a gap of 0 would
        // leave nothing to hand back.
        int32_t d = dm.collectMoney[static_cast<size_t>(i)] - dm.giveMoney[static_cast<size_t>(i)];
        EXPECT_GE(d, 1) << i;
        EXPECT_LE(d, 50) << i;
        int32_t big = dm.bigCollectMoney[static_cast<size_t>(i)] - dm.bigGiveMoney[static_cast<size_t>(i)];
        EXPECT_GE(big, 1) << i;
        EXPECT_LE(big, 1000) << i;
    }
}

TEST(CatalogueStart, NamesFollowTheLanguageAndOtherValuesKeepThem) {
    Harness::Setup s;
    s.language = "Arabic";
    Harness h(s);
    h.Boot();
    DataManager& dm = *DataManager::Instance;
    EXPECT_EQ(dm.itemName[0], "كتاب أزرق");
    EXPECT_EQ(dm.type[2], "أشجار الطائرة");
    Localization::Instance->languageIsChinese = Language::CN;
    // Setting the language does not by itself refresh the name lists read below; this call does.
    dm.LanguageCutover();
    EXPECT_EQ(dm.itemName[48], "收音机");
    EXPECT_EQ(dm.fineness, "差");
    EXPECT_EQ(dm.condition, "一般");
    // 5 matches no known language, so the cutover must leave the Chinese names from the previous
    // step in place.
    Localization::Instance->languageIsChinese = static_cast<Language>(5);
    dm.LanguageCutover();
    EXPECT_EQ(dm.itemName[48], "收音机");
    EXPECT_EQ(dm.type[0], "书籍");
}

TEST(CatalogueStart, EmptyDeckIsRefilledWithAPermutation) {
    Harness h;
    h.Boot();
    // A copy, so sorting it leaves the saved deck in its drawn order.
    auto deck = Save::Instance->gameData.testArray;
    ASSERT_EQ(deck.size(), 49u);
    std::sort(deck.begin(), deck.end());
    // With 49 sorted entries, value i at index i rules out gaps and repeats: a second 0 would sit
    // at index 1 and fail.
    for (int i = 0; i < 49; ++i) EXPECT_EQ(deck[static_cast<size_t>(i)], i);
    // No file until the first save.
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() + "/game_SaveData/Quillmart.text"));
}

TEST(CatalogueStart, RandomSequenceIsDistinctAndAppendsInOrder) {
    Harness h;
    h.Boot();
    DataManager& dm = *DataManager::Instance;
    // A reference, unlike a copy, so the sizes checked below include what each later draw appends.
    auto& deck = Save::Instance->gameData.testArray;
    // Boot has already filled the deck; without clearing it, the deck would hold more than the
    // drawn sequence.
    deck.clear();
    auto seq = dm.GetRandomSequence(49, 49);
    // Has to come before the sort, which destroys the draw order being compared.
    EXPECT_EQ(seq, deck);
    std::sort(seq.begin(), seq.end());
    EXPECT_TRUE(std::adjacent_find(seq.begin(), seq.end()) == seq.end());
    // Draws 3 values below 10 and appends them to the 49 already there, giving 52; values need to
    // be distinct only within one draw.
    auto part = dm.GetRandomSequence(10, 3);
    EXPECT_EQ(part.size(), 3u);
    EXPECT_EQ(deck.size(), 52u);
    for (int v : part) EXPECT_LT(v, 10);
    dm.TestArray();  // not empty: unchanged
    EXPECT_EQ(deck.size(), 52u);
}

}  // namespace
