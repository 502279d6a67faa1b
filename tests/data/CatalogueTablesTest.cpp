/*
 * Checks the fixed item tables for properties that a copying mistake would break: texts in the
 * right script, well-formed colours, prices in the right relation to each other, and item groups
 * in order. Sweeps over whole tables find malformed entries, and a few pinned values find entries
 * that are wrong but plausible. Each text passes through a strict UTF-8 decoder before its code
 * points are held against the script of its column. The lookups by language or item are also
 * called outside their ranges, where they must answer null, -1 or false.
 */
#include "data/CatalogueTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Catalogue;

namespace {

// Decodes UTF-8 strictly (no overlongs, no surrogates); false on any bad byte.
bool DecodeUtf8(const char* s, std::vector<char32_t>& out) {
    // Read as unsigned, because where char is signed a byte from 0x80 up would be negative and
    // pass the ASCII test below.
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        char32_t cp;
        int extra;
        // The high bits of the lead byte tell how many continuation bytes follow, and its low bits
        // start the code point. A continuation byte in this place matches no branch and fails.
        if (*p < 0x80) {
            cp = *p;
            extra = 0;
        } else if ((*p & 0xE0) == 0xC0) {
            cp = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            cp = *p & 0x0F;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            cp = *p & 0x07;
            extra = 3;
        } else
            return false;
        ++p;
        for (int i = 0; i < extra; ++i, ++p) {
            // A text cut off inside a character fails here as well: its terminating zero is no
            // continuation byte, so the loop does not run past the end.
            if ((*p & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: for D9 85 the lead leaves 0x19, which becomes
            // 0x640, and adding 5 gives U+0645, an Arabic letter.
            cp = (cp << 6) | (*p & 0x3F);
        }
        // The smallest code point that needs 0, 1, 2 or 3 extra bytes. Anything lower is overlong:
        // C0 80 decodes to 0, which is below 0x80, and is refused.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out.push_back(cp);
    }
    return true;
}

enum class Script { Han, Latin, Arabic };

// Every text is valid UTF-8, not empty, and written in the script of its
// column, which also catches columns swapped while copying.
void ExpectScript(const char* text, Script script, const std::string& where) {
    SCOPED_TRACE(where);
    // A failed ASSERT leaves only this helper, so the calling loop still goes on to the next text.
    ASSERT_NE(text, nullptr);
    std::vector<char32_t> cps;
    ASSERT_TRUE(DecodeUtf8(text, cps)) << "invalid UTF-8";
    ASSERT_FALSE(cps.empty());
    // Spaces, and digits in Latin text, are allowed but do not prove the script, so a text made of
    // them alone must fail.
    bool seen = false;
    for (char32_t c : cps) {
        switch (script) {
            case Script::Han:
                EXPECT_TRUE(c >= 0x4E00 && c <= 0x9FFF) << "U+" << std::hex << uint32_t(c);
                seen = true;
                break;
            case Script::Latin:
                EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "U+" << std::hex << uint32_t(c);
                seen = seen || (c >= 'A' && c <= 'z');
                break;
            case Script::Arabic:
                EXPECT_TRUE(c == ' ' || (c >= 0x0600 && c <= 0x06FF)) << "U+" << std::hex << uint32_t(c);
                seen = seen || c != ' ';
                break;
        }
    }
    EXPECT_TRUE(seen);
}

// An unknown name gives -1, for which IsBigItem answers false, so names used in the checks for
// false must match the table exactly.
int IndexOfEnglishName(const char* name) {
    for (int i = 0; i < kItemCount; ++i)
        if (std::strcmp(kNameEN[i], name) == 0) return i;
    return -1;
}

}  // namespace

TEST(CatalogueTables, TextsAreCompleteValidUtf8InTheirScript) {
    for (int i = 0; i < kItemCount; ++i) {
        const std::string at = "item " + std::to_string(i);
        ExpectScript(kNameCN[i], Script::Han, at + " CN");
        ExpectScript(kNameEN[i], Script::Latin, at + " EN");
        ExpectScript(kNameAR[i], Script::Arabic, at + " AR");
    }
    for (int t = 0; t < kTypeCount; ++t) {
        const std::string at = "type " + std::to_string(t);
        ExpectScript(kTypeCN[t], Script::Han, at + " CN");
        ExpectScript(kTypeEN[t], Script::Latin, at + " EN");
        ExpectScript(kTypeAR[t], Script::Arabic, at + " AR");
    }
    // Follows the language index of the tables: 0 is Chinese, 1 English, 2 Arabic.
    const Script byLanguage[] = {Script::Han, Script::Latin, Script::Arabic};
    for (int l = 0; l < kLanguageCount; ++l) {
        ExpectScript(kFineness[l], byLanguage[l], "fineness " + std::to_string(l));
        ExpectScript(kCondition[l], byLanguage[l], "condition " + std::to_string(l));
    }
}

TEST(CatalogueTables, ColoursAreSixUpperCaseHexDigits) {
    for (int i = 0; i < kItemCount; ++i) {
        SCOPED_TRACE(i);
        // Has to stop the test on null, since building a std::string from a null pointer is
        // undefined behaviour.
        ASSERT_NE(kColor[i], nullptr);
        const std::string c = kColor[i];
        ASSERT_EQ(c.size(), 6u);
        EXPECT_EQ(c.find_first_not_of("0123456789ABCDEF"), std::string::npos) << c;
    }
}

TEST(CatalogueTables, PriceInvariants) {
    for (int i = 0; i < kItemCount; ++i) {
        SCOPED_TRACE(i);
        // A buyer always hands over more than the price, so there is change to give.
        EXPECT_GE(kCollectMoney[i] - kGiveMoney[i], 1);
        // In cents: at most 50 cents of change in the normal set, and at most 10 dollars in the
        // big one.
        EXPECT_LE(kCollectMoney[i] - kGiveMoney[i], 50);
        EXPECT_GE(kBigCollectMoney[i] - kBigGiveMoney[i], 1);
        EXPECT_LE(kBigCollectMoney[i] - kBigGiveMoney[i], 1000);
        // Stock is worth more than it is bought for, and the bargain is a bargain.
        EXPECT_GT(kValuation[i], kGiveMoney[i]);
        EXPECT_GT(kBigValuation[i], kBigGiveMoney[i]);
        EXPECT_GT(kVipGiveMoney[i], 0);
        EXPECT_LT(kVipGiveMoney[i], kGiveMoney[i]);
        // The big special offer is a tenth of the big price, cents dropped.
        EXPECT_EQ(kBigVipGiveMoney[i], kBigGiveMoney[i] / 10);
        // The big set never undercuts the normal one.
        EXPECT_GE(kBigValuation[i], kValuation[i]);
        EXPECT_GE(kBigGiveMoney[i], kGiveMoney[i]);
        EXPECT_GE(kBigCollectMoney[i], kCollectMoney[i]);
        EXPECT_GE(kBigVipGiveMoney[i], kVipGiveMoney[i]);
    }
}

// The first and last rows are pinned along with some between, because a row dropped or doubled
// shifts the ones after it.
TEST(CatalogueTables, SpotChecks) {
    EXPECT_STREQ(kNameCN[0], "蓝皮书");
    EXPECT_STREQ(kNameEN[0], "Blue Book");
    EXPECT_STREQ(kNameAR[0], "كتاب أزرق");
    EXPECT_STREQ(kNameEN[40], "Rubik's Cube");
    EXPECT_STREQ(kNameCN[48], "收音机");
    EXPECT_STREQ(kNameEN[48], "Radio");
    EXPECT_STREQ(kNameAR[48], "مذياع");
    EXPECT_STREQ(kNameAR[27], "احذية جلدية");
    EXPECT_STREQ(kColor[0], "00AFD3");
    EXPECT_STREQ(kColor[48], "A25628");

    EXPECT_EQ(kValuation[4], 3670);
    EXPECT_EQ(kGiveMoney[4], 2689);
    EXPECT_EQ(kCollectMoney[4], 2690);
    EXPECT_EQ(kVipGiveMoney[4], 128);
    EXPECT_EQ(kBigValuation[48], 14320);
    EXPECT_EQ(kBigGiveMoney[36], 15000);
    // With the price above this makes change of 1000, the upper limit that PriceInvariants allows
    // for the big set.
    EXPECT_EQ(kBigCollectMoney[36], 16000);
    EXPECT_EQ(kBigVipGiveMoney[0], 158);
    EXPECT_EQ(kCollectMoney[0] - kGiveMoney[0], 50);

    EXPECT_STREQ(kTypeCN[7], "古董");
    EXPECT_STREQ(kTypeEN[2], "ElectronicProduct");
    EXPECT_STREQ(kTypeAR[6], "ألعاب الأطفال");
    EXPECT_STREQ(kFineness[1], "Bad");
    EXPECT_STREQ(kCondition[0], "一般");
    EXPECT_STREQ(kCondition[2], "جنرال لواء");

    const std::array<int32_t, kSignInDays> signIn = {5000, 5000, 5000, 10000, 10000, 10000};
    EXPECT_EQ(kSignInMoney, signIn);
}

// Comparing addresses requires the lookup to hand out the table itself, not a copy of it.
TEST(CatalogueTables, LanguageLookups) {
    EXPECT_EQ(ItemNames(0), &kNameCN);
    EXPECT_EQ(ItemNames(1), &kNameEN);
    EXPECT_EQ(ItemNames(2), &kNameAR);
    EXPECT_EQ(TypeNames(0), &kTypeCN);
    EXPECT_EQ(TypeNames(1), &kTypeEN);
    EXPECT_EQ(TypeNames(2), &kTypeAR);
    EXPECT_STREQ(Fineness(2), kFineness[2]);
    EXPECT_STREQ(Condition(1), "General");
    // -1 and 3 lie just outside the valid range of 0 to 2.
    for (int unknown : {-1, 3, 100}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(ItemNames(unknown), nullptr);
        EXPECT_EQ(TypeNames(unknown), nullptr);
        EXPECT_EQ(Fineness(unknown), nullptr);
        EXPECT_EQ(Condition(unknown), nullptr);
    }
}

// The pairs are the first and last item of each group, then the two indexes just outside the
// table.
TEST(CatalogueTables, TypeOfItemFollowsTheGroups) {
    const struct {
        int index, type;
    } cases[] = {
        {0, 0},  {5, 0},  {6, 1},  {12, 1}, {13, 2}, {16, 2}, {17, 3}, {23, 3},  {24, 4},
        {29, 4}, {30, 5}, {34, 5}, {35, 6}, {40, 6}, {41, 7}, {48, 7}, {-1, -1}, {49, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(TypeOfItem(c.index), c.type) << "item " << c.index;

    // The type may not fall and may rise by one at most, so groups are unbroken and none is
    // skipped. Together with the end points above this settles each item: 0 and 5 both have type
    // 0, so 1 to 4 must have it too.
    for (int i = 1; i < kItemCount; ++i) {
        EXPECT_GE(TypeOfItem(i), TypeOfItem(i - 1));
        EXPECT_LE(TypeOfItem(i), TypeOfItem(i - 1) + 1);
    }
}

TEST(CatalogueTables, BigItemsAreAPlausibleSetOfBulkyThings) {
    int big = 0;
    // Starts all false and is set by items that are not big, so a type made up of big items alone
    // stays false and fails below.
    std::array<bool, kTypeCount> typeHasShelfItem{};
    for (int i = 0; i < kItemCount; ++i) {
        if (IsBigItem(i))
            ++big;
        else
            typeHasShelfItem[TypeOfItem(i)] = true;
    }
    // The size is held to a range, so moving a single item in or out need not break the test.
    EXPECT_GE(big, 10);
    EXPECT_LE(big, 14);
    // A buyer of any type can be served from a shelf as well.
    for (int t = 0; t < kTypeCount; ++t) EXPECT_TRUE(typeHasShelfItem[t]) << "type " << t;

    EXPECT_TRUE(IsBigItem(IndexOfEnglishName("Luggage")));
    EXPECT_TRUE(IsBigItem(IndexOfEnglishName("Gramophone")));
    EXPECT_FALSE(IsBigItem(IndexOfEnglishName("Blue Book")));
    EXPECT_FALSE(IsBigItem(IndexOfEnglishName("Mouse")));
    EXPECT_FALSE(IsBigItem(-1));
    EXPECT_FALSE(IsBigItem(kItemCount));
}
