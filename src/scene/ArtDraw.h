#pragma once
// The art kit's brushes: colour arithmetic, the shapes the painter lacks (turned rounded
// rectangles, stars, arcs, thick lines) and the shorthand that registers a sprite.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Painter.h"
#include "platform/Sprite.h"

namespace ArtDraw {

using qm::Color;
using qm::Painter;
using qm::Vec2;

// 0xRRGGBB.
Color Hex(uint32_t rgb, float alpha = 1.0f);
Color Mix(Color a, Color b, float t);
// k > 0 lightens toward white, k < 0 darkens toward black; alpha is kept.
Color Shade(Color c, float k);
Color Alpha(Color c, float alpha);
// A fixed scatter for texture details (grain, dust): the same n always gives the same 0..1.
float Hash01(uint32_t n);

// Outline of a rounded rectangle centred at c, turned clockwise by `degrees` (y points down).
std::vector<Vec2> RoundRectPath(Vec2 c, float w, float h, float r, float degrees = 0);
// A star with `points` tips, the first pointing at `degrees` (-90 is straight up).
std::vector<Vec2> StarPath(Vec2 c, float outer, float inner, int points, float degrees = -90);
std::vector<Vec2> CirclePath(Vec2 c, float r);
// One outline with a hole cut out of it (the painter fills by the non-zero rule).
std::vector<Vec2> Holed(std::vector<Vec2> outer, const std::vector<Vec2>& hole);
void FillPath(Painter& p, const std::vector<Vec2>& path, Color c);

void FillTurnedRoundRect(Painter& p, Vec2 c, float w, float h, float r, float degrees, Color col);
// A band along a circle from a0 to a1 degrees (0 points right, angles grow clockwise).
void FillArc(Painter& p, Vec2 c, float r, float thickness, float a0, float a1, Color col);
// A circle sector from a0 to a1 degrees.
void FillPie(Painter& p, Vec2 c, float r, float a0, float a1, Color col);
// A thick segment with round ends.
void Line(Painter& p, Vec2 a, Vec2 b, float thickness, Color col);
// A rounded card lifted off the page by a soft shadow below it.
void Card(Painter& p, float x, float y, float w, float h, float r, Color fill, float lift = 8);
// A soft round glow: concentric discs fading out.
void Glow(Painter& p, Vec2 c, float r, Color col);
// Wood planks across a box: a base colour with a few grain streaks.
void Planks(Painter& p, float x, float y, float w, float h, float plank, Color base, bool vertical);

// A little four-pointed sparkle.
void Sparkle(Painter& p, Vec2 c, float r, Color col);

// Painting in a square design space of 100 x 100 units mapped onto a box of the canvas.
struct Box {
    float x, y, k;  // top-left of the design space and canvas pixels per unit
    Box(float bx, float by, float size) : x(bx), y(by), k(size / 100.0f) {}
    Vec2 P(float u, float v) const { return {x + u * k, y + v * k}; }
    float S(float d) const { return d * k; }
    void Rect(Painter& p, float u0, float v0, float u1, float v1, float r, Color c) const;
    void Circle(Painter& p, float u, float v, float r, Color c) const;
    void Ellipse(Painter& p, float u, float v, float ru, float rv, Color c) const;
    void Poly(Painter& p, std::initializer_list<Vec2> pts, Color c) const;
    void Seg(Painter& p, float u0, float v0, float u1, float v1, float t, Color c) const;
};

struct Slices {
    float l = 0, b = 0, r = 0, t = 0;
    static Slices All(float v) { return {v, v, v, v}; }
};
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kFeet{0.5f, 0.0f};

// Registers a sprite at 100 pixels per world unit (UI sprites are canvas pixels at that scale).
qm::SpritePtr Add(const std::string& name, int w, int h, std::function<void(Painter&)> paint, Vec2 pivot = kCentre,
                  Slices slices = {});

}  // namespace ArtDraw
