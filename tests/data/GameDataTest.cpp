#include "data/GameData.h"

#include <gtest/gtest.h>

namespace {

GameData Sample() {
    GameData g;
    g.smallObjects = {3, 48};
    g.smallType = {1, 7};
    g.smallPrice = {2689, -5};
    g.smallIncome = {1500, 0};
    g.isSmallRepair = {true, false};
    g.isSmall = {false, true};
    g.bigObjects = {0};
    g.bigType = {0};
    g.bigPrice = {2147483647};
    g.bigIncome = {-2147483647 - 1};
    g.isBigRepair = {false};
    g.isBig = {false};
    g.testArray = {5, 0, 48};
    return g;
}

TEST(GameData, JsonIsCompactInDeclarationOrder) {
    EXPECT_EQ(Sample().ToJson(),
              "{\"smallObjects\":[3,48],\"smallType\":[1,7],\"smallPrice\":[2689,-5],\"smallIncome\":[1500,0],"
              "\"isSmallRepair\":[true,false],\"isSmall\":[false,true],\"bigObjects\":[0],\"bigType\":[0],"
              "\"bigPrice\":[2147483647],\"bigIncome\":[-2147483648],\"isBigRepair\":[false],\"isBig\":[false],"
              "\"testArray\":[5,0,48]}");
}

TEST(GameData, MergeRoundTripsAndKeepsAbsentMembers) {
    GameData loaded;
    std::string err;
    ASSERT_TRUE(loaded.MergeJson(Sample().ToJson(), &err)) << err;
    EXPECT_EQ(loaded, Sample());

    // Only the deck is missing: it stays as it was; the rest is replaced.
    GameData g = Sample();
    ASSERT_TRUE(g.MergeJson("{\"smallObjects\":[],\"smallType\":[],\"smallPrice\":[],\"smallIncome\":[],"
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

TEST(GameData, BadTextLeavesTheRecordUnchanged) {
    const char* cases[] = {
        "",
        "{\"testArray\":[1,2]",
        "[1,2,3]",
        "\"text\"",
        "{\"testArray\":null}",
        "{\"testArray\":{\"0\":1}}",
        "{\"testArray\":[1,\"2\"]}",
        "{\"testArray\":[1.5]}",
        "{\"testArray\":[true]}",
        "{\"isBig\":[1]}",
        "{\"isSmallRepair\":[true,null]}",
        "{\"smallPrice\":[2147483648,0]}",
        "{\"smallIncome\":[-2147483649,0]}",
        "{\"bigPrice\":[18446744073709551615]}",
        "{\"smallObjects\":[49,0]}",
        "{\"bigObjects\":[-1]}",
        "{\"smallType\":[8,0]}",
        "{\"testArray\":[49]}",
        // Parallel lists must stay parallel.
        "{\"smallObjects\":[1,2,3]}",
        "{\"isBig\":[]}",
        "{\"bigObjects\":[1,1],\"bigType\":[1,1],\"bigPrice\":[1,1],\"bigIncome\":[1,1],\"isBigRepair\":[true,true]}",
        "{\"testArray\":[] \"isBig\":[]}",
        "{\"smallObjects\":[1,2]} trailing",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        GameData g = Sample();
        std::string err;
        EXPECT_FALSE(g.MergeJson(text, &err));
        EXPECT_NE(err, "");
        EXPECT_EQ(g, Sample());
    }
}

TEST(GameData, MismatchNamesTheFamilyAndLengths) {
    GameData g;
    std::string err;
    ASSERT_FALSE(g.MergeJson("{\"bigObjects\":[1],\"bigType\":[1],\"bigPrice\":[1],\"bigIncome\":[1],"
                             "\"isBigRepair\":[true]}",
                             &err));
    EXPECT_NE(err.find("big"), std::string::npos) << err;
    EXPECT_NE(err.find("isBig 0"), std::string::npos) << err;
}

}  // namespace
