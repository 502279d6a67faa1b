#include "data/GameData.h"

#include <gtest/gtest.h>

#include "data/CatalogueTables.h"

namespace {

GameData Sample() {
    GameData g;
    g.smallObjects = {3, 48};
    g.smallType = {1, 7};
    g.smallPrice = {2689, 0};
    g.smallIncome = {1500, 0};
    g.isSmallRepair = {true, false};
    g.isSmall = {false, true};
    g.bigObjects = {0};
    g.bigType = {0};
    g.bigPrice = {2147483647};
    g.bigIncome = {0};
    g.isBigRepair = {false};
    g.isBig = {false};
    g.testArray = {5, 0, 48};
    return g;
}

TEST(GameData, JsonIsCompactInDeclarationOrder) {
    EXPECT_EQ(Sample().ToJson(),
              "{\"smallObjects\":[3,48],\"smallType\":[1,7],\"smallPrice\":[2689,0],\"smallIncome\":[1500,0],"
              "\"isSmallRepair\":[true,false],\"isSmall\":[false,true],\"bigObjects\":[0],\"bigType\":[0],"
              "\"bigPrice\":[2147483647],\"bigIncome\":[0],\"isBigRepair\":[false],\"isBig\":[false],"
              "\"testArray\":[5,0,48]}");
}

// The game's own compact text is read by a short path; any text must merge exactly as the same text
// with spaces does, which only the full parser reads.
TEST(GameData, CompactTextMergesAsTheSameTextWithSpaces) {
    auto spaced = [](std::string t) {
        for (size_t at = t.find(':'); at != std::string::npos; at = t.find(':', at + 2)) t.insert(at + 1, " ");
        return t;
    };
    GameData extremes = Sample();
    extremes.smallPrice = {0, 2147483647};
    extremes.testArray.clear();
    for (const std::string& text : {
             Sample().ToJson(),
             extremes.ToJson(),
             std::string("{\"bigObjects\":[19,30],\"smallObjects\":[3,4,5]}"),  // lists derived
             std::string("{\"testArray\":[-0,48]}"),
             std::string("{\"testArray\":[49]}"),                    // out of range: the deck is kept
             std::string("{\"smallType\":[1,2],\"isBig\":[true]}"),  // lengths differ
             std::string("{\"isBig\":[1],\"bigObjects\":[true]}"),   // wrong kinds
             std::string("{\"testArray\":[1],\"testArray\":[2]}"),
             std::string("{\"testArray\":[2147483648]}"),
             std::string("{\"testArray\":[1.0,2e0]}"),
             std::string("{\"smallPrice\":[-1],\"smallObjects\":[1]}"),
             std::string("{\"other\":[1],\"testArray\":[7]}"),
             std::string("{\"test\\u0041rray\":[7]}"),
         }) {
        SCOPED_TRACE(text);
        GameData a = Sample(), b = Sample();
        GameData::MergeReport ra, rb;
        std::string ea, eb;
        EXPECT_EQ(a.MergeJson(text, &ea, &ra), b.MergeJson(spaced(text), &eb, &rb));
        EXPECT_EQ(a, b);
        EXPECT_EQ(ra.rejected, rb.rejected);
        EXPECT_EQ(ra.filled, rb.filled);
        EXPECT_EQ(ea, eb);
    }
}

TEST(GameData, MergeRoundTripsAndKeepsAbsentMembers) {
    GameData loaded;
    std::string err;
    ASSERT_TRUE(loaded.MergeJson(Sample().ToJson(), &err)) << err;
    EXPECT_EQ(loaded, Sample());

    // Only the deck is missing: it stays as it was; the rest is replaced.
    GameData g = Sample();
    // The six small lists agree at length zero, so an empty family is valid and replaces the old
    // one. The unknown member is skipped together with its nested object.
    ASSERT_TRUE(
        g.MergeJson("{\"smallObjects\":[],\"smallType\":[],\"smallPrice\":[],\"smallIncome\":[],"
                    "\"isSmallRepair\":[],\"isSmall\":[],\"newerMember\":{\"x\":1}}",
                    &err))
        << err;
    EXPECT_TRUE(g.smallObjects.empty());
    EXPECT_TRUE(g.isSmall.empty());
    EXPECT_EQ(g.bigPrice, Sample().bigPrice);
    EXPECT_EQ(g.testArray, Sample().testArray);

    GameData same = Sample();
    ASSERT_TRUE(same.MergeJson("{}", &err)) << err;
    EXPECT_EQ(same, Sample());
}

TEST(GameData, TextThatIsNoObjectLeavesTheRecordUnchanged) {
    // The last two texts start with a well-formed member, so they would expose a merge that stored
    // members before the whole text had parsed.
    for (const char* text : {"", "{\"testArray\":[1,2]", "[1,2,3]", "\"text\"", "{\"testArray\":[] \"isBig\":[]}",
                             "{\"smallObjects\":[1,2]} trailing"}) {
        SCOPED_TRACE(text);
        GameData g = Sample();
        std::string err;
        EXPECT_FALSE(g.MergeJson(text, &err));
        EXPECT_NE(err, "");
        EXPECT_EQ(g, Sample());
    }
}

// A bad member, or lists that disagree in length, keep only their own family (or the deck) as it
// was; the rest of the text is taken over.
TEST(GameData, ABadPartKeepsOnlyItsFamilyOrTheDeck) {
    struct Case {
        const char* member;  // the bad part, merged together with a good deck or big family
        const char* rejected;
    };
    const Case cases[] = {
        {"\"testArray\":null", "deck"},
        {"\"testArray\":{\"0\":1}", "deck"},
        {"\"testArray\":[1,\"2\"]", "deck"},
        {"\"testArray\":[1.5]", "deck"},
        {"\"testArray\":[true]", "deck"},
        {"\"testArray\":[49]", "deck"},
        {"\"isBig\":[1]", "big"},
        {"\"isSmallRepair\":[true,null]", "small"},
        {"\"smallPrice\":[2147483648,0]", "small"},
        {"\"smallIncome\":[-2147483649,0]", "small"},
        {"\"smallPrice\":[-5,0]", "small"},  // no item is worth less than nothing
        {"\"bigIncome\":[-1]", "big"},       // nor was bought for less
        {"\"bigPrice\":[18446744073709551615]", "big"},
        {"\"smallObjects\":[49,0]", "small"},
        {"\"bigObjects\":[-1]", "big"},
        {"\"smallType\":[8,0]", "small"},
        {"\"isBig\":[]", "big"},                                // no object list: the kept ones disagree
        {"\"smallObjects\":[1],\"smallType\":[1,2]", "small"},  // present lists disagree
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const bool deckBad = std::string(c.rejected) == "deck";
        const std::string good = deckBad ? "\"bigObjects\":[],\"bigType\":[],\"bigPrice\":[],\"bigIncome\":[],"
                                           "\"isBigRepair\":[],\"isBig\":[]"
                                         : "\"testArray\":[7]";
        GameData g = Sample();
        GameData::MergeReport report;
        std::string err;
        ASSERT_TRUE(g.MergeJson("{" + std::string(c.member) + "," + good + "}", &err, &report)) << err;
        ASSERT_EQ(report.rejected.size(), 1u);
        EXPECT_NE(report.rejected[0].find(c.rejected), std::string::npos) << report.rejected[0];
        GameData expected = Sample();
        if (deckBad)
            expected.bigObjects.clear(), expected.bigType.clear(), expected.bigPrice.clear(),
                expected.bigIncome.clear(), expected.isBigRepair.clear(), expected.isBig.clear();
        else
            expected.testArray = {7};
        EXPECT_EQ(g, expected);
    }
}

TEST(GameData, AnAbsentListOfAFamilyIsDerivedAndTheItemsKept) {
    GameData g;  // the built-in record: nothing to keep
    GameData::MergeReport report;
    std::string err;
    // 0 is a book, 44 something big; isBig is missing, and so is all of the small family but its objects.
    ASSERT_TRUE(
        g.MergeJson("{\"smallObjects\":[0,3],\"bigObjects\":[44],\"bigType\":[7],\"bigPrice\":[900],"
                    "\"bigIncome\":[400],\"isBigRepair\":[true],\"testArray\":[1]}",
                    &err, &report))
        << err;
    EXPECT_TRUE(report.rejected.empty());
    EXPECT_EQ(g.smallObjects, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(g.smallType, (std::vector<int32_t>{Catalogue::TypeOfItem(0), Catalogue::TypeOfItem(3)}));
    EXPECT_EQ(g.smallPrice, (std::vector<int32_t>{Catalogue::kValuation[0], Catalogue::kValuation[3]}));
    EXPECT_EQ(g.smallIncome, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(g.isSmallRepair, (std::vector<bool>{false, false}));
    EXPECT_EQ(g.isSmall, (std::vector<bool>{false, false}));
    EXPECT_EQ(g.bigPrice, std::vector<int32_t>{900});
    EXPECT_EQ(g.isBigRepair, std::vector<bool>{true});
    EXPECT_EQ(g.isBig, std::vector<bool>{false});
    EXPECT_EQ(report.filled, (std::vector<std::string>{"smallType", "smallPrice", "smallIncome", "isSmallRepair",
                                                       "isSmall", "isBig"}));

    // The later game's valuation; a kept list that still matches stays as it was.
    GameData later = Sample();
    // The kept type, income and flag lists have two entries for the two new objects, so they stay;
    // only the prices come from the text.
    ASSERT_TRUE(later.MergeJson("{\"smallObjects\":[5,6],\"smallPrice\":[1,2]}", &err, nullptr, true)) << err;
    EXPECT_EQ(later.smallPrice, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(later.isSmall, Sample().isSmall);
    // One object now meets a kept price list of two entries, which no longer fits and is derived
    // again, from kBigValuation because the last argument is true.
    ASSERT_TRUE(later.MergeJson("{\"smallObjects\":[5]}", &err, nullptr, true)) << err;
    EXPECT_EQ(later.smallPrice, std::vector<int32_t>{Catalogue::kBigValuation[5]});
}

}  // namespace
