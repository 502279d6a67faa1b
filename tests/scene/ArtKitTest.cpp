// The art kit: every sprite the scene names exists at its drawn size, paints visible pixels, and
// the glyph table only holds glyphs the emoji font can draw. (The contact sheets of every sprite:
// make sheets, tools/ContactSheets.cpp.)
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/CatalogueTables.h"
#include "platform/Assets.h"
#include "platform/LocalizationPackage.h"
#include "platform/Sprite.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/TextRenderer.h"
#include "scene/ArtKit.h"
#include "scene/Glyphs.h"

namespace {

using qm::Color;
using qm::SdlPainter;
using qm::SpriteLibrary;

struct Stats {
    double coverage = 0;  // mean alpha over the canvas
    // Starting values no pixel can have: a canvas without an opaque pixel keeps them, and so fails
    // any comparison with its real edges.
    int opaqueMinX = 1 << 30, opaqueMaxX = -1, opaqueMinY = 1 << 30, opaqueMaxY = -1;
    Color mean{0, 0, 0, 0};  // alpha-weighted mean colour
};

Stats Measure(const SdlPainter& p) {
    Stats s;
    double a = 0, r = 0, g = 0, b = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const Color c = p.At(x, y);
            a += c.a, r += c.r * c.a, g += c.g * c.a, b += c.b * c.a;
            // Only pixels more than half opaque widen the bounds, so a soft shadow or a smoothed
            // rim does not pass for a filled edge.
            if (c.a > 0.5f) {
                s.opaqueMinX = std::min(s.opaqueMinX, x), s.opaqueMaxX = std::max(s.opaqueMaxX, x);
                s.opaqueMinY = std::min(s.opaqueMinY, y), s.opaqueMaxY = std::max(s.opaqueMaxY, y);
            }
        }
    s.coverage = a / (static_cast<double>(p.width()) * p.height());
    // An empty canvas has no colour to average and would divide by zero; its mean stays
    // transparent black.
    if (a > 0) s.mean = {static_cast<float>(r / a), static_cast<float>(g / a), static_cast<float>(b / a), 1};
    return s;
}

// Sum of the channel differences, from 0 to 3 for channels within 0 to 1; alpha is left out. White
// against (0.9, 1, 0.95) gives 0.15.
float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// The sprites are registered once for the whole suite, so a test that changed the library would
// change it for those after it.
class ArtKitTest : public ::testing::Test {
protected:
    // The library is one shared object, so it is emptied first to keep sprites registered
    // elsewhere out of the checks that walk all of it. The texts must be loaded before
    // RegisterSprites, which takes them; a failed load throws, and no test then runs on pictures
    // without words.
    static void SetUpTestSuite() {
        text_ = std::make_unique<qm::TextRenderer>();
        SpriteLibrary::Get().Clear();
        std::string err;
        if (!texts_.Load(qm::AssetDir() / "texts.tsv", &err)) throw std::runtime_error(err);
        ArtKit::RegisterSprites(texts_);
    }
    static void TearDownTestSuite() {
        SpriteLibrary::Get().Clear();
        text_.reset();
    }
    // Paints a sprite on a fresh canvas of its own size, which the caller owns. Gives null when
    // the name is not registered or the sprite has nothing to paint with.
    static std::unique_ptr<SdlPainter> Paint(const std::string& name) {
        qm::SpritePtr s = SpriteLibrary::Get().Find(name);
        if (!s || !s->paint) return nullptr;
        // The painter gets a plain pointer to the text renderer, which the suite keeps until its
        // last test is done.
        auto p = std::make_unique<SdlPainter>(s->width, s->height, text_.get());
        s->paint(*p);
        return p;
    }
    static std::unique_ptr<qm::TextRenderer> text_;
    static qm::LocalizationPackage texts_;  // the words painted into the per-language pictures
};
// Null until SetUpTestSuite fills it, so no text renderer is made during static initialisation.
std::unique_ptr<qm::TextRenderer> ArtKitTest::text_;
qm::LocalizationPackage ArtKitTest::texts_;

struct Expect {
    std::string name;
    int w, h;
};

// Sprites the scene builds with, at the size it draws them (world sprites at 100 px per unit).
std::vector<Expect> SceneSprites() {
    // Sizes are in pixels: at 100 to the unit, the 1120 x 1600 sky covers 11.2 by 16 units.
    std::vector<Expect> e = {
        {"ui/white", 8, 8},
        {"ui/round", 96, 96},
        {"ui/circle", 128, 128},
        {"ui/panel", 160, 160},
        {"ui/bar", 64, 56},
        {"ui/loading_bg", 1080, 1920},
        {"art/shop_logo", 520, 520},
        {"art/scroll", 120, 120},
        {"art/curtain_emblem", 520, 520},
        {"art/sky", 1120, 1600},
        {"art/houses", 1120, 500},
        {"art/shopfront", 960, 900},
        {"art/pavement", 1120, 160},
        {"art/road", 1120, 340},
        {"deco/plant", 130, 130},
        {"deco/lantern", 90, 90},
        {"deco/flowers", 130, 130},
        {"deco/bench", 160, 110},
        {"deco/balloons", 110, 140},
        {"deco/star", 100, 100},
        {"art/backwall", 1120, 1500},
        {"art/shop_shelves", 1040, 600},
        {"art/shop_window", 360, 300},
        {"art/counter", 1120, 220},
        {"art/drawer", 1120, 1300},
        {"art/cash_band", 1070, 230},
        {"drawer/slot", 195, 320},
        {"day/earlier", 80, 80},
        {"day/current", 80, 80},
        {"day/later", 80, 80},
        {"wh/room", 1080, 1900},
        {"wh/shelf_slot", 200, 200},
        {"wh/floor_slot", 240, 240},
        {"wh/sign", 240, 300},
        {"repair/wheel", 600, 600},
        {"repair/pointer", 80, 300},
        {"Turntable-red", 585, 72},
        {"Turntable-yellow", 585, 72},
        {"Turntable-green", 585, 72},
    };
    for (const char* icon :
         {"coin", "coin_plus", "settings", "close", "calendar", "warehouse", "decoration", "video", "noad", "music",
          "sound", "vibrate", "language", "back", "police", "double", "discount", "star"})
        e.push_back({std::string("icon/") + icon, 96, 96});
    // Five sprites for each item: the plain one, its old and new looks, and two panel pictures. A
    // big item is 240 in all of the first three; any other is 140 plain and 180 in its looks.
    // Panel pictures are 300 for both.
    for (int i = 0; i < 49; ++i) {
        const bool big = Catalogue::IsBigItem(i);
        e.push_back({"item/" + std::to_string(i), big ? 240 : 140, big ? 240 : 140});
        for (const char* look : {"_old", "_new"})
            e.push_back({"item/" + std::to_string(i) + look, big ? 240 : 180, big ? 240 : 180});
        e.push_back({"panel/item_" + std::to_string(i), 300, 300});
        e.push_back({"panel/item_" + std::to_string(i) + "_new", 300, 300});
    }
    for (int t = 0; t < 8; ++t) e.push_back({"type/" + std::to_string(t), 160, 160});
    for (int g = 0; g < 16; ++g) {
        e.push_back({"guest/" + std::to_string(g) + "_front", 170, 260});
        e.push_back({"guest/" + std::to_string(g) + "_back", 170, 260});
    }
    for (int p = 0; p < 2; ++p) e.push_back({"police/" + std::to_string(p), 170, 260});
    e.push_back({"guest/arrested", 170, 260});
    // Each note comes as a single, wider than tall, and as a stack, taller than wide.
    for (const char* key : {"10000", "5000", "1000", "500", "100"}) {
        e.push_back({std::string("money/note_") + key, 160, 80});
        e.push_back({std::string("money/note_") + key + "_stack", 150, 230});
    }
    // Diameters by face value. Size does not follow value: the 5 is wider than the 10. The closest
    // two, 72 and 68, are 4 apart, which is the least gap the money test below accepts.
    const std::map<std::string, int> coin = {{"50", 92}, {"25", 86}, {"10", 68}, {"5", 78}, {"1", 72}};
    for (const auto& [key, d] : coin) {
        e.push_back({"money/coin_" + key, d, d});
        e.push_back({"money/coin_" + key + "_pile", 130, 130});
    }
    return e;
}

TEST_F(ArtKitTest, EverySceneSpriteExistsAtItsDrawnSize) {
    for (const Expect& e : SceneSprites()) {
        SCOPED_TRACE(e.name);
        qm::SpritePtr s = SpriteLibrary::Get().Find(e.name);
        // A missing sprite ends the test, since the lines below read through the pointer; a wrong
        // size is only noted and the loop goes on.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->width, e.w);
        EXPECT_EQ(s->height, e.h);
        EXPECT_EQ(s->pixelsPerUnit, 100.0f);
        EXPECT_TRUE(static_cast<bool>(s->paint));
    }
    // Figures stand on their feet; everything else turns about its middle.
    EXPECT_EQ(SpriteLibrary::Get().Find("guest/13_front")->pivot, (qm::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(SpriteLibrary::Get().Find("police/1")->pivot, (qm::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(SpriteLibrary::Get().Find("item/19")->pivot, (qm::Vec2{0.5f, 0.5f}));
}

TEST_F(ArtKitTest, StretchableShapesAreSlicedWithinTheirSize) {
    // One border serves all four sides. The tightest is the bar: 26 + 26 = 52 of its 56 pixels of
    // height, which leaves 4 to stretch.
    const std::map<std::string, float> sliced = {{"ui/round", 32}, {"ui/panel", 56}, {"ui/bar", 26}};
    for (const auto& [name, border] : sliced) {
        SCOPED_TRACE(name);
        qm::SpritePtr s = SpriteLibrary::Get().Find(name);
        EXPECT_EQ(s->borderL, border);
        EXPECT_EQ(s->borderB, border);
        EXPECT_EQ(s->borderR, border);
        EXPECT_EQ(s->borderT, border);
    }
    // These only have to be sliced; their border widths are free to change as long as they pass
    // the loop below.
    for (const char* name : {"bubble/right", "bubble/left", "drawer/slot", "drawer/outline", "drawer/glow", "wh/frame"})
        EXPECT_TRUE(SpriteLibrary::Get().Find(name)->sliced()) << name;
    // Walks everything registered, so a new sliced sprite is checked without being listed here.
    // Opposite borders must add up to less than the side, or no middle would be left to stretch.
    for (const auto& [name, s] : SpriteLibrary::Get().all()) {
        if (!s->sliced()) continue;
        SCOPED_TRACE(name);
        EXPECT_LT(s->borderL + s->borderR, static_cast<float>(s->width));
        EXPECT_LT(s->borderB + s->borderT, static_cast<float>(s->height));
    }
}

TEST_F(ArtKitTest, RegisteringAgainKeepsTheSprites) {
    qm::SpritePtr before = SpriteLibrary::Get().Find("item/0");
    const size_t count = SpriteLibrary::Get().all().size();
    ArtKit::RegisterSprites(texts_);
    // Compares the pointers, not the contents: a second registration must leave the very same
    // sprite in place, so that holders of the old pointer and later finders share one object.
    EXPECT_EQ(SpriteLibrary::Get().Find("item/0"), before);
    EXPECT_EQ(SpriteLibrary::Get().all().size(), count);
}

// Every sprite paints something, and pictures that fill their box really reach its edges.
TEST_F(ArtKitTest, EverySpritePaintsVisiblePixels) {
    // Pictures that must cover their whole canvas. The others may leave clear space around their
    // shape.
    const std::set<std::string> fullBleed = {"ui/white",     "ui/loading_bg", "art/sky",    "art/pavement", "art/road",
                                             "art/backwall", "art/counter",   "art/drawer", "wh/room"};
    for (const auto& [name, sprite] : SpriteLibrary::Get().all()) {
        SCOPED_TRACE(name);
        auto p = Paint(name);
        ASSERT_TRUE(p);
        const Stats s = Measure(*p);
        // Coverage counts alpha, so on a 100 x 100 sprite this asks for more than 500 solid
        // pixels, or 1000 half-clear ones.
        EXPECT_GT(s.coverage, 0.05) << "almost nothing painted";
        if (fullBleed.count(name)) {
            EXPECT_GT(s.coverage, 0.99);
            // Coverage alone would miss a thin gap: one clear column in 1080 costs under 0.1
            // percent. The bounds catch it, as each side needs at least one opaque pixel on its
            // outermost row or column.
            EXPECT_EQ(s.opaqueMinX, 0);
            EXPECT_EQ(s.opaqueMinY, 0);
            EXPECT_EQ(s.opaqueMaxX, p->width() - 1);
            EXPECT_EQ(s.opaqueMaxY, p->height() - 1);
        }
    }
}

// Tintable shapes are white or light grey so that an image's colour sets their colour.
TEST_F(ArtKitTest, TintableShapesAreNeutralAndLight) {
    for (const char* name : {"ui/white", "ui/round", "ui/circle", "ui/panel", "ui/bar"}) {
        SCOPED_TRACE(name);
        auto p = Paint(name);
        const Color c = p->At(p->width() / 2, p->height() / 2);
        EXPECT_FLOAT_EQ(c.a, 1.0f);
        // The weakest channel has to pass, so a bright but coloured middle fails.
        EXPECT_GT(std::min({c.r, c.g, c.b}), 0.9f);
        const Stats s = Measure(*p);
        // The gap between the strongest and weakest channel of the mean is 0 for any pure grey;
        // this catches a colour cast away from the middle pixel.
        EXPECT_LT(std::max({s.mean.r, s.mean.g, s.mean.b}) - std::min({s.mean.r, s.mean.g, s.mean.b}), 0.05f);
    }
}

TEST_F(ArtKitTest, MoneyIsTellApartByColourAndCoinsBySize) {
    const char* notes[] = {"10000", "5000", "1000", "500", "100"};
    std::vector<Color> colours;
    // All notes are the same size, so colour is what has to tell them apart. Clear pixels carry no
    // weight in the mean.
    for (const char* key : notes) colours.push_back(Measure(*Paint(std::string("money/note_") + key)).mean);
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = i + 1; j < colours.size(); ++j)
            EXPECT_GT(Distance(colours[i], colours[j]), 0.15f) << notes[i] << " vs " << notes[j];
    // No two coins alike at a glance: each pair differs clearly in colour and in size.
    const char* coins[] = {"50", "25", "10", "5", "1"};
    std::vector<Color> faces;
    std::vector<int> sizes;
    for (const char* key : coins) {
        faces.push_back(Measure(*Paint(std::string("money/coin_") + key)).mean);
        // Coins are registered as wide as they are tall, so the width serves as the diameter.
        sizes.push_back(SpriteLibrary::Get().Find(std::string("money/coin_") + key)->width);
    }
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j) {
            // A smaller colour gap than the notes need, because coins must differ in size as well.
            EXPECT_GT(Distance(faces[i], faces[j]), 0.08f) << coins[i] << " vs " << coins[j];
            EXPECT_GE(std::abs(sizes[i] - sizes[j]), 4) << coins[i] << " vs " << coins[j];
        }
}

TEST(GlyphsTest, EveryGlyphIsInTheEmojiFont) {
    // TTF_Init counts its calls, so this one is paired with the TTF_Quit at the end, whatever else
    // uses the library meanwhile.
    ASSERT_EQ(TTF_Init(), 0);
    // Read from the system's font folder: the test fails on a machine without this font installed.
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 109);
    ASSERT_TRUE(font) << TTF_GetError();
    qm::TextRenderer text;
    for (const std::string& g : Glyphs::All()) {
        SCOPED_TRACE(g);
        // One code point each: a sequence would depend on shaping.
        const auto lead = static_cast<unsigned char>(g[0]);
        // The first byte of a UTF-8 character tells its length: below 0x80 one byte, below 0xE0
        // two, below 0xF0 three, otherwise four.
        const size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Any further code point makes the string longer than its first character: a trailing
        // variation selector, for one, adds three bytes and fails here.
        ASSERT_EQ(g.size(), len);
        // Drops the length marker from the first byte: with four bytes the mask is 0xFF >> 5 =
        // 0x07, with two it is 0x1F.
        char32_t cp = len == 1 ? lead : lead & (0xFF >> (len + 1));
        // Each following byte adds its low six bits. F0 9F 98 80 goes 0, 0x1F, 0x7D8, 0x1F600.
        for (size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(g[i]) & 0x3F);
        // The 32-bit call is needed because most emoji lie above 0xFFFF, beyond the reach of the
        // 16-bit one.
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)));
        SdlPainter p(64, 64, &text);
        // Having the glyph in the font is not enough: it must also come out of the painter's own
        // text path as visible pixels.
        p.Emoji(g, 0, 0, 64, 64);
        EXPECT_GT(Measure(p).coverage, 0.1) << "the glyph draws (almost) nothing";
    }
    // The font has to be closed while the library is still up, so this comes before TTF_Quit.
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(GlyphsTest, TwinItemsLookDifferentAndGroupsMatchTheCatalogue) {
    std::set<std::string> pictures;
    for (int i = 0; i < Glyphs::kItemCount; ++i) {
        const Glyphs::ItemGlyph& g = Glyphs::Item(i);
        // Exactly one of the two must be given: an item with both a glyph and a drawing fails, and
        // so does an item with neither.
        EXPECT_NE(*g.glyph == '\0', g.drawn == Glyphs::Drawn::None) << "item " << i << ": a glyph or a drawing";
        // Two items may share a glyph as long as the badge, drawing or tint differs. The bars keep
        // the parts from running together into a false match.
        const std::string key = std::string(g.glyph) + "|" + g.badge + "|" + std::to_string(static_cast<int>(g.drawn)) +
                                "|" + std::to_string(g.tint);
        EXPECT_TRUE(pictures.insert(key).second) << "item " << i << " looks like an earlier item";
    }
    // Each number is the first past the end of its table and equals the loop limit used in
    // SceneSprites, so a table that grows needs both places changed.
    EXPECT_THROW(Glyphs::Item(49), std::out_of_range);
    EXPECT_THROW(Glyphs::Item(-1), std::out_of_range);
    EXPECT_THROW(Glyphs::Type(8), std::out_of_range);
    EXPECT_THROW(Glyphs::Guest(16), std::out_of_range);
    EXPECT_THROW(Glyphs::Police(2), std::out_of_range);
}

TEST(GlyphsTest, GuestTagsNameTheCriminalsAndEveryoneElse) {
    EXPECT_STREQ(Glyphs::GuestTag(Glyphs::kRobberGuest), "Robber");
    EXPECT_STREQ(Glyphs::GuestTag(Glyphs::kThiefGuest), "Thieves");
    int robbers = 0, thieves = 0, boys = 0, girls = 0;
    for (int g = 0; g < Glyphs::kGuestCount; ++g) {
        // Copied into a string so that the comparisons below look at the text, not at the address
        // of a literal.
        const std::string tag = Glyphs::GuestTag(g);
        robbers += tag == "Robber", thieves += tag == "Thieves", boys += tag == "boy", girls += tag == "girl";
    }
    EXPECT_EQ(robbers, 1);
    EXPECT_EQ(thieves, 1);
    EXPECT_GT(boys, 0);
    EXPECT_GT(girls, 0);
    // With the four counts adding up to every guest, a misspelt or empty tag cannot go unnoticed.
    EXPECT_EQ(robbers + thieves + boys + girls, Glyphs::kGuestCount);
}

}  // namespace
