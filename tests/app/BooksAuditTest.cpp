// The books are audited at the end of every frame: what goes wrong within a frame is an error line
// with the last postings (which fails a harness test), what a test writes between frames is taken
// as found.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "data/Denominations.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "encounter/MainBtn.h"
#include "platform/World.h"
#include "support/Harness.h"

namespace {

// Runs `change` inside the next frame, as the game's own code would.
void DuringNextFrame(Harness& h, std::function<void()> change) {
    h.world().Invoke(MainBtn::Instance->weak_from_this(), 0.0, std::move(change));
    h.Frame();
}

TEST(BooksAudit, AMoveWithinAFrameThatPartsTheDrawerFromTheBalanceFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            Harness h;
            h.Boot();
            DuringNextFrame(h, [] { Prefs::SetInt("1", Prefs::GetInt("1") - 1); });
            h.Frame();
        },
        "the books: the drawer and \"Coin\" 5000 moved apart by -1 cents\nlast postings:");
}

TEST(BooksAudit, EachBrokenRuleIsToldOnceWithItsFigures) {
    Harness h;
    h.ExpectErrorLine("the books");
    h.Boot();
    // Balance and drawer raised together: nothing to tell.
    DuringNextFrame(h, [] {
        Prefs::SetInt("Coin", Prefs::GetInt("Coin") + 100);
        Prefs::SetInt("100", Prefs::GetInt("100") + 1);
    });
    EXPECT_TRUE(h.errorLines().empty());
    DuringNextFrame(h, [] { Prefs::SetInt("Deficit", -3); });
    DuringNextFrame(h, [] { Save::Instance->gameData.smallPrice.push_back(5); });
    DuringNextFrame(h, [] {
        GameData& g = Save::Instance->gameData;
        g.smallPrice.pop_back();
        for (auto* l : {&g.smallObjects, &g.smallType, &g.smallPrice, &g.smallIncome})
            l->push_back(l == &g.smallType ? 9 : 1);
        g.isSmallRepair.push_back(false);
        g.isSmall.push_back(false);
    });
    h.Run(0.5);
    ASSERT_EQ(h.errorLines().size(), 3u);
    EXPECT_NE(h.errorLines()[0].find("\"Deficit\" is -3"), std::string::npos) << h.errorLines()[0];
    EXPECT_NE(h.errorLines()[1].find("the small stock lists disagree"), std::string::npos) << h.errorLines()[1];
    EXPECT_NE(h.errorLines()[2].find("small stock entry 0 is item 1, type 9"), std::string::npos) << h.errorLines()[2];
}

TEST(BooksAudit, WhatATestWritesBetweenFramesIsTakenAsFound) {
    Harness h;
    h.Boot();
    Prefs::SetInt("Coin", 2000000);
    Prefs::SetInt("5", -2);
    h.Run(1.0);
    EXPECT_TRUE(h.errorLines().empty());
    // From there on the books are held to what they were.
    h.ExpectErrorLine("the books");
    DuringNextFrame(h, [] { Prefs::SetInt("Coin", Prefs::GetInt("Coin") - 1); });
    ASSERT_EQ(h.errorLines().size(), 1u);
    EXPECT_NE(h.errorLines()[0].find("moved apart by 1 cents"), std::string::npos) << h.errorLines()[0];
}

}  // namespace
