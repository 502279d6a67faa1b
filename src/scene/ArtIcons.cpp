// Button icons, about 96 canvas pixels: symbols in cream over a soft dark edge so they read on
// any button colour, and a few pictures taken from the emoji font.
#include <cmath>
#include <string>
#include <vector>

#include "scene/ArtDraw.h"
#include "scene/ArtParts.h"
#include "scene/Glyphs.h"
#include "scene/Palette.h"

namespace ArtKit {

using namespace ArtDraw;

namespace {

constexpr int kIcon = 96;
const Color kSymbol = Hex(0xFFF8EC);
const Color kEdge{0.18f, 0.10f, 0.05f, 0.35f};

// A symbol drawn twice: once dark and a little lower as its shadow, then in its colour.
template <class Draw>
void Lifted(Painter& p, Draw draw, Color c = kSymbol) {
    // Works only if the drawing function adds both offsets to all its coordinates and paints in
    // the colour it is given. A part that ignored them would land in the same place twice and show
    // no shadow.
    draw(p, 0.0f, 3.0f, kEdge);
    draw(p, 0.0f, 0.0f, c);
}

// Each measure is a share of r, so the coin keeps its look at radius 42 on its own and at 38
// beside the plus badge.
void Coin(Painter& p, float cx, float cy, float r) {
    p.FillCircle(cx, cy + r * 0.08f, r, Hex(0xB9791E));
    p.FillCircle(cx, cy, r, Hex(0xF7B928));
    p.FillCircle(cx, cy, r * 0.76f, Hex(0xE59E1A));
    // The lighter face is smaller than the ring below it and shifted up by 0.04 r. The two touch
    // at the top (0.72 + 0.04 = 0.76) and leave a darker crescent of 0.08 r at the bottom, about 3
    // pixels at r = 42.
    p.FillCircle(cx, cy - r * 0.04f, r * 0.72f, Hex(0xFFC83D));
    p.Text("$", cx - r, cy - r, r * 2, r * 2, static_cast<int>(r * 1.15f), Hex(0xB06A10));
    p.FillEllipse(cx - r * 0.38f, cy - r * 0.45f, r * 0.22f, r * 0.12f, Alpha(Color::White(), 0.7f));
}

void Badge(Painter& p, float cx, float cy, float r, Color fill) {
    p.FillCircle(cx, cy + 2, r, Shade(fill, -0.35f));
    p.FillCircle(cx, cy, r, fill);
    p.StrokeCircle(cx, cy, r, 4, Color::White());
}

// arm is half the length of a bar and t its thickness: 11 and 6 give two bars of 22 by 6. The
// corner radius of half the thickness makes the ends fully round.
void Plus(Painter& p, float cx, float cy, float arm, float t, Color c) {
    p.FillRoundRect(cx - arm, cy - t * 0.5f, arm * 2, t, t * 0.5f, c);
    p.FillRoundRect(cx - t * 0.5f, cy - arm, t, arm * 2, t * 0.5f, c);
}

// Walks once round the rim in 32 points, four to a tooth and 11.25 degrees apart: two at radius 42
// for the tip, then two at 32 for the gap. The sloping flanks are the straight edges between the
// two radii.
void Gear(Painter& p, float dx, float dy, Color c) {
    const Vec2 o{48 + dx, 48 + dy};
    std::vector<Vec2> path;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // The index is made a float before it is divided; whole-number division would give 0 for
        // each i below 32 and put all points at one angle. The -90 starts at the top, and 5.6 is
        // about half a step.
        const float a = (static_cast<float>(i) / (kTeeth * 4) * 360.0f - 90.0f + 5.6f) * 3.14159265f / 180.0f;
        const float r = (i % 4 < 2) ? 42.0f : 32.0f;
        path.push_back({o.x + std::cos(a) * r, o.y + std::sin(a) * r});
    }
    // The hub is a real hole, so the button shows through it.
    FillPath(p, Holed(path, CirclePath(o, 14)), c);
}

// Two bars 80 long, crossed at the centre. With their round ends they reach about 31 pixels from
// it to each side, so the cross covers roughly 17 to 79 of the 96.
void Cross(Painter& p, float dx, float dy, Color c) {
    FillTurnedRoundRect(p, {48 + dx, 48 + dy}, 80, 18, 9, 45, c);
    FillTurnedRoundRect(p, {48 + dx, 48 + dy}, 80, 18, 9, -45, c);
}

void Arrow(Painter& p, float dx, float dy, Color c) {
    Line(p, {24 + dx, 48 + dy}, {76 + dx, 48 + dy}, 16, c);
    Line(p, {24 + dx, 48 + dy}, {48 + dx, 24 + dy}, 16, c);
    Line(p, {24 + dx, 48 + dy}, {48 + dx, 72 + dy}, 16, c);
}

// Each stem ends at the height of its note head's centre (72 and 64) so that the oval hides the
// square end. The beam rises 10 pixels to the right and covers both stem tops.
void Note(Painter& p, float dx, float dy, Color c) {
    p.FillEllipse(30 + dx, 72 + dy, 14, 11, c);
    p.FillEllipse(68 + dx, 64 + dy, 14, 11, c);
    p.FillRect(38 + dx, 22 + dy, 7, 50, c);
    p.FillRect(76 + dx, 14 + dy, 7, 50, c);
    FillPath(p, {{38 + dx, 22 + dy}, {83 + dx, 12 + dy}, {83 + dx, 26 + dy}, {38 + dx, 36 + dy}}, c);
}

void Speaker(Painter& p, float dx, float dy, Color c) {
    p.FillRoundRect(12 + dx, 36 + dy, 20, 24, 4, c);
    // The cone starts at x = 28, inside the box that ends at 32, so no seam shows between them.
    // The sound waves are arcs about 0 degrees, which points right.
    FillPath(p, {{28 + dx, 36 + dy}, {50 + dx, 18 + dy}, {50 + dx, 78 + dy}, {28 + dx, 60 + dy}}, c);
    FillArc(p, {48 + dx, 48 + dy}, 20, 7, -45, 45, c);
    FillArc(p, {48 + dx, 48 + dy}, 34, 7, -50, 50, c);
}

void Phone(Painter& p, float dx, float dy, Color c) {
    p.StrokeRoundRect(32 + dx, 14 + dy, 32, 68, 9, 6, c);
    p.FillRoundRect(42 + dx, 70 + dy, 12, 5, 2.5f, c);
    // Multiplying by side mirrors the zigzag: the left one swings between x = 22 and 16, the right
    // one between 74 and 80, both bending away from the phone.
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = 48 + dx + side * 26;
        Line(p, {x0, 30 + dy}, {x0 + side * 6, 40 + dy}, 5, c);
        Line(p, {x0 + side * 6, 40 + dy}, {x0, 50 + dy}, 5, c);
        Line(p, {x0, 50 + dy}, {x0 + side * 6, 60 + dy}, 5, c);
    }
}

// Three stars from back to front: a darker one set lower as the edge, the gold one, and a small
// pale one shifted up and left as the shine. Offsets scale with r, so at 44 the edge shows about
// 2.6 pixels.
void Star(Painter& p, float cx, float cy, float r) {
    FillPath(p, StarPath({cx, cy + r * 0.06f}, r, r * 0.48f, 5), Hex(0xD08A12));
    FillPath(p, StarPath({cx, cy}, r, r * 0.48f, 5), Hex(0xFFC83D));
    FillPath(p, StarPath({cx - r * 0.05f, cy - r * 0.05f}, r * 0.55f, r * 0.27f, 5), Alpha(Hex(0xFFE58A), 0.9f));
}

}  // namespace

void RegisterIcons() {
    Add("icon/coin", kIcon, kIcon, [](Painter& p) { Coin(p, 48, 46, 42); });
    // The coin is smaller and moved up and left to leave room for the badge, whose disc reaches 72
    // + 20 = 92 of 96 pixels. The plus shares the badge's centre.
    Add("icon/coin_plus", kIcon, kIcon, [](Painter& p) {
        Coin(p, 42, 44, 38);
        Badge(p, 72, 70, 20, Palette::kGreen);
        Plus(p, 72, 70, 11, 6, Color::White());
    });
    // Symbols go through Lifted for their dark edge. The coin, the emoji and the pictures further
    // down have colours of their own and are painted directly.
    Add("icon/settings", kIcon, kIcon, [](Painter& p) { Lifted(p, Gear); });
    Add("icon/close", kIcon, kIcon, [](Painter& p) { Lifted(p, Cross); });
    Add("icon/back", kIcon, kIcon, [](Painter& p) { Lifted(p, Arrow); });
    Add("icon/music", kIcon, kIcon, [](Painter& p) { Lifted(p, Note); });
    Add("icon/sound", kIcon, kIcon, [](Painter& p) { Lifted(p, Speaker); });
    Add("icon/vibrate", kIcon, kIcon, [](Painter& p) { Lifted(p, Phone); });
    Add("icon/calendar", kIcon, kIcon, [](Painter& p) { p.Emoji(Glyphs::kCalendar, 6, 6, 84, 84); });
    Add("icon/warehouse", kIcon, kIcon, [](Painter& p) { p.Emoji(Glyphs::kBox, 6, 6, 84, 84); });
    Add("icon/decoration", kIcon, kIcon, [](Painter& p) { p.Emoji(Glyphs::kPottedPlant, 6, 4, 84, 88); });
    Add("icon/language", kIcon, kIcon, [](Painter& p) { p.Emoji(Glyphs::kGlobe, 8, 8, 80, 80); });
    Add("icon/police", kIcon, kIcon, [](Painter& p) { p.Emoji(Glyphs::kSiren, 6, 6, 84, 84); });

    // The mark of a rewarded video: a screen with a play button.
    Add("icon/video", kIcon, kIcon, [](Painter& p) {
        p.FillRoundRect(8, 20, 80, 62, 14, Shade(Palette::kTeal, -0.4f));
        p.FillRoundRect(8, 16, 80, 62, 14, Color::White());
        p.FillRoundRect(14, 22, 68, 50, 10, Palette::kTeal);
        // The triangle's middle height, 47, is that of the white plate (16 + 62 / 2), so the play
        // mark sits level.
        FillPath(p, {{40, 32}, {62, 47}, {40, 62}}, Color::White());
    });
    // Shown over an offer when no video can be played.
    Add("icon/noad", kIcon, kIcon, [](Painter& p) {
        p.StrokeCircle(48, 48, 44, 12, Palette::kRed);
        FillTurnedRoundRect(p, {48, 48}, 80, 12, 6, 45, Palette::kRed);
    });
    Add("icon/double", kIcon, kIcon, [](Painter& p) {
        // Twelve shallow points, 46 out and 36 in, give a seal rather than a star. The darker copy
        // lies 3 pixels lower as its edge.
        FillPath(p, StarPath({48, 50}, 46, 36, 12, -90), Shade(Palette::kGold, -0.3f));
        FillPath(p, StarPath({48, 47}, 46, 36, 12, -90), Palette::kGold);
        p.Text("x2", 10, 14, 76, 64, 40, Palette::kInk);
    });
    Add("icon/discount", kIcon, kIcon, [](Painter& p) {
        const std::vector<Vec2> tag = {{8, 40}, {36, 12}, {86, 12}, {86, 68}, {36, 68}};
        // A copy is lowered for the edge, so the tag itself keeps its points.
        std::vector<Vec2> low = tag;
        for (Vec2& v : low) v.y += 4;
        FillPath(p, low, Shade(Palette::kRed, -0.35f));
        FillPath(p, tag, Palette::kRed);
        // The string hole is a white dot, not a real hole like the gear's. It lies level with the
        // tag's tip at y = 40 and ends at x = 34, where the text box begins.
        p.FillCircle(28, 40, 6, Color::White());
        p.Text("%", 34, 12, 50, 56, 40, Color::White());
    });
    Add("icon/star", kIcon, kIcon, [](Painter& p) { Star(p, 48, 50, 44); });
}

}  // namespace ArtKit
