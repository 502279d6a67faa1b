/*
 * Checks how marked-up text becomes lines of coloured runs, and how the UTF-8 helpers treat good
 * and broken bytes. The parse tests are a table: each row gives an input and the exact lines
 * expected, and one parameterised test compares them. The two parts meet in the row with a
 * malformed byte, which the parser must replace just as the helpers do.
 */
#include <gtest/gtest.h>

#include "platform/RichText.h"
#include "platform/Utf8.h"

namespace qm {

// This stays outside the unnamed namespace because argument-dependent lookup, which the test
// library uses to find it, would not see it there.
void PrintTo(const RichLine& line, std::ostream* os) {
    *os << "[";
    for (const auto& run : line.runs)
        *os << " \"" << run.text << "\"(" << run.color.r << "," << run.color.g << "," << run.color.b << ","
            << run.color.a << ")";
    *os << " ]";
}

namespace {

// Takes 0xRRGGBB and scales each byte to 0..1, so 0xFF544A gives 1, 84/255 and 74/255.
Color Hex(uint32_t rgb, uint32_t a = 255) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a / 255.0f};
}

const Color kBase = Hex(0x1A334D);

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct ParseCase {
    const char* name;
    std::string text;
    std::vector<RichLine> lines;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, Lines) {
    const auto& c = GetParam();
    EXPECT_EQ(RichText::Parse(c.text, kBase), c.lines);
}

const Color kRed = Hex(0xFF544A);

// Colours nest like a stack: in Nested, "d" is green again once the blue span closes. A tag counts
// only with six or eight hex digits; otherwise it stays as text, as does a close with nothing
// open. Neighbouring runs of equal colour merge. CRLF is one break while LF then CR is two, and n
// breaks give n + 1 lines, so even empty text yields one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        ParseCase{"Empty", "", {RichLine{}}}, ParseCase{"Plain", "1day", {RichLine{{{"1day", kBase}}}}},
        ParseCase{"RobberBubble",
                  "Give me<color=#FF544A>\r\n250！</color>",
                  {RichLine{{{"Give me", kBase}}}, RichLine{{{"250！", kRed}}}}},
        ParseCase{"ArabicBubble",
                  "أعطني<color=#FF544A>\r\n250！</color>",
                  {RichLine{{{"أعطني", kBase}}}, RichLine{{{"250！", kRed}}}}},
        ParseCase{"BuyerRequest",
                  "I want to buy<color=#FF544A> Phone</color>\r\n$12.50",
                  {RichLine{{{"I want to buy", kBase}, {" Phone", kRed}}}, RichLine{{{"$12.50", kBase}}}}},
        ParseCase{"AdjacentSpans",
                  "<color=#EDEDED>Type:</color><color=#FDE971>Phone</color>",
                  {RichLine{{{"Type:", Hex(0xEDEDED)}, {"Phone", Hex(0xFDE971)}}}}},
        ParseCase{
            "Nested",
            "a<color=#00FF00>b<color=#0000FF>c</color>d</color>e",
            {RichLine{{{"a", kBase}, {"b", Hex(0x00FF00)}, {"c", Hex(0x0000FF)}, {"d", Hex(0x00FF00)}, {"e", kBase}}}}},
        ParseCase{"LowercaseHexAndAlpha", "<color=#ff544a80>x</color>", {RichLine{{{"x", Hex(0xFF544A, 0x80)}}}}},
        ParseCase{"SpanCarriesOverBreaks",
                  "<color=#FF544A>a\nb</color>c",
                  {RichLine{{{"a", kRed}}}, RichLine{{{"b", kRed}, {"c", kBase}}}}},
        ParseCase{"UnclosedSpanRunsToTheEnd", "x<color=#FF544A>yz", {RichLine{{{"x", kBase}, {"yz", kRed}}}}},
        ParseCase{"SameColourMerges", "<color=#1A334D>a</color>b", {RichLine{{{"ab", kBase}}}}},
        ParseCase{"EmptySpanLeavesNothing", "<color=#FF544A></color>x", {RichLine{{{"x", kBase}}}}},
        ParseCase{"UnknownTagsAreText", "<b>bold</b> <size=40>", {RichLine{{{"<b>bold</b> <size=40>", kBase}}}}},
        ParseCase{"NamedColourIsText", "<color=red>x</color>", {RichLine{{{"<color=red>x</color>", kBase}}}}},
        ParseCase{"ShortHexIsText", "<color=#FF54>x", {RichLine{{{"<color=#FF54>x", kBase}}}}},
        ParseCase{"SevenDigitsIsText", "<color=#FF544A0>x", {RichLine{{{"<color=#FF544A0>x", kBase}}}}},
        ParseCase{"UnterminatedTagIsText", "a<color=#FF544A", {RichLine{{{"a<color=#FF544A", kBase}}}}},
        ParseCase{"StrayCloseIsText",
                  "a</color>b<color=#FF544A>c</color></color>",
                  {RichLine{{{"a</color>b", kBase}, {"c", kRed}, {"</color>", kBase}}}}},
        ParseCase{"LoneLessThan", "1 < 2", {RichLine{{{"1 < 2", kBase}}}}},
        ParseCase{
            "AllBreakKinds",
            "a\r\nb\nc\rd",
            {RichLine{{{"a", kBase}}}, RichLine{{{"b", kBase}}}, RichLine{{{"c", kBase}}}, RichLine{{{"d", kBase}}}}},
        ParseCase{"TrailingBreakGivesEmptyLine", "第1天\r\n", {RichLine{{{"第1天", kBase}}}, RichLine{}}},
        ParseCase{"LfThenCrIsTwoBreaks", "\n\r", {RichLine{}, RichLine{}, RichLine{}}},
        ParseCase{"MalformedBytesReplaced",
                  "a\xFF"
                  "b",
                  {RichLine{{{"a\xEF\xBF\xBD"
                              "b",
                              kBase}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, PlainDropsMarkupKeepsLiterals) {
    // The colour tags vanish and CRLF becomes a single LF, while text that is not valid markup
    // stays, including the unmatched close below.
    EXPECT_EQ(RichText::Plain("I want to buy<color=#FF544A> Phone</color>\r\n$12"), "I want to buy Phone\n$12");
    EXPECT_EQ(RichText::Plain("<b>x</color>"), "<b>x</color>");
}

TEST(Utf8, RoundTripsEveryPlane) {
    // The characters take 1, 2, 2, 3 and 4 bytes, so each encoded length is covered.
    const std::u32string text = U"A\u00E9\u0627\u7B2C\U0001F34E";
    const std::string bytes = Utf8::Encode(text);
    EXPECT_EQ(bytes, "A\xC3\xA9\xD8\xA7\xE7\xAC\xAC\xF0\x9F\x8D\x8E");
    EXPECT_EQ(Utf8::Decode(bytes), text);
}

TEST(Utf8, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        const char* bytes;
        std::u32string expected;
    };
    // Each bad byte gives its own replacement character: the cut-off pair E4 B8 yields two, not
    // one. A valid byte after a broken sequence is kept, as the "x" shows. The split literal stops
    // the "a" from being read as another hex digit of the escape.
    const Case cases[] = {
        {"\xC0\x80", U"\uFFFD\uFFFD"},                      // overlong NUL
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xE4\xB8", U"\uFFFD\uFFFD"},                      // truncated at the end
        {"\xE4x", U"\uFFFDx"},                              // truncated before ASCII
        {"\x80"
         "a",
         U"\uFFFDa"},  // lone continuation byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.bytes;
        // Sanitising first must not change the result, so it has to replace the same bytes that
        // decoding would.
        EXPECT_EQ(Utf8::Decode(Utf8::Sanitize(c.bytes)), c.expected);
    }
    EXPECT_EQ(Utf8::Encode(U"\xD800"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace qm
