/*
 * Pins down how text with mixed directions is split into runs and ordered for the screen, and how
 * characters are classed for line breaking and shaping. VisualRuns takes a whole line and returns
 * runs from left to right, while Resolve and Reorder split the work so that one paragraph analysis
 * can serve a part of it. The CharClass tests work on single code points and their neighbours.
 */
#include <gtest/gtest.h>

#include "platform/Bidi.h"
#include "platform/CharClass.h"

namespace qm {
namespace {

struct RunView {
    std::string text;
    bool rtl;
    bool operator==(const RunView&) const = default;
};

// Reduces the runs to text and direction, so the table can be compared in one step; start and
// level are checked in the test below.
std::vector<RunView> Runs(std::string_view line, Bidi::Base base = Bidi::Base::Auto) {
    std::vector<RunView> out;
    for (const auto& r : Bidi::VisualRuns(line, base)) out.push_back({r.text, r.Rtl()});
    return out;
}

TEST(Bidi, NumberStaysBetweenArabicWordsInReadingOrder) {
    const auto runs = Bidi::VisualRuns("التعويض 30 دولار");
    ASSERT_EQ(runs.size(), 3u);
    // Left to right on screen: the last word, the number, then the first word at the right.
    EXPECT_TRUE(runs[0].Rtl());
    // Searched for and not compared whole, because the spaces around the number belong to the
    // Arabic runs.
    EXPECT_NE(runs[0].text.find("دولار"), std::string::npos);
    EXPECT_FALSE(runs[1].Rtl());
    EXPECT_EQ(runs[1].text, "30");
    // The paragraph is at level 1, right to left, and a number in it goes one deeper to 2. Even
    // levels read left to right.
    EXPECT_EQ(runs[1].level, 2);
    EXPECT_TRUE(runs[2].Rtl());
    EXPECT_NE(runs[2].text.find("التعويض"), std::string::npos);
    // Start refers to the logical order of the text, so the rightmost run on screen begins at 0.
    EXPECT_EQ(runs[2].start, 0u);
}

TEST(Bidi, VisualRunTable) {
    struct Case {
        const char* text;
        Bidi::Base base;
        std::vector<RunView> runs;
    };
    // Runs are listed in screen order, but the text inside each keeps its logical order; turning
    // the letters round is left to the shaper. In the case with one digit before Arabic, the digit
    // doesn't settle the direction: the first strong letter does, so the digit ends up at the
    // right.
    const Case cases[] = {
        {"", Bidi::Base::Auto, {}},
        {"Repair failed!", Bidi::Base::Auto, {{"Repair failed!", false}}},
        {"فشل الإصلاح!", Bidi::Base::Auto, {{"فشل الإصلاح!", true}}},
        {"1يوم", Bidi::Base::Auto, {{"يوم", true}, {"1", false}}},
        {"أولا7يوم", Bidi::Base::Auto, {{"يوم", true}, {"7", false}, {"أولا", true}}},
        {"Buy هاتف now", Bidi::Base::Auto, {{"Buy ", false}, {"هاتف", true}, {" now", false}}},
        {"أريد iPhone 15 الآن", Bidi::Base::Auto, {{" الآن", true}, {"iPhone 15", false}, {"أريد ", true}}},
        // Brackets join the right-to-left run, where the shaper mirrors them.
        {"(مرحبا)", Bidi::Base::Auto, {{"(مرحبا)", true}}},
        // Digits before any strong letter follow the paragraph, here forced right to left.
        {"250", Bidi::Base::Rtl, {{"250", false}}},
        {"abc", Bidi::Base::Rtl, {{"abc", false}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Runs(c.text, c.base), c.runs) << c.text;
}

TEST(Bidi, ReorderOfASubLineResetsTrailingSpaces) {
    const std::u32string text = U"abc \u0645\u0631\u062D\u0628\u0627 def";
    const auto para = Bidi::Resolve(text);
    EXPECT_EQ(para.baseLevel, 0);
    std::vector<int> levels;
    // The line ends after the Arabic word and its space: the space returns to level 0.
    const auto order = Bidi::Reorder(para, 4, 10, &levels);
    EXPECT_EQ(order, (std::vector<size_t>{8, 7, 6, 5, 4, 9}));
    EXPECT_EQ(levels.back(), 0);
    // The text has 13 code points, so an end of 99 must throw and not be cut down.
    EXPECT_THROW(Bidi::Reorder(para, 4, 99), std::out_of_range);
}

TEST(CharClass, LineBreakOpportunities) {
    struct Case {
        std::u32string text;
        size_t at;
        bool breaks;
    };
    // The index names the code point that would start the next line: "a b" may break at 2, before
    // the b, but not at 1, before the space. Joined emoji are tried on both sides of the joiner,
    // since a break at either would split one picture.
    const Case cases[] = {
        {U"a b", 2, true},
        {U"a b", 1, false},
        {U"ab", 1, false},
        {U"手机", 1, true},
        {U"a手", 1, true},
        {U"机！", 1, false},
        {U"250！", 3, false},
        {U"（手", 1, false},
        {U"e\u0301", 1, false},
        {U"\U0001F469\u200D\U0001F680", 2, false},
        {U"\U0001F469\u200D\U0001F680", 1, false},
        {U"\U0001F34E\U0001F34E", 1, true},
        {U"a\u00A0b", 2, false},
    };
    for (const auto& c : cases) EXPECT_EQ(CharClass::CanBreakBefore(c.text, c.at), c.breaks) << c.at;
}

TEST(CharClass, ScriptsPickTheShaperTag) {
    using S = CharClass::Script;
    EXPECT_EQ(CharClass::ScriptOf(U'a'), S::Latin);
    EXPECT_EQ(CharClass::ScriptOf(U'3'), S::Common);
    EXPECT_EQ(CharClass::ScriptOf(U'第'), S::Han);
    // Fullwidth punctuation counts as Han here, unlike the digit above, so it is tagged together
    // with the Chinese text around it.
    EXPECT_EQ(CharClass::ScriptOf(U'！'), S::Han);
    EXPECT_EQ(CharClass::ScriptOf(U'ع'), S::Arabic);
    EXPECT_EQ(CharClass::ScriptOf(U'\U0001F34E'), S::Emoji);
    EXPECT_STREQ(CharClass::ScriptTag(S::Arabic), "Arab");
    EXPECT_STREQ(CharClass::ScriptTag(S::Han), "Hani");
    EXPECT_STREQ(CharClass::ScriptTag(S::Latin), "Latn");
}

}  // namespace
}  // namespace qm
