// Decorations the player buys that the street and shop art do not already hold: a vase of flowers
// for the window sill, a service bell for the counter, a flower box under the shop window, a
// chalkboard sign for the pavement and a pennant line along the facade; and the sparkle that
// marks a piece when it is bought.
#include <cmath>

#include "scene/ArtDraw.h"
#include "scene/ArtParts.h"
#include "scene/Glyphs.h"
#include "scene/Palette.h"

namespace ArtKit {

using namespace ArtDraw;

namespace {

const Color kShadow{0.2f, 0.12f, 0.06f, 0.3f};

void Vase(Painter& p) {
    // Tulips first, so the vase's rim sits in front of their stems.
    p.Emoji(Glyphs::kTulip, 4, 0, 46, 62);
    p.Emoji(Glyphs::kTulip, 34, 2, 46, 60);
    p.Emoji(Glyphs::kBouquet, 14, -4, 54, 66);
    p.FillEllipse(44, 124, 30, 5, kShadow);
    const Color glaze = Hex(0x2F8F9D);
    FillPath(p, {{26, 60}, {62, 60}, {58, 72}, {70, 96}, {62, 122}, {26, 122}, {18, 96}, {30, 72}}, glaze);
    p.FillRoundRect(22, 54, 44, 12, 5, Shade(glaze, -0.2f));
    p.FillRect(22, 92, 48, 6, Palette::kGold);
    p.FillEllipse(32, 88, 4, 14, Alpha(Color::White(), 0.35f));
}

void Bell(Painter& p) {
    p.FillEllipse(50, 72, 40, 6, kShadow);
    p.FillRoundRect(10, 58, 80, 12, 5, Palette::kWoodDark);
    p.FillRoundRect(14, 54, 72, 8, 4, Palette::kWood);
    FillPie(p, {50, 54}, 32, 180, 360, Hex(0xE0A82E));
    FillPie(p, {50, 54}, 26, 200, 250, Alpha(Color::White(), 0.45f));
    p.FillRect(46, 14, 8, 10, Hex(0xB9791E));
    p.FillCircle(50, 12, 7, Hex(0xF2C14E));
}

// A round wall clock in a wooden rim, hands at ten past ten.
void WallClock(Painter& p) {
    p.Shadow(10, 16, 100, 100, 50, 8, kShadow);
    p.FillCircle(60, 60, 52, Palette::kWoodDark);
    p.FillCircle(60, 58, 50, Palette::kWood);
    p.FillCircle(60, 58, 40, Palette::kCream);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 0.5236f;
        const float r0 = i % 3 ? 34.0f : 30.0f;
        Line(p, {60 + std::cos(a) * r0, 58 + std::sin(a) * r0}, {60 + std::cos(a) * 37, 58 + std::sin(a) * 37},
             i % 3 ? 2.5f : 4.0f, Palette::kWoodDark);
    }
    Line(p, {60, 58}, {44, 48}, 5, Palette::kInk);
    Line(p, {60, 58}, {82, 46}, 3.5f, Palette::kInk);
    p.FillCircle(60, 58, 4, Palette::kRed);
    p.FillEllipse(46, 36, 12, 6, Alpha(Color::White(), 0.5f));
}

void WindowBox(Painter& p) {
    const float w = static_cast<float>(p.width());
    for (int i = 0; i < 7; ++i) {
        const char* g = i % 3 == 1 ? Glyphs::kBouquet : Glyphs::kTulip;
        p.Emoji(g, 8.0f + static_cast<float>(i) * (w - 70) / 6.0f, 0, 54, 54);
    }
    p.Shadow(6, 46, w - 12, 30, 8, 6, kShadow);
    p.FillRoundRect(0, 40, w, 34, 8, Palette::kWoodDark);
    p.FillRoundRect(4, 42, w - 8, 26, 6, Palette::kWood);
    for (float x = 40; x < w - 20; x += 80) p.FillRect(x, 46, 3, 18, Alpha(Palette::kWoodDark, 0.5f));
}

void Chalkboard(Painter& p) {
    p.FillEllipse(50, 128, 44, 6, kShadow);
    Line(p, {20, 126}, {38, 8}, 7, Palette::kWoodDark);
    Line(p, {80, 126}, {62, 8}, 7, Palette::kWoodDark);
    p.FillRoundRect(12, 14, 76, 84, 8, Palette::kWood);
    p.FillRoundRect(18, 20, 64, 72, 5, Hex(0x2E3B36));
    p.FillRoundRect(26, 30, 48, 6, 3, Alpha(Palette::kCream, 0.8f));
    p.Emoji(Glyphs::kTag, 34, 42, 32, 32);
    p.FillRoundRect(28, 80, 44, 5, 2, Alpha(Palette::kCream, 0.6f));
}

// Two lines of pennants, left and right of the shop sign; the middle is left empty for it.
void Pennants(Painter& p) {
    const float w = static_cast<float>(p.width()), gap0 = w * 0.25f, gap1 = w * 0.75f;
    const Color flags[4] = {Palette::kRed, Palette::kGold, Palette::kTeal, Palette::kCream};
    for (int side = 0; side < 2; ++side) {
        const float a = side ? gap1 : 6, b = side ? w - 6 : gap0;
        auto sag = [a, b](float x) {
            const float t = (x - a) / (b - a) - 0.5f;
            return 8 + 14 * (1 - 4 * t * t);
        };
        constexpr int kFlags = 6;
        for (int i = 0; i < kFlags; ++i) {
            const float x0 = a + (b - a) * static_cast<float>(i) / kFlags + 4;
            const float x1 = a + (b - a) * static_cast<float>(i + 1) / kFlags - 4;
            const float y0 = sag(x0), y1 = sag(x1);
            FillPath(p, {{x0, y0}, {x1, y1}, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f + 40}}, flags[(i + side) % 4]);
        }
        for (int i = 0; i < 12; ++i) {
            const float x0 = a + (b - a) * static_cast<float>(i) / 12,
                        x1 = a + (b - a) * static_cast<float>(i + 1) / 12;
            Line(p, {x0, sag(x0)}, {x1, sag(x1)}, 3, Palette::kWoodDark);
        }
    }
}

void Sparkles(Painter& p) {
    Glow(p, {120, 120}, 110, Alpha(Palette::kGold, 0.8f));
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785f;
        const float r = i % 2 ? 70.0f : 95.0f;
        Sparkle(p, {120 + std::cos(a) * r, 120 + std::sin(a) * r}, i % 2 ? 12.0f : 18.0f, Hex(0xFFF6C8));
    }
    Sparkle(p, {120, 120}, 34, Color::White());
}

}  // namespace

void RegisterDecor() {
    Add("deco/shop_vase", 90, 130, Vase);
    Add("deco/shop_bell", 100, 80, Bell);
    Add("deco/wall_clock", 120, 120, WallClock);
    Add("deco/window_box", 460, 80, WindowBox);
    Add("deco/chalkboard", 100, 134, Chalkboard);
    Add("deco/pennants", 940, 60, Pennants);
    Add("fx/decoration", 240, 240, Sparkles);
}

}  // namespace ArtKit
