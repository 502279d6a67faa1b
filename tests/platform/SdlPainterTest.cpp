/*
 * Draws shapes, gradients, shadows, text and emoji on small offscreen canvases and judges them by
 * the pixels read back through At(), so no reference image is needed. AlphaSum turns a picture
 * into an area, PartialPixels measures how soft its edges are, and InkOf finds where the solid
 * pixels lie. Draw calls take canvas units while At() takes pixels: the two agree at scale 1 and
 * have to be converted at other scales. Text and emoji need a TextRenderer handed to the painter,
 * which the fixture further down owns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/TextRenderer.h"

namespace qm {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr float kPi = std::numbers::pi_v<float>;

// With opaque paint on an empty canvas the sum is the covered area in pixels, because an edge
// pixel adds just the fraction of it that is covered. A 50 by 30 rectangle gives about 1500
// wherever its edges fall.
double AlphaSum(const SdlPainter& p) {
    double sum = 0;
    for (int y = 0; y < p.pixelHeight(); ++y)
        for (int x = 0; x < p.pixelWidth(); ++x) sum += p.At(x, y).a;
    return sum;
}

// The margins of 0.05 keep pixels that are empty or full but for rounding out of the count.
int PartialPixels(const SdlPainter& p) {
    int n = 0;
    for (int y = 0; y < p.pixelHeight(); ++y)
        for (int x = 0; x < p.pixelWidth(); ++x) {
            const float a = p.At(x, y).a;
            if (a > 0.05f && a < 0.95f) ++n;
        }
    return n;
}

TEST(SdlPainterTest, ShapesCoverTheirAreaWithSoftEdges) {
    struct Case {
        const char* name;
        std::function<void(SdlPainter&)> draw;
        double area;
        Vec2 inside, outside;
    };
    const Vec2 tri[] = {{10, 10}, {110, 20}, {40, 100}};
    // The areas come from geometry. A round rectangle loses (4 - pi) * r^2 at its corners: 4800 -
    // 0.858 * 400 is about 4457. Strokes lie inside the outline, so the hole of the 80 by 60 one
    // with width 4 is 72 by 52 with radius 10 - 4 = 6. The triangle is half the cross product of
    // two sides, (100, 10) and (30, 90): 4350.
    const Case cases[] = {
        {"rect", [](SdlPainter& p) { p.FillRect(10.5f, 20.25f, 50, 30, kRed); }, 50.0 * 30, {30, 30}, {5, 5}},
        {"round rect",
         [](SdlPainter& p) { p.FillRoundRect(10, 10, 80, 60, 20, kRed); },
         80.0 * 60 - (4 - kPi) * 400,
         {50, 40},
         {11, 11}},
        {"round rect stroke",
         [](SdlPainter& p) { p.StrokeRoundRect(10, 10, 80, 60, 10, 4, kRed); },
         (80.0 * 60 - (4 - kPi) * 100) - (72.0 * 52 - (4 - kPi) * 36),
         {12, 40},
         {50, 40}},
        {"circle", [](SdlPainter& p) { p.FillCircle(60, 60, 40, kRed); }, kPi * 1600, {60, 60}, {25, 25}},
        {"ring",
         [](SdlPainter& p) { p.StrokeCircle(60, 60, 40, 6, kRed); },
         kPi * (1600 - 34 * 34),
         {22, 60},
         {60, 60}},
        {"ellipse", [](SdlPainter& p) { p.FillEllipse(60, 60, 50, 20, kRed); }, kPi * 50 * 20, {60, 60}, {60, 30}},
        {"triangle",
         [&](SdlPainter& p) { p.FillPolygon(tri, 3, kRed); },
         0.5 * std::fabs(100.0 * 90 - 10 * 30),
         {50, 40},
         {100, 90}},
        {"gradient",
         [](SdlPainter& p) { p.VerticalGradient(0, 0, 120, 50, kRed, kBlue); },
         120.0 * 50,
         {60, 25},
         {60, 80}},
    };
    // A scaled painter draws the same picture in fewer pixels: the area shrinks with the canvas.
    for (const float scale : {1.0f, 0.5f, 0.3f})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(scale));
            SdlPainter p(120, 120, nullptr, scale);
            c.draw(p);
            // Uses the painter's real pixel ratio, not the requested scale, since the canvas is
            // rounded to whole pixels. At 0.3 the rectangle of 1500 units becomes 1500 * 0.09 =
            // 135 pixels, with 4.7 allowed either way.
            const double area = c.area * p.scaleX() * p.scaleY();
            EXPECT_NEAR(AlphaSum(p), area, area * 0.02 + 2.0);
            if (scale < 0.5f) continue;  // the probes sit too near the edges for a coarser canvas
            // Probes are given in canvas units: (50, 40) at scale 0.5 reads pixel (25, 20).
            auto at = [&](Vec2 v) { return p.At(static_cast<int>(v.x * scale), static_cast<int>(v.y * scale)); };
            EXPECT_GT(at(c.inside).a, 0.99f);
            EXPECT_EQ(at(c.outside).a, 0.0f);
        }
}

TEST(SdlPainterTest, AScaledCanvasIsRoundedAndStillFilledEdgeToEdge) {
    // 3 * 0.5 = 1.5 rounds up to 2 pixels, so the true ratio is 2/3 and not the 0.5 asked for.
    SdlPainter p(3, 3, nullptr, 0.5f);
    EXPECT_EQ(p.width(), 3);
    EXPECT_EQ(p.height(), 3);
    EXPECT_EQ(p.pixelWidth(), 2);
    EXPECT_FLOAT_EQ(p.scaleX(), 2.0f / 3.0f);
    // Drawing has to use that true ratio. With 0.5 the rectangle would end at pixel 1.5 and leave
    // the last row and column half covered.
    p.FillRect(0, 0, 3, 3, kRed);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_FLOAT_EQ(p.At(x, y).a, 1.0f);
    const SdlPainter q(100, 50, nullptr, 0.25f);
    EXPECT_EQ(q.pixelWidth(), 25);
    EXPECT_EQ(q.pixelHeight(), 13);
    // 10 * 0.001 would round to no pixels at all, so a side is kept at one pixel or more.
    const SdlPainter tiny(10, 10, nullptr, 0.001f);
    EXPECT_EQ(tiny.pixelWidth(), 1);
    // NaN is in the list because it fails every ordered comparison, so a test such as scale <= 0
    // would let it through.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_THROW(SdlPainter(10, 10, nullptr, bad), std::invalid_argument) << bad;
    EXPECT_THROW(SdlPainter(5000, 10, nullptr, 2.0f), std::invalid_argument);
}

TEST(SdlPainterTest, CurvedEdgesAreAntialiased) {
    SdlPainter p(120, 120);
    // The outline is 2 * pi * 40.5, about 254 units long, which lies well inside the bounds below.
    // Its rightmost point is x = 100.5, the middle of pixel 100.
    p.FillCircle(60, 60, 40.5f, kRed);
    // Roughly one partial pixel per unit of outline.
    EXPECT_GT(PartialPixels(p), 150);
    EXPECT_LT(PartialPixels(p), 400);
    // A pixel straddling the outline is about half covered.
    EXPECT_NEAR(p.At(100, 60).a, 0.5f, 0.1f);

    SdlPainter q(40, 40);
    // The rectangle runs from 10.5 to 20.5, so columns 10 and 20 are half covered and 11 to 19 are
    // full.
    q.FillRect(10.5f, 10, 10, 10, kRed);
    EXPECT_NEAR(q.At(10, 15).a, 0.5f, 0.01f);
    EXPECT_NEAR(q.At(20, 15).a, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(q.At(15, 15).a, 1.0f);
}

TEST(SdlPainterTest, PolygonsFollowTheNonZeroRuleAndConcaveOutlines) {
    SdlPainter p(100, 100);
    // An L: the notch at the top right stays empty.
    const Vec2 l[] = {{10, 10}, {40, 10}, {40, 60}, {90, 60}, {90, 90}, {10, 90}};
    // The probe at (70, 30) is inside the bounding box but in the notch; the other two are in the
    // upright and in the foot of the L.
    p.FillPolygon(l, 6, kRed);
    EXPECT_EQ(p.At(70, 30).a, 0.0f);
    EXPECT_GT(p.At(20, 30).a, 0.99f);
    EXPECT_GT(p.At(70, 75).a, 0.99f);
    // A pentagram wound one way: the centre has winding 2 and is filled.
    SdlPainter s(100, 100);
    Vec2 star[5];
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees join every second corner, so the outline goes round the centre
        // twice. An even-odd fill would leave the centre empty.
        const float a = -kPi / 2 + static_cast<float>(i) * 4 * kPi / 5;
        star[i] = {50 + 45 * std::cos(a), 50 + 45 * std::sin(a)};
    }
    s.FillPolygon(star, 5, kRed);
    EXPECT_GT(s.At(50, 50).a, 0.99f);
}

TEST(SdlPainterTest, BlendingIsStraightAlphaOver) {
    SdlPainter p(4, 4);
    p.FillRect(0, 0, 4, 4, kBlue);
    // Half of the new colour plus half of the old gives 0.5 red and 0.5 blue, and alpha 0.5 + 1 *
    // 0.5 stays 1.
    p.FillRect(0, 0, 4, 4, {1, 0, 0, 0.5f});
    Color c = p.At(1, 1);
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // Over transparency the colour is kept and only the alpha is partial.
    SdlPainter q(4, 4);
    // At() has to return straight colour: a premultiplied value would read 0.2 * 0.25 = 0.05 for
    // red.
    q.FillRect(0, 0, 4, 4, {0.2f, 0.6f, 1.0f, 0.25f});
    c = q.At(2, 2);
    EXPECT_NEAR(c.r, 0.2f, 0.01f);
    EXPECT_NEAR(c.g, 0.6f, 0.01f);
    EXPECT_NEAR(c.a, 0.25f, 0.01f);
}

TEST(SdlPainterTest, GradientMixesWithoutGreyingTowardsTransparent) {
    SdlPainter p(10, 100);
    // The lower end is transparent black. Mixing the channels separately would leave red near 0.1
    // at row 90, so the colours have to be weighted by their alpha.
    p.VerticalGradient(0, 0, 10, 100, kRed, {0, 0, 0, 0});
    EXPECT_GT(p.At(5, 0).a, 0.98f);
    EXPECT_NEAR(p.At(5, 50).a, 0.5f, 0.02f);
    EXPECT_LT(p.At(5, 99).a, 0.02f);
    EXPECT_GT(p.At(5, 90).r, 0.98f);  // still red, only fainter
    SdlPainter q(10, 100);
    q.VerticalGradient(0, 0, 10, 100, kRed, kBlue);
    EXPECT_NEAR(q.At(5, 50).r, 0.5f, 0.02f);
    EXPECT_NEAR(q.At(5, 50).b, 0.5f, 0.02f);
}

TEST(SdlPainterTest, ShadowFadesOutwardOverTheBlurDistance) {
    SdlPainter p(200, 200);
    p.Shadow(50, 50, 100, 100, 10, 24, {0, 0, 0, 0.6f});
    EXPECT_NEAR(p.At(100, 100).a, 0.6f, 0.02f);
    float last = 1;
    // Walks from the centre to the right through the edge at 150; alpha may not rise on the way,
    // apart from rounding.
    for (int x = 100; x < 200; x += 4) {
        const float a = p.At(x, 100).a;
        EXPECT_LE(a, last + 1e-3f);
        last = a;
    }
    EXPECT_GT(p.At(155, 100).a, 0.02f);  // soft past the edge
    EXPECT_LT(p.At(145, 100).a, 0.59f);  // and soft inside it
    EXPECT_EQ(p.At(185, 100).a, 0.0f);
    // At half scale the blur reaches half as many pixels.
    SdlPainter half(200, 200, nullptr, 0.5f);
    half.Shadow(50, 50, 100, 100, 10, 24, {0, 0, 0, 0.6f});
    // Pixel (x / 2, 50) of the half canvas shows the same spot as (x, 100) of the full one.
    for (int x = 100; x < 200; x += 10) EXPECT_NEAR(half.At(x / 2, 50).a, p.At(x, 100).a, 0.06f) << x;
}

TEST(SdlPainterTest, BadInputDrawsNothingAndBadSizesThrow) {
    EXPECT_THROW(SdlPainter(0, 10), std::invalid_argument);
    EXPECT_THROW(SdlPainter(10, SdlPainter::kMaxSide + 1), std::invalid_argument);
    SdlPainter p(20, 20);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    p.FillRect(nan, 0, 10, 10, kRed);
    p.FillCircle(10, 10, -5, kRed);
    p.FillRoundRect(0, 0, 10, 10, nan, kRed);  // a bad radius is a square corner
    p.FillPolygon(nullptr, 3, kRed);
    const Vec2 two[] = {{0, 0}, {10, 10}};
    p.FillPolygon(two, 2, kRed);
    // A blur of NaN counts as none. Red over opaque red keeps alpha at 1, so the shadow adds
    // nothing to the sum of 10 * 10 = 100.
    p.Shadow(0, 0, 10, 10, 2, nan, kRed);
    p.Text("no renderer", 0, 0, 20, 20, 12, kRed);
    EXPECT_NEAR(AlphaSum(p), 100.0, 0.5);  // the square corner and the unblurred shadow over it
    EXPECT_EQ(p.At(15, 15).a, 0.0f);
}

TEST(SdlPainterTest, FinishColoursTransparentNeighboursAndEmptiesThePainter) {
    SdlPainter p(8, 8);
    p.FillRect(0, 0, 4, 8, {0.2f, 0.8f, 0.4f, 1});
    // Column 3 is the last painted one. Its transparent neighbour takes over its colour with alpha
    // 0, so that a filtered texture does not blend black into the edge.
    auto s = p.Finish();
    ASSERT_NE(s, nullptr);
    const auto* row = static_cast<const uint32_t*>(s->pixels);
    EXPECT_EQ(row[4] >> 24, 0u);
    EXPECT_EQ(row[4] & 0xFFFFFF, row[3] & 0xFFFFFF);
    EXPECT_EQ(row[6], 0u);  // two pixels away: untouched
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(s.get(), &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    // Finish passed the surface on to s, so later draw calls find none and have to do nothing.
    p.FillRect(0, 0, 8, 8, kRed);  // harmless afterwards
    EXPECT_EQ(p.surface(), nullptr);
}

// Painters hold a pointer to this renderer. They are locals of the test bodies and so are gone
// before the fixture destroys it.
class SdlPainterTextTest : public ::testing::Test {
protected:
    TextRenderer text;
};

TEST_F(SdlPainterTextTest, EmojiFillsItsBoxInColourKeepingAspect) {
    SdlPainter p(200, 100, &text);
    p.Emoji("\xF0\x9F\x8D\x8E", 0, 0, 200, 100);  // red apple
    int ink = 0, coloured = 0, minX = 200, maxX = -1, minY = 100, maxY = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const Color c = p.At(x, y);
            if (c.a < 0.5f) continue;
            ++ink;
            // A glyph in plain black or grey has equal channels and would not count, so this tells
            // a colour emoji from a monochrome one.
            if (std::fabs(c.r - c.g) > 0.2f || std::fabs(c.g - c.b) > 0.2f) ++coloured;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    EXPECT_GT(ink, 3000);
    EXPECT_GT(coloured, ink / 2);
    // Fitted to the height, centred across.
    EXPECT_LE(minY, 2);
    EXPECT_GE(maxY, 97);
    EXPECT_NEAR((minX + maxX) / 2.0, 100.0, 3.0);
    // Stretched to the box, the apple would be nearly 200 wide.
    EXPECT_LT(maxX - minX, 120);
}

struct Ink {
    int minX, maxX, minY, maxY, pixels;
};

// Bounds are inclusive pixels with alpha above one half. With no ink the minima stay at the canvas
// size and the maxima at -1, so callers check maxX before using the rest.
Ink InkOf(const SdlPainter& p) {
    Ink k{p.pixelWidth(), -1, p.pixelHeight(), -1, 0};
    for (int y = 0; y < p.pixelHeight(); ++y)
        for (int x = 0; x < p.pixelWidth(); ++x)
            if (p.At(x, y).a > 0.5f) {
                k.minX = std::min(k.minX, x), k.maxX = std::max(k.maxX, x);
                k.minY = std::min(k.minY, y), k.maxY = std::max(k.maxY, y);
                ++k.pixels;
            }
    return k;
}

TEST_F(SdlPainterTextTest, TextIsCentredInItsBox) {
    SdlPainter p(300, 100, &text);
    p.Text("Sale", 0, 0, 300, 100, 40, {0, 0, 0, 1});
    const Ink k = InkOf(p);
    // An empty canvas would pass the centring checks below, as (300 - 1) / 2 = 149.5 is close to
    // 150.
    ASSERT_GE(k.maxX, 0);
    EXPECT_NEAR((k.minX + k.maxX) / 2.0, 150.0, 6.0);
    EXPECT_NEAR((k.minY + k.maxY) / 2.0, 50.0, 8.0);
    EXPECT_GT(k.maxY - k.minY, 20);
}

TEST_F(SdlPainterTextTest, ScaledTextAndEmojiAreSetAtTheScaledSize) {
    for (const bool emoji : {false, true}) {
        SCOPED_TRACE(emoji ? "emoji" : "text");
        // Both painters get the same calls in canvas units; the half one has 150 by 50 pixels.
        SdlPainter full(300, 100, &text), half(300, 100, &text, 0.5f);
        for (SdlPainter* p : {&full, &half}) {
            if (emoji)
                p->Emoji("\xF0\x9F\x8D\x8E", 100, 0, 100, 100);
            else
                p->Text("Sale", 0, 0, 300, 100, 40, {0, 0, 0, 1});
        }
        const Ink f = InkOf(full), h = InkOf(half);
        ASSERT_GE(h.maxX, 0);
        // The same picture at half the size, in the same place: not a small one in the corner.
        EXPECT_NEAR(h.maxX - h.minX, (f.maxX - f.minX) / 2.0, 3.0);
        EXPECT_NEAR(h.maxY - h.minY, (f.maxY - f.minY) / 2.0, 3.0);
        // Sums of the bounds stand for twice the centre, so 4 here allows the centre to be off by
        // 2 pixels.
        EXPECT_NEAR(h.minX + h.maxX, (f.minX + f.maxX) / 2.0, 4.0);
        EXPECT_NEAR(h.minY + h.maxY, (f.minY + f.maxY) / 2.0, 4.0);
        // Half the size in both directions leaves a quarter of the pixels.
        EXPECT_NEAR(h.pixels, f.pixels / 4.0, f.pixels * 0.1);
    }
}

}  // namespace
}  // namespace qm
