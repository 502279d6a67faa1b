/*
 * Checks text from markup to pixels: Layout gives lines of placed pieces, each with a face and a
 * direction, and Render turns the same input into a block with a size and an ARGB surface.
 * Questions of order, faces and wrapping are put to Layout, those of colour, alignment and alpha
 * to the pixels Render returns. Render also keeps finished blocks in a cache limited by entries
 * and bytes, and its counters tell a hit from a new render. Several expectations depend on which
 * characters the default font files contain, so other fonts can change the results.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/sdl/TextRenderer.h"

namespace qm {
namespace {

// Opaque, so a pixel's alpha comes from glyph coverage alone.
constexpr Color kInk{0.1f, 0.1f, 0.1f, 1.0f};

// All but size and colour stays at the TextStyle defaults, so a test sets just the field it is
// about.
TextStyle Style(int size = 40) {
    TextStyle s;
    s.pixelSize = size;
    s.color = kInk;
    return s;
}

uint32_t Pixel(const SDL_Surface* s, int x, int y) {
    // The pitch is in bytes and may exceed width times four, so the row is stepped to on a byte
    // pointer before the cast to 32-bit pixels. Nothing checks the range; x and y must lie inside
    // the surface.
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// Ink columns and rows of a region of a block.
struct Ink {
    // Starts as an empty range, so the first inked pixel sets both ends. With no ink at all maxX -
    // minX is negative, and a check on the span fails as it should.
    int pixels = 0, minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

// Rows run from y0 up to but not including y1, and a negative y1 means the full height. A pixel
// counts as ink at any alpha above zero, so soft edges are included. The surface must not be null.
Ink InkOf(const SDL_Surface* s, int y0 = 0, int y1 = -1) {
    Ink ink;
    if (y1 < 0) y1 = s->h;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < s->w; ++x)
            if (Pixel(s, x, y) >> 24) {
                ++ink.pixels;
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

// Joins the pieces in the order they are stored, which the tests use just for text read from left
// to right.
std::string LineText(const TextLine& line) {
    std::string out;
    for (const auto& p : line.pieces) out += p.text;
    return out;
}

// Returns the first piece that contains the text, not one equal to it. The pointer goes into the
// line's own pieces, so the caller must keep the Layout result alive.
const TextPiece* Find(const TextLine& line, std::string_view text) {
    for (const auto& p : line.pieces)
        if (p.text.find(text) != std::string::npos) return &p;
    return nullptr;
}

class TextRendererTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the cache and the counters start empty every
    // time.
    TextRenderer r;
};

TEST_F(TextRendererTest, LatinChineseAndArabicLinesHaveSaneSizes) {
    struct Case {
        const char* text;
        FontSet::Face face;
        bool rtl;
    };
    const Case cases[] = {
        {"Give me 250!", FontSet::Face::Sans, false},
        {"给我二百五十", FontSet::Face::Cjk, false},
        {"أعطني المال", FontSet::Face::Arabic, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto lines = r.Layout(c.text, Style());
        // Asserted, not merely expected, since the next lines index the first line and its first
        // piece.
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_FALSE(lines[0].pieces.empty());
        EXPECT_EQ(lines[0].pieces[0].face, c.face);
        EXPECT_EQ(lines[0].pieces[0].rtl, c.rtl);

        const TextBlock b = r.Render(c.text, Style());
        ASSERT_NE(b.surface, nullptr);
        EXPECT_EQ(b.surface->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(b.surface->w, b.width);
        EXPECT_EQ(b.surface->h, b.height);
        // Six to twelve characters at 40 px: clearly more than a glyph, less than a full em each.
        EXPECT_GT(b.width, 120);
        EXPECT_LT(b.width, 480);
        EXPECT_GE(b.height, 40);
        EXPECT_LT(b.height, 100);
        const Ink ink = InkOf(b.surface.get());
        EXPECT_GT(ink.pixels, 500);
        // Guards against glyphs piled up at one spot, which could still pass the size and pixel
        // checks.
        EXPECT_GT(ink.maxX - ink.minX, b.width * 3 / 4) << "glyphs should span the block";
    }
}

TEST_F(TextRendererTest, ArabicWithANumberIsLaidOutInVisualOrder) {
    const auto lines = r.Layout("التعويض 30 دولار", Style());
    ASSERT_EQ(lines.size(), 1u);
    const TextPiece* first = Find(lines[0], "التعويض");
    const TextPiece* number = Find(lines[0], "30");
    const TextPiece* last = Find(lines[0], "دولار");
    ASSERT_TRUE(first && number && last);
    EXPECT_EQ(number->text, "30");  // not shaped together with the Arabic, so never "03"
    EXPECT_FALSE(number->rtl);
    EXPECT_TRUE(first->rtl);
    EXPECT_TRUE(last->rtl);
    EXPECT_EQ(first->face, FontSet::Face::Arabic);
    EXPECT_EQ(first->script, CharClass::Script::Arabic);
    // Together with the next check this gives last < number < first from left to right, the
    // reverse of the order in the string.
    EXPECT_LT(last->x, number->x);
    EXPECT_LT(number->x, first->x);  // the word read first sits at the right
    // The first word ends flush with the line's right edge, so no gap is left where reading
    // starts.
    EXPECT_EQ(first->x + first->width, lines[0].width);
}

TEST_F(TextRendererTest, LinesFollowTheDirectionOfTheBlocksFirstLetter) {
    // The robber's bubble: the demand's line has no letters of its own, so it reads as the line above.
    struct Case {
        const char* text;
        bool rightToLeft;
    };
    // The third case opens with an empty line, so the direction has to come from the first letter
    // in the whole block, not from the first line.
    for (const Case& c : {Case{"أعطني<color=#FF544A>\r\n200！</color>", true}, Case{"Give me\r\n200！", false},
                          Case{"\r\nأعطني\r\n$200 !", true}}) {
        SCOPED_TRACE(c.text);
        const auto lines = r.Layout(c.text, Style());
        ASSERT_GE(lines.size(), 2u);
        const TextLine& demand = lines.back();
        const TextPiece* amount = Find(demand, "200");
        // The cases use either the full-width or the plain exclamation mark, so both are tried.
        const TextPiece* mark = Find(demand, "！") ? Find(demand, "！") : Find(demand, "!");
        ASSERT_TRUE(amount && mark);
        // One comparison serves both directions: the mark stands left of the amount when the block
        // reads right to left, and right of it otherwise.
        EXPECT_EQ(mark->x < amount->x, c.rightToLeft);
        if (std::string_view(c.text).find('$') != std::string_view::npos) {
            EXPECT_EQ(amount->text.substr(0, 4), "$200") << "the sign stays left of its digits";
        }
    }
}

TEST_F(TextRendererTest, ArabicLettersAreJoined) {
    // Joined forms are narrower than the same letters set one by one in isolated forms.
    const char* word = "التعويض";
    // The word has seven letters, and the loop below measures the same seven one at a time. If
    // shaping were off, the two sums would be about equal and the nine-tenths limit would fail.
    const int joined = r.Layout(word, Style())[0].width;
    int isolated = 0;
    for (const char* letter : {"ا", "ل", "ت", "ع", "و", "ي", "ض"}) isolated += r.Layout(letter, Style())[0].width;
    EXPECT_LT(joined, isolated * 9 / 10);
}

TEST_F(TextRendererTest, NeutralsStayInTheSurroundingFace) {
    const auto day = r.Layout("第1天", Style());
    // The digit exists in the Latin face too, so a single piece shows that it took the face of the
    // characters around it.
    ASSERT_EQ(day[0].pieces.size(), 1u);
    EXPECT_EQ(day[0].pieces[0].face, FontSet::Face::Cjk);

    // "！" has no Latin glyph, so the number and the mark need two faces.
    const auto demand = r.Layout("250！", Style());
    // Here the number comes first with no letters around it, so it stays in the Latin face and
    // just the mark changes face.
    ASSERT_EQ(demand[0].pieces.size(), 2u);
    EXPECT_EQ(demand[0].pieces[0].face, FontSet::Face::Sans);
    EXPECT_EQ(demand[0].pieces[1].face, FontSet::Face::Cjk);
    EXPECT_EQ(demand[0].pieces[1].text, "！");
}

TEST_F(TextRendererTest, LineBreaksAndSpacingSetTheHeight) {
    const TextBlock one = r.Render("Give me", Style());
    const TextBlock two = r.Render("Give me<color=#FF544A>\r\n250！</color>", Style());
    TextStyle loose = Style();
    loose.lineSpacing = 2.0f;
    const TextBlock spaced = r.Render("Give me<color=#FF544A>\r\n250！</color>", loose);
    // Two lines less one leaves the advance of a single line.
    const int pitch = two.height - one.height;
    EXPECT_GT(pitch, 40);
    EXPECT_LT(pitch, 80);
    // Doubling the spacing adds one more advance between the two lines: with a pitch of 55, `two`
    // is one + 55 and `spaced` is one + 110. The 2 px allow for rounding.
    EXPECT_NEAR(spaced.height - two.height, pitch, 2);
    // An empty last line still takes its place.
    EXPECT_NEAR(r.Render("Give me\r\n", Style()).height, two.height, 3);
}

TEST_F(TextRendererTest, ColourSpansColourTheirPixels) {
    // Both spans hold the same letters and so have equal widths, which puts the change of colour
    // at half the block's width.
    const TextBlock b = r.Render("<color=#FF0000>HHHH</color><color=#0000FF>HHHH</color>", Style(48));
    ASSERT_NE(b.surface, nullptr);
    int red = 0, blue = 0, other = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const uint32_t p = Pixel(b.surface.get(), x, y);
            // Skips thin edge pixels, so what is counted is solid glyph body and has to be plainly
            // one colour or the other.
            if ((p >> 24) < 250) continue;
            const bool isRed = ((p >> 16) & 0xFF) > 240 && (p & 0xFF) < 16;
            const bool isBlue = (p & 0xFF) > 240 && ((p >> 16) & 0xFF) < 16;
            if (isRed) {
                ++red;
                EXPECT_LT(x, b.width / 2);
            } else if (isBlue) {
                ++blue;
                EXPECT_GT(x, b.width / 2);
            } else {
                ++other;
            }
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    EXPECT_EQ(other, 0);

    // Style alpha fades the text; anti-aliased edges keep their own colour, not black.
    TextStyle faded = Style(48);
    // White at half alpha: a fully covered pixel gets 0.5 * 255, about 128, which the check on
    // maxAlpha allows to be off by one.
    faded.color = {1, 1, 1, 0.5f};
    const TextBlock f = r.Render("HHHH", faded);
    uint32_t maxAlpha = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const uint32_t p = Pixel(f.surface.get(), x, y);
            maxAlpha = std::max(maxAlpha, p >> 24);
            if (p >> 24) {
                // Colour must be stored unmultiplied. With premultiplied alpha a half-covered
                // white pixel would hold 808080 instead of FFFFFF and draw a dark rim when
                // blended.
                EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu);
            }
        }
    EXPECT_NEAR(static_cast<int>(maxAlpha), 128, 1);
}

TEST_F(TextRendererTest, EmojiKeepTheirColoursAtTheTextSize) {
    const TextBlock b = r.Render("\U0001F34E", Style(40));
    ASSERT_NE(b.surface, nullptr);
    // At a text size of 40 the emoji has to come out near 40 px wide, whatever size its picture
    // has in the font.
    EXPECT_GT(b.width, 30);
    EXPECT_LT(b.width, 64);
    int reddish = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const uint32_t p = Pixel(b.surface.get(), x, y);
            // The ink colour is about 26 in each channel, so a glyph filled with the text colour
            // can never reach a red above 150.
            if ((p >> 24) > 200 && ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 100) ++reddish;
        }
    EXPECT_GT(reddish, 100) << "the apple is drawn in colour, not in the text colour";
    // Woman, zero-width joiner and rocket form one emoji. Searching for the first code point finds
    // the piece, whose text must then be all three, with neither the letters before nor the mark
    // after.
    const auto lines = r.Layout("ok \U0001F469\u200D\U0001F680!", Style());
    const TextPiece* astronaut = Find(lines[0], "\U0001F469");
    ASSERT_NE(astronaut, nullptr);
    EXPECT_EQ(astronaut->face, FontSet::Face::Emoji);
    EXPECT_EQ(astronaut->text, "\U0001F469\u200D\U0001F680");
}

TEST_F(TextRendererTest, WrapsAtSpacesWithinTheWidth) {
    TextStyle s = Style();
    s.wrapWidth = 300;
    const std::string text = "Repair successful! Value +25% and the shop looks much better";
    const auto lines = r.Layout(text, s);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(line.width, 300);
        // A lower limit too, so a wrapper that breaks long before the width is used up does not
        // pass.
        EXPECT_GT(line.width, 100) << LineText(line);
        // The space at a break belongs to neither line, so it is put back here before comparing
        // with the original.
        if (!joined.empty()) joined += ' ';
        joined += LineText(line);
    }
    EXPECT_EQ(joined, text);  // words are never cut when spaces allow
    const TextBlock b = r.Render(text, s);
    EXPECT_LE(b.width, 300);
}

TEST_F(TextRendererTest, WrapsChineseBetweenCharactersButNotBeforeClosingMarks) {
    const std::string ten = "修理成功价值增加很多";
    const int tenWidth = r.Layout(ten, Style())[0].width;
    TextStyle s = Style();
    // The one pixel more keeps rounding from pushing out the tenth character. The mark may not
    // open a line, so the tenth character goes down with it: nine stay above, and the second line
    // starts with that character and the mark.
    s.wrapWidth = tenWidth + 1;  // ten characters fit, the mark after them does not
    const auto lines = r.Layout(ten + "！好", s);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(LineText(lines[0]), "修理成功价值增加很");
    EXPECT_EQ(LineText(lines[1]), "多！好");
}

TEST_F(TextRendererTest, OverlongWordIsCutWhereItStopsFitting) {
    TextStyle s = Style();
    s.wrapWidth = 100;
    const auto lines = r.Layout("Supercalifragilistic", s);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(line.width, 100);
        // Joined with nothing between, so a hyphen added or a letter lost at a cut would show.
        joined += LineText(line);
    }
    EXPECT_EQ(joined, "Supercalifragilistic");
    // Narrower than one letter: still one letter a line, never an endless loop.
    s.wrapWidth = 1;
    // No letter fits into one pixel, so each of the three overflows its own line.
    EXPECT_EQ(r.Layout("abc", s).size(), 3u);
}

TEST_F(TextRendererTest, AlignmentMovesShortLines) {
    struct Case {
        TextStyle::Align align;
        double lo, hi;  // where the short line's ink centre lies, as a fraction of the width
    };
    const Case cases[] = {
        {TextStyle::Align::Left, 0.0, 0.2}, {TextStyle::Align::Center, 0.4, 0.6}, {TextStyle::Align::Right, 0.8, 1.0}};
    for (const auto& c : cases) {
        TextStyle s = Style();
        s.align = c.align;
        // The long second line sets the block's width, leaving the short one room to move.
        const TextBlock b = r.Render("I\r\nIIIIIIIIIIIIIIII", s);
        // Both lines are equally high, so the upper half of the block holds the short line's ink
        // and none of the long one's.
        const Ink first = InkOf(b.surface.get(), 0, b.height / 2);
        const double centre = (first.minX + first.maxX) / 2.0 / b.width;
        EXPECT_GE(centre, c.lo);
        EXPECT_LE(centre, c.hi);
    }
}

TEST(TextStyle, PlaceAnchorsTheBlockInItsBox) {
    struct Case {
        TextStyle::Align align;
        TextStyle::VAlign valign;
        Vec2 at;
    };
    const Case cases[] = {
        {TextStyle::Align::Left, TextStyle::VAlign::Top, {0, 0}},
        {TextStyle::Align::Center, TextStyle::VAlign::Middle, {30, 10}},
        {TextStyle::Align::Right, TextStyle::VAlign::Bottom, {60, 20}},
    };
    for (const auto& c : cases) {
        TextStyle s;
        s.align = c.align;
        s.valign = c.valign;
        // A block of 40 by 30 in a box of 100 by 50 leaves 60 and 20 free. Left and top use none
        // of it, centre and middle half, which is 30 and 10, and right and bottom all.
        EXPECT_EQ(s.Place(40, 30, 100, 50), c.at);
    }
    TextStyle centred;
    centred.align = TextStyle::Align::Center;
    // (100 - 120) / 2 = -10: the offset is not held at zero, so a block too wide for its box stays
    // centred.
    EXPECT_EQ(centred.Place(120, 0, 100, 0).x, -10);  // too wide: overflows both sides evenly
}

TEST_F(TextRendererTest, SecondIdenticalRenderIsACacheHit) {
    const TextBlock a = r.Render("1day", Style());
    const TextBlock b = r.Render("1day", Style());
    // The same pointer, not just equal pixels: both blocks share the one cached surface, so
    // drawing into it would alter the other.
    EXPECT_EQ(a.surface.get(), b.surface.get());
    TextStats st = r.Stats();
    EXPECT_EQ(st.renders, 1u);
    EXPECT_EQ(st.hits, 1u);
    EXPECT_EQ(st.entries, 1u);
    // Four bytes per pixel, with no allowance for padding at the row ends.
    EXPECT_EQ(st.bytes, size_t(a.width) * a.height * 4);

    TextStyle other = Style();
    other.color = {1, 0, 0, 1};
    r.Render("1day", other);  // a changed colour is a different block
    r.Render("2day", Style());
    st = r.Stats();
    // "1day" in ink, "1day" in red and "2day" make three, and the one hit is still the earlier
    // repeat.
    EXPECT_EQ(st.renders, 3u);
    EXPECT_EQ(st.hits, 1u);

    // Clears the counters but not the cached blocks, which is why the frames below render nothing.
    r.ResetStats();
    for (int frame = 0; frame < 3; ++frame) r.Render("1day", Style()), r.Render("2day", Style());
    EXPECT_EQ(r.Stats().renders, 0u);
    // Three frames of two texts each.
    EXPECT_EQ(r.Stats().hits, 6u);
}

TEST(TextRendererCache, EvictsTheLeastRecentlyUsed) {
    // Room for two entries and 32 MiB, so the entry count is what forces blocks out here.
    TextRenderer r(FontSet::Paths::Default(), TextCacheLimits{2, 32u << 20});
    r.Render("a", Style());
    r.Render("b", Style());
    r.Render("a", Style());  // a is now the most recent
    r.Render("c", Style());  // pushes b out
    EXPECT_EQ(r.Stats().entries, 2u);
    r.ResetStats();
    // The survivors are asked for first. Rendering b before them would push one of them out and
    // spoil the count.
    r.Render("a", Style());
    r.Render("c", Style());
    EXPECT_EQ(r.Stats().hits, 2u);
    r.Render("b", Style());
    EXPECT_EQ(r.Stats().renders, 1u);
}

TEST(TextRendererCache, ByteCapBoundsTheCache) {
    // The reverse of the test above: 256 entries are never reached by eight words, so any eviction
    // comes from the 65536 bytes.
    TextRenderer r(FontSet::Paths::Default(), TextCacheLimits{256, 64 * 1024});
    for (const char* t : {"one", "two", "three", "four", "five", "six", "seven", "eight"}) {
        r.Render(t, Style(48));
        // Checked after every render, since the cap must hold all the time and not just at the
        // end.
        EXPECT_LE(r.Stats().bytes, 64u * 1024);
    }
    EXPECT_LT(r.Stats().entries, 8u);
    const std::string huge(60, 'W');
    const TextBlock big = r.Render(huge, Style(48));  // larger than the whole cache
    EXPECT_GT(size_t(big.width) * big.height * 4, 64u * 1024);
    EXPECT_NE(big.surface, nullptr);
    r.ResetStats();
    r.Render(huge, Style(48));
    // The second call renders again, so a block larger than the whole cap is handed to the caller
    // but not kept.
    EXPECT_EQ(r.Stats().renders, 1u);
    r.Clear();
    EXPECT_EQ(r.Stats().entries, 0u);
    EXPECT_EQ(r.Stats().bytes, 0u);
}

TEST_F(TextRendererTest, FontsOpenOncePerSize) {
    // These texts bring in the Latin, Chinese, Arabic and emoji faces at size 30, so the second
    // set below needs no further font.
    for (const char* t : {"a", "第1天", "يوم", "b \U0001F34E"}) r.Render(t, Style(30));
    const size_t open = r.Fonts().OpenFonts();
    for (const char* t : {"c", "第2天", "أولا", "d"}) r.Render(t, Style(30));
    EXPECT_EQ(r.Fonts().OpenFonts(), open);
    r.Render("c", Style(31));
    // OpenFonts grows with a new size, unlike OpenedFonts in the next test, which stays bounded
    // over all sizes.
    EXPECT_GT(r.Fonts().OpenFonts(), open);
}

// Every size shares one open font per face and weight, and a text set after other sizes is the one
// a renderer that never set another size gives.
TEST_F(TextRendererTest, SizesShareAFontAndSetTheSameGlyphs) {
    const char* texts[] = {"Quick sale $27.85", "第1天 收银", "يوم 3", "Done \U0001F34E"};
    // Goes up and down and returns to 30 and 42, so a shared font is set back to a size it had
    // before. State left over from another size would show in the comparison.
    const int sizes[] = {30, 42, 17, 64, 30, 90, 42};
    for (int size : sizes)
        for (bool bold : {false, true})
            for (const char* t : texts) {
                TextStyle style = Style(size);
                style.bold = bold;
                r.Render(t, style);
            }
    // Bold Noto Sans and Noto Sans Arabic, and an emboldened WenQuanYi; the regular weights are the
    // probes of which face has which character.
    EXPECT_LE(r.Fonts().OpenedFonts(), 3);
    for (int size : {17, 42, 90})
        for (bool bold : {false, true})
            for (const char* t : texts) {
                SCOPED_TRACE(std::to_string(size) + (bold ? " bold " : " ") + t);
                TextStyle style = Style(size);
                style.bold = bold;
                // The reference: a renderer that has set nothing else, so its glyphs cannot depend
                // on earlier sizes.
                TextRenderer fresh;
                const TextBlock want = fresh.Render(t, style);
                // Without this the block could come from the cache, and the glyphs would not be
                // set again by the well-used font.
                r.Clear();
                const TextBlock got = r.Render(t, style);
                // The sizes must match before pixels are compared, because the loop below reads
                // both surfaces with the bounds of `got`.
                ASSERT_EQ(got.width, want.width);
                ASSERT_EQ(got.height, want.height);
                ASSERT_NE(got.surface, nullptr);
                int differ = 0;
                for (int y = 0; y < got.height; ++y)
                    for (int x = 0; x < got.width; ++x)
                        differ += Pixel(got.surface.get(), x, y) != Pixel(want.surface.get(), x, y);
                EXPECT_EQ(differ, 0);
            }
}

TEST_F(TextRendererTest, BlankTextHasHeightButNoSurface) {
    for (const char* t : {"", "   ", "<color=#FF0000></color>"}) {
        const TextBlock b = r.Render(t, Style());
        // A caller has to expect a null surface for blank text, while the height still keeps the
        // line's place.
        EXPECT_EQ(b.surface, nullptr) << t;
        EXPECT_EQ(b.width, 0);
        EXPECT_GT(b.height, 40);
    }
}

TEST_F(TextRendererTest, BadStylesAreRefusedAndLoseNothing) {
    // A block cached beforehand, so the end of the test can tell whether a refused call added or
    // evicted anything.
    r.Render("kept", Style());
    // In order: size zero, one above the maximum, a negative line spacing and a negative wrap
    // width. Each is wrong in one field, so each check is tested alone.
    TextStyle bad[4] = {Style(0), Style(TextStyle::kMaxPixelSize + 1), Style(), Style()};
    bad[2].lineSpacing = -1;
    bad[3].wrapWidth = -5;
    for (const auto& s : bad) {
        EXPECT_THROW(r.Render("x", s), std::invalid_argument);
        EXPECT_THROW(r.Layout("x", s), std::invalid_argument);
    }
    // The style is valid here but the block would be too large, which is another exception type:
    // length_error, first for the width and then for the height of two thousand line breaks.
    EXPECT_THROW(r.Render(std::string(40, 'W'), Style(TextStyle::kMaxPixelSize)), std::length_error);
    EXPECT_THROW(r.Render(std::string(2000, '\n'), Style()), std::length_error);
    EXPECT_EQ(r.Stats().entries, 1u);
    r.ResetStats();
    r.Render("kept", Style());
    EXPECT_EQ(r.Stats().hits, 1u);
}

TEST(TextRendererFonts, MissingFacesFallBackAndNoFacesIsAnError) {
    FontSet::Paths none{"/nonexistent/a.ttf", "", "/nonexistent/b.ttc", "", "", ""};
    // The braces matter: with parentheses the statement would declare a variable named `none`
    // instead of building a renderer from the paths.
    EXPECT_THROW(TextRenderer{none}, std::runtime_error);

    FontSet::Paths noLatin = FontSet::Paths::Default();
    // Both weights go, so bold text cannot be rescued by the bold Latin file and must come from
    // another face too, as the last check asks.
    noLatin.sans = noLatin.sansBold = "/nonexistent/NotoSans.ttf";
    TextRenderer r(noLatin);
    EXPECT_FALSE(r.Fonts().Available(FontSet::Face::Sans));
    const auto lines = r.Layout("Give me 250!", Style());
    EXPECT_EQ(lines[0].pieces[0].face, FontSet::Face::Cjk);  // the Chinese face has Latin letters too
    TextStyle bold = Style();
    bold.bold = true;
    EXPECT_NE(r.Render("Give me 250!", bold).surface, nullptr);
}

TEST(TextRendererFonts, SdlTtfStaysUpWhileAnyRendererLives) {
    // Taken as a starting value and not assumed to be zero, since TTF_WasInit returns a count of
    // initialisations that other code in the process may have raised.
    const int before = TTF_WasInit();
    {
        TextRenderer a;
        {
            TextRenderer b;
            b.Render("b", Style());
        }
        // The inner renderer is gone by now. Its end must give back its own share alone, or the
        // outer one could no longer draw.
        EXPECT_GT(TTF_WasInit(), before);
        EXPECT_NE(a.Render("still here", Style()).surface, nullptr);
    }
    EXPECT_EQ(TTF_WasInit(), before);
}

// Writes the three languages side by side for a person to look at.
TEST_F(TextRendererTest, WritesASampleImage) {
    TextStyle s = Style(44);
    s.align = TextStyle::Align::Center;
    const char* texts[] = {
        "Give me<color=#FF544A>\r\n250！</color>",
        "给我<color=#FF544A>\r\n250！</color>",
        "أعطني<color=#FF544A>\r\n250！</color>",
        "التعويض 30 دولار",
        "第1天   1day   1يوم",
        "I want to buy<color=#FF544A> 手机</color> \U0001F34E\U0001F469\u200D\U0001F680",
    };
    std::vector<TextBlock> blocks;
    int w = 0, h = 0;
    for (const char* t : texts) {
        blocks.push_back(r.Render(t, s));
        w = std::max(w, blocks.back().width);
        // Each block brings its height and a gap of 10 below it. The page adds 10 at the top and
        // 10 on either side.
        h += blocks.back().height + 10;
    }
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, w + 20, h + 10, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(page, nullptr);
    SDL_FillRect(page, nullptr, 0xFFF3E6CC);
    int y = 10;
    for (const auto& b : blocks) {
        // A new rectangle for each block, because SDL_BlitSurface writes the clipped result back
        // into it. Its width and height are ignored on input, so zeros will do.
        SDL_Rect at{10 + (w - b.width) / 2, y, 0, 0};
        SDL_BlitSurface(b.surface.get(), nullptr, page, &at);
        y += b.height + 10;
    }
    // The check is just that the image could be written; how it looks is left to the eye. Each run
    // overwrites the last picture.
    EXPECT_EQ(IMG_SavePNG(page, "/tmp/quill_text_sample.png"), 0) << IMG_GetError();
    SDL_FreeSurface(page);
}

}  // namespace
}  // namespace qm
