// The 49 items in their five looks (on the counter, dusty in the warehouse, repaired, and the two
// card pictures) and the type pictures of a buyer's request. Most items are emoji glyphs; the
// few the font has no fitting glyph for are drawn from shapes in the same flat style.
#include <algorithm>
#include <string>

#include "data/CatalogueTables.h"
#include "platform/Math.h"
#include "scene/ArtDraw.h"
#include "scene/ArtKit.h"
#include "scene/ArtParts.h"
#include "scene/Glyphs.h"
#include "scene/Palette.h"

namespace ArtKit {

using namespace ArtDraw;
using Glyphs::Drawn;

namespace {

const Color kGroundShadow{0.12f, 0.07f, 0.03f, 0.28f};

// Box turns coordinates on a grid of about 0 to 100 into the item's place and size on the canvas.
// Its Rect takes two opposite corners, not a corner with width and height as the Painter calls do.
// Layers go from back to front: lower cover, pages, upper cover, spine, label.
void Book(Painter& p, const Box& b, Color c) {
    b.Rect(p, 20, 12, 82, 92, 6, Shade(c, -0.3f));
    b.Rect(p, 74, 16, 84, 88, 3, Hex(0xF5F0E6));
    b.Rect(p, 20, 8, 78, 88, 6, c);
    b.Rect(p, 20, 8, 32, 88, 4, Shade(c, -0.25f));
    b.Rect(p, 42, 24, 70, 40, 4, Shade(c, 0.45f));
    b.Rect(p, 46, 29, 66, 31, 1, Shade(c, -0.2f));
    b.Rect(p, 46, 34, 60, 36, 1, Shade(c, -0.2f));
    b.Rect(p, 36, 74, 74, 78, 2, Shade(c, 0.25f));
}

// The body is drawn twice, the darker copy reaching 4 further down as a rounded base. The steel
// ring comes after the cap and covers the joint, where the cap overlaps the body from 24 to 26.
void Thermos(Painter& p, const Box& b, Color c) {
    b.Rect(p, 30, 26, 70, 94, 14, Shade(c, -0.25f));
    b.Rect(p, 30, 24, 70, 90, 14, c);
    b.Rect(p, 33, 8, 67, 26, 6, Shade(c, -0.35f));
    b.Rect(p, 36, 4, 64, 12, 4, Shade(c, -0.45f));
    b.Rect(p, 30, 24, 70, 31, 2, Hex(0xC9CED6));
    b.Rect(p, 30, 54, 70, 64, 2, Shade(c, 0.4f));
    b.Rect(p, 37, 34, 43, 84, 3, Alpha(Color::White(), 0.35f));
}

void Handbag(Painter& p, const Box& b, Color c) {
    // The handle goes first. Its arc ends at height 44 and the bag starts at 40, so the body hides
    // both ends.
    FillArc(p, b.P(50, 44), b.S(26), b.S(7), 180, 360, Shade(c, -0.35f));
    b.Rect(p, 14, 42, 86, 90, 14, Shade(c, -0.3f));
    b.Rect(p, 14, 40, 86, 86, 14, c);
    b.Rect(p, 14, 40, 86, 60, 12, Shade(c, -0.12f));
    b.Rect(p, 18, 58, 82, 61, 1, Shade(c, -0.3f));
    b.Poly(p, {{50, 52}, {57, 60}, {50, 68}, {43, 60}}, Palette::kGold);
    b.Rect(p, 22, 46, 30, 80, 4, Alpha(Color::White(), 0.2f));
}

// Handle and blade are painted twice, a darker shape and then a slightly smaller lighter one,
// which leaves a rim. The blade follows the neck so that it covers the neck's upper end.
void Spatula(Painter& p, const Box& b, Color c) {
    b.Seg(p, 84, 92, 56, 52, 11, Palette::kWoodDark);
    b.Seg(p, 84, 92, 60, 58, 7, Palette::kWood);
    b.Circle(p, 82, 89, 3, Palette::kWoodDark);
    b.Seg(p, 56, 52, 46, 38, 6, Shade(c, -0.25f));
    FillTurnedRoundRect(p, b.P(34, 24), b.S(34), b.S(40), b.S(7), -36, Shade(c, -0.3f));
    FillTurnedRoundRect(p, b.P(33, 22), b.S(32), b.S(38), b.S(6), -36, c);
    for (int i = -1; i <= 1; ++i)
        FillTurnedRoundRect(p, b.P(33 + static_cast<float>(i) * 6.5f, 22 + static_cast<float>(i) * 4.7f), b.S(4),
                            b.S(20), b.S(2), -36, Shade(c, -0.35f));
}

// The whole fork is laid down dark and thick before the thinner light strokes. Finishing one arm
// at a time would let the dark edge of the next cut across the light wood at the joint (50, 60).
// The bands follow, and the pouch covers the point where they meet.
void Slingshot(Painter& p, const Box& b, Color c) {
    const Color dark = Shade(c, -0.3f);
    b.Seg(p, 50, 94, 50, 58, 13, dark);
    b.Seg(p, 50, 60, 26, 20, 12, dark);
    b.Seg(p, 50, 60, 74, 20, 12, dark);
    b.Seg(p, 50, 92, 50, 58, 8, c);
    b.Seg(p, 50, 60, 27, 22, 7, c);
    b.Seg(p, 50, 60, 73, 22, 7, c);
    b.Rect(p, 44, 74, 56, 84, 2, Hex(0x5A3A22));
    const Color band = Palette::kRed;
    b.Seg(p, 27, 22, 50, 44, 4, band);
    b.Seg(p, 73, 22, 50, 44, 4, band);
    b.Ellipse(p, 50, 45, 8, 5, Hex(0x6B4A2E));
}

// Three visible faces over a black hexagon; the black left between the stickers forms the grid
// lines. The item's tint is not used, since the colours are fixed in the table below.
void Cube(Painter& p, const Box& b) {
    const Vec2 top{50, 6}, left{12, 28}, right{88, 28}, mid{50, 50}, low{50, 94}, lowL{12, 72}, lowR{88, 72};
    const Color body = Hex(0x222222);
    b.Poly(p, {top, right, lowR, low, lowL, left}, body);
    // A face is a corner and the two edges leaving it, enough because each one is a parallelogram.
    // On the second face, left + e1 + e2 = (12 + 38 + 0, 28 + 22 + 44) = (50, 94), which is low.
    struct Face {
        Vec2 o, e1, e2;
        // Read as i * 3 + j, where i steps along e1 and j along e2. Entry 5 is therefore i = 1, j
        // = 2: the middle along the first edge and the last along the second.
        uint32_t colours[9];
    };
    const Face faces[3] = {
        {left,
         {top.x - left.x, top.y - left.y},
         {mid.x - left.x, mid.y - left.y},
         {0xFFFFFF, 0xF2C14E, 0xFFFFFF, 0x4DB04F, 0xFFFFFF, 0xF2C14E, 0xFFFFFF, 0xE0544A, 0xFFFFFF}},
        {left,
         {mid.x - left.x, mid.y - left.y},
         {lowL.x - left.x, lowL.y - left.y},
         {0xE0544A, 0xE0544A, 0x3F86D0, 0xF28C28, 0xE0544A, 0xE0544A, 0xE0544A, 0x4DB04F, 0xE0544A}},
        {mid,
         {right.x - mid.x, right.y - mid.y},
         {low.x - mid.x, low.y - mid.y},
         {0x3F86D0, 0x3F86D0, 0xF2C14E, 0x3F86D0, 0x3F86D0, 0xE0544A, 0xFFFFFF, 0x3F86D0, 0x3F86D0}},
    };
    // Share of a cell left free on each side of a sticker. The first runs from 0.07 / 3 = 0.023 to
    // 0.93 / 3 = 0.31 of the edge and the next starts at 0.357, so the black line between them is
    // twice the gap.
    constexpr float kGap = 0.07f;
    for (int f = 0; f < 3; ++f) {
        const Face& face = faces[f];
        // The top keeps its full colours, the left face is a little darker and the right one
        // darkest, which makes the flat shapes read as a solid.
        const float shade = f == 0 ? 0.0f : (f == 1 ? -0.12f : -0.22f);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const float a0 = (static_cast<float>(i) + kGap) / 3, a1 = (static_cast<float>(i) + 1 - kGap) / 3;
                const float b0 = (static_cast<float>(j) + kGap) / 3, b1 = (static_cast<float>(j) + 1 - kGap) / 3;
                // Maps a place on the face, 0 to 1 along each edge, to the drawing's grid, so the
                // stickers slant with the face.
                auto at = [&](float s, float t) {
                    return Vec2{face.o.x + face.e1.x * s + face.e2.x * t, face.o.y + face.e1.y * s + face.e2.y * t};
                };
                b.Poly(p, {at(a0, b0), at(a1, b0), at(a1, b1), at(a0, b1)}, Shade(Hex(face.colours[i * 3 + j]), shade));
            }
    }
}

void InkBottle(Painter& p, const Box& b, Color c) {
    b.Rect(p, 22, 46, 78, 94, 16, Shade(c, -0.4f));
    b.Rect(p, 22, 44, 78, 90, 16, c);
    b.Rect(p, 38, 30, 62, 48, 4, Shade(c, -0.2f));
    b.Rect(p, 36, 22, 64, 33, 4, Palette::kWood);
    b.Rect(p, 30, 58, 70, 78, 4, Palette::kCream);
    b.Rect(p, 35, 64, 65, 67, 1, Palette::kWoodDark);
    b.Rect(p, 35, 70, 58, 73, 1, Palette::kWoodDark);
    b.Rect(p, 27, 50, 33, 84, 3, Alpha(Color::White(), 0.3f));
    // The quill is an emoji, so it needs canvas pixels: the box's corner plus scaled lengths.
    // Painted last, it stands in front of the neck and the cork.
    p.Emoji(Glyphs::kQuill, b.x + b.S(44), b.y, b.S(54), b.S(54));
}

void Gramophone(Painter& p, const Box& b, Color brass) {
    b.Rect(p, 14, 66, 86, 94, 6, Palette::kWoodDark);
    b.Rect(p, 14, 64, 86, 90, 6, Palette::kWood);
    b.Rect(p, 22, 72, 78, 84, 4, Shade(Palette::kWood, -0.15f));
    // The record and its label are flat ovals, as if seen from low in front, and they overlap the
    // top edge of the wooden case.
    b.Ellipse(p, 50, 64, 32, 7, Hex(0x222222));
    b.Ellipse(p, 50, 63, 8, 2.5f, Palette::kRed);
    b.Seg(p, 74, 62, 60, 44, 4, Hex(0xB8BEC6));
    // The horn flares up and to the left from the tone arm.
    b.Poly(p, {{62, 48}, {56, 40}, {10, 10}, {4, 36}}, Shade(brass, -0.15f));
    b.Poly(p, {{62, 46}, {57, 41}, {14, 14}, {8, 32}}, brass);
    b.Ellipse(p, 10, 22, 9, 16, Shade(brass, -0.35f));
    b.Ellipse(p, 11, 22, 6, 12, Hex(0x3A2A18));
    b.Seg(p, 30, 24, 48, 38, 2.5f, Alpha(Color::White(), 0.45f));
}

void Pipe(Painter& p, const Box& b, Color c) {
    // The stem goes first and runs on to 58, past the bowl's left side at 52, so the bowl hides
    // where they join.
    b.Seg(p, 58, 70, 14, 54, 9, Shade(c, -0.3f));
    b.Seg(p, 58, 68, 16, 52, 6, c);
    b.Seg(p, 18, 53, 6, 48, 7, Hex(0x2A2A2A));
    b.Rect(p, 52, 34, 86, 84, 12, Shade(c, -0.3f));
    b.Rect(p, 54, 34, 86, 80, 12, c);
    b.Ellipse(p, 70, 36, 15, 5, Shade(c, -0.55f));
    b.Ellipse(p, 70, 37, 11, 3, Hex(0xE07A3A));
    b.Rect(p, 58, 44, 63, 74, 2.5f, Alpha(Color::White(), 0.25f));
    // Smoke puffs drift up and left, growing and fading: radius 4 at opacity 0.7, then 5.5 at
    // 0.55, then 7 at 0.4.
    for (int i = 0; i < 3; ++i)
        b.Circle(p, 72 - static_cast<float>(i) * 6, 24 - static_cast<float>(i) * 9, 4 + static_cast<float>(i) * 1.5f,
                 Alpha(Hex(0xCFCFCF), 0.7f - 0.15f * static_cast<float>(i)));
}

// A new drawn shape needs a case here, or its item comes out with just its shadow and any badge.
// PaintItem sends None to the emoji path before it gets this far.
void DrawnItem(Painter& p, const Glyphs::ItemGlyph& g, const Box& b) {
    const Color c = Hex(g.tint);
    switch (g.drawn) {
        case Drawn::Book: Book(p, b, c); break;
        case Drawn::Thermos: Thermos(p, b, c); break;
        case Drawn::Handbag: Handbag(p, b, c); break;
        case Drawn::Spatula: Spatula(p, b, c); break;
        case Drawn::Slingshot: Slingshot(p, b, c); break;
        case Drawn::Cube: Cube(p, b); break;
        case Drawn::InkBottle: InkBottle(p, b, c); break;
        case Drawn::Gramophone: Gramophone(p, b, c); break;
        case Drawn::Pipe: Pipe(p, b, c); break;
        case Drawn::None: break;
    }
}

Color NameColour(int index) {
    // Starts from a cream default, and the result of FromHex is not checked, so what stands in c
    // after the call is what the card gets.
    Color c = Palette::kCreamDark;
    qm::Color::FromHex(Catalogue::kColor[static_cast<size_t>(index)], c);
    return c;
}

enum class Look { Counter, Old, New };

// Paints from back to front: glow, shadow, item, then dust or sparkles. Measures are shares of the
// canvas width because the looks are registered at 140, 180 or 240 pixels; the canvas has to be
// square, as the height is never read.
void PaintLook(Painter& p, int index, Look look) {
    const float s = static_cast<float>(p.width());
    if (look == Look::New) Glow(p, {s * 0.5f, s * 0.48f}, s * 0.5f, Hex(0xFFE7A0));
    p.FillEllipse(s * 0.5f, s * 0.9f, s * 0.34f, s * 0.055f, kGroundShadow);
    // Centred across, from 0.07 to 0.93 of the width. The lower edge at 0.03 + 0.86 = 0.89 meets
    // the shadow, whose centre is at 0.9.
    PaintItem(p, index, s * 0.07f, s * 0.03f, s * 0.86f);
    if (look == Look::Old) {
        // Dust: a faint veil and flecks over the middle of the picture.
        p.FillEllipse(s * 0.5f, s * 0.46f, s * 0.3f, s * 0.26f, Color{0.62f, 0.58f, 0.52f, 0.22f});
        for (int i = 0; i < 14; ++i) {
            // The seed depends only on the item and the fleck, so a repaint gives the same dust
            // while items differ from one another. Steps of 5 leave room for the three values each
            // fleck takes: k, k + 1 and k + 2.
            const uint32_t k = static_cast<uint32_t>(index * 37 + i * 5);
            const float x = s * (0.3f + 0.4f * Hash01(k)), y = s * (0.26f + 0.4f * Hash01(k + 1));
            p.FillCircle(x, y, s * (0.012f + 0.014f * Hash01(k + 2)), Color{0.55f, 0.5f, 0.44f, 0.6f});
        }
        p.FillEllipse(s * 0.36f, s * 0.3f, s * 0.1f, s * 0.04f, Color{0.85f, 0.82f, 0.76f, 0.35f});
    } else if (look == Look::New) {
        // Top left, clear of a badge in the other corner.
        Sparkle(p, {s * 0.86f, s * 0.42f}, s * 0.07f, Color::White());
        Sparkle(p, {s * 0.84f, s * 0.7f}, s * 0.05f, Palette::kGold);
        Sparkle(p, {s * 0.2f, s * 0.76f}, s * 0.045f, Color::White());
        // Ends at 0.32 of the width, while an item's badge starts at 0.07 + 0.63 * 0.86 = 0.61.
        p.Emoji(Glyphs::kSparkles, s * 0.02f, s * 0.02f, s * 0.3f, s * 0.3f);
    }
}

void PaintCard(Painter& p, int index, bool repaired) {
    // Has to match the 300 x 300 canvas these cards are registered with; several positions below
    // are plain pixels for that size.
    const float s = 300;
    const Color back = Mix(NameColour(index), Palette::kCream, 0.72f);
    Card(p, 14, 10, s - 28, s - 30, 36, Palette::kCreamDark, 10);
    p.FillRoundRect(24, 18, s - 48, s - 46, 28, back);
    p.FillCircle(s * 0.5f, s * 0.47f, 104, Alpha(Color::White(), 0.45f));
    // Glow and gold frame go under the item; the sparkles wait until after it so that they lie in
    // front.
    if (repaired) {
        Glow(p, {s * 0.5f, s * 0.47f}, 130, Hex(0xFFE7A0));
        p.StrokeRoundRect(14, 10, s - 28, s - 30, 36, 8, Palette::kGold);
    }
    p.FillEllipse(s * 0.5f, s * 0.8f, 80, 11, kGroundShadow);
    PaintItem(p, index, 55, 40, 190);
    if (repaired) {
        Sparkle(p, {250, 120}, 20, Color::White());
        Sparkle(p, {240, 200}, 15, Palette::kGold);
        p.Emoji(Glyphs::kSparkles, 26, 24, 74, 74);
    }
}

}  // namespace

// The common way to paint an item, on the counter, in the warehouse and on the cards. It fills a
// square of the given size with its top left corner at (x, y).
void PaintItem(Painter& p, int index, float x, float y, float size) {
    const Glyphs::ItemGlyph& g = Glyphs::Item(index);
    if (g.drawn != Drawn::None)
        DrawnItem(p, g, Box(x, y, size));
    else
        p.Emoji(g.glyph, x, y, size, size);
    // An empty badge text means none. The first character is read directly, so the pointer must
    // not be null.
    if (*g.badge) {
        // A pale disc behind the badge keeps it apart from the item. Both are centred at 0.8 and
        // 0.17 of the size (0.63 + 0.34 / 2 = 0.8), and the radius of 0.19 leaves a rim of 0.02
        // round it.
        p.FillCircle(x + size * 0.8f, y + size * 0.17f, size * 0.19f, Color{1, 1, 1, 0.6f});
        p.Emoji(g.badge, x + size * 0.63f, y, size * 0.34f, size * 0.34f);
    }
}

void RegisterItems() {
    for (int i = 0; i < Glyphs::kItemCount; ++i) {
        // World units to pixels at 100 a unit. The added half rounds to the nearest pixel, as the
        // cast alone would cut 139.99 down to 139. Small items get 140 pixels and big ones 240.
        const int px = static_cast<int>(ItemSize(i) * 100.0f + 0.5f);
        // The warehouse's looks are painted at the size they stand in their slots.
        const int stored = static_cast<int>(WarehouseItemSize(i) * 100.0f + 0.5f);
        const std::string n = "item/" + std::to_string(i);
        // Painters run after the loop has moved on, so each holds its own copy of i.
        Add(n, px, px, [i](Painter& p) { PaintLook(p, i, Look::Counter); });
        Add(n + "_old", stored, stored, [i](Painter& p) { PaintLook(p, i, Look::Old); });
        Add(n + "_new", stored, stored, [i](Painter& p) { PaintLook(p, i, Look::New); });
        Add("panel/item_" + std::to_string(i), 300, 300, [i](Painter& p) { PaintCard(p, i, false); });
        Add("panel/item_" + std::to_string(i) + "_new", 300, 300, [i](Painter& p) { PaintCard(p, i, true); });
    }
    for (int t = 0; t < Glyphs::kTypeCount; ++t) {
        // Copied into a string that the painter then owns, so it does not depend on the table's
        // text later.
        const std::string glyph = Glyphs::Type(t);
        Add("type/" + std::to_string(t), 160, 160, [glyph](Painter& p) {
            p.FillEllipse(80, 146, 52, 9, kGroundShadow);
            p.Emoji(glyph, 12, 8, 136, 136);
        });
    }
}

}  // namespace ArtKit
