/*
 * Turns shapes into outlines of points and hands them to the painter as filled polygons. The path
 * builders only compute points; most fill helpers build or take such an outline and end in
 * FillPath, while simpler shapes go straight to the painter. Box scales design units to canvas
 * pixels and then uses the same routes. Nothing here keeps state between calls except through Add,
 * which passes a finished sprite description to the shared SpriteLibrary.
 */
#include "scene/ArtDraw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ArtDraw {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Enough points that a curve reads smooth at the sizes sprites are painted.
int ArcSteps(float r, float sweepDeg) {
    // Scales the points of a full circle by the share swept: radius 100 over 90 degrees gives 22,
    // radius 5 gives 3. The floor of 2 also keeps callers from dividing by zero on an empty sweep,
    // and a negative sweep counts like a positive one.
    return std::clamp(static_cast<int>(std::fabs(sweepDeg) / 360.0f * std::max(12.0f, r * 0.9f)), 2, 256);
}

Vec2 OnCircle(Vec2 c, float r, float deg) { return {c.x + r * std::cos(deg * kDeg), c.y + r * std::sin(deg * kDeg)}; }
}  // namespace

Color Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Shade(Color c, float k) {
    const Color target = k >= 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
    return Mix(c, target, std::fabs(k));
}

Color Alpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

float Hash01(uint32_t n) {
    n ^= n >> 16;
    n *= 0x7feb352dU;
    n ^= n >> 15;
    n *= 0x846ca68bU;
    n ^= n >> 16;
    // The low 24 bits fit a float exactly, so the result spans 0 to 1 with both ends included.
    return static_cast<float>(n & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

std::vector<Vec2> RoundRectPath(Vec2 c, float w, float h, float r, float degrees) {
    // Limits the radius to half the shorter side, so the corner centres never cross: 100 by 20
    // with r 30 becomes r 10, giving hx 40 and hy 0. Width and height must not be negative.
    r = std::clamp(r, 0.0f, std::min(w, h) * 0.5f);
    const float hx = w * 0.5f - r, hy = h * 0.5f - r;
    std::vector<Vec2> local;
    // Corners clockwise from the bottom right (y down).
    const Vec2 centres[4] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
    const int steps = r > 0 ? ArcSteps(r, 90) : 0;
    for (int k = 0; k < 4; ++k) {
        const float a0 = 90.0f * static_cast<float>(k);
        if (steps == 0) {
            local.push_back(centres[k]);
            continue;
        }
        for (int i = 0; i <= steps; ++i)
            local.push_back(OnCircle(centres[k], r, a0 + 90.0f * static_cast<float>(i) / static_cast<float>(steps)));
    }
    const float cs = std::cos(degrees * kDeg), sn = std::sin(degrees * kDeg);
    std::vector<Vec2> out;
    out.reserve(local.size());
    for (const Vec2& v : local) out.push_back({c.x + v.x * cs - v.y * sn, c.y + v.x * sn + v.y * cs});
    return out;
}

std::vector<Vec2> StarPath(Vec2 c, float outer, float inner, int points, float degrees) {
    std::vector<Vec2> out;
    // Tips and notches alternate, so 5 points make 10 vertices 36 degrees apart, the even ones on
    // the outer radius. Fewer than 2 points count as 2.
    const int n = std::max(2, points) * 2;
    for (int i = 0; i < n; ++i)
        out.push_back(
            OnCircle(c, (i % 2) ? inner : outer, degrees + 360.0f * static_cast<float>(i) / static_cast<float>(n)));
    return out;
}

std::vector<Vec2> CirclePath(Vec2 c, float r) {
    const int steps = ArcSteps(r, 360);
    std::vector<Vec2> out;
    // Stops one step short of 360 degrees, which would repeat the first point.
    for (int i = 0; i < steps; ++i)
        out.push_back(OnCircle(c, r, 360.0f * static_cast<float>(i) / static_cast<float>(steps)));
    return out;
}

std::vector<Vec2> Holed(std::vector<Vec2> outer, const std::vector<Vec2>& hole) {
    if (outer.empty() || hole.empty()) return outer;
    // Both loops run the same way round; walking the hole backwards makes it cancel out.
    const Vec2 start = outer.front();
    // Closes the outer loop, then crosses to the hole's last point, walks the hole back to its
    // first, closes it and returns. The crossing is travelled once each way, so it encloses no
    // area; inside the hole the windings sum to +1 - 1 = 0.
    outer.push_back(start);
    for (auto it = hole.rbegin(); it != hole.rend(); ++it) outer.push_back(*it);
    outer.push_back(hole.back());
    outer.push_back(start);
    return outer;
}

void FillPath(Painter& p, const std::vector<Vec2>& path, Color c) {
    if (path.size() >= 3) p.FillPolygon(path.data(), static_cast<int>(path.size()), c);
}

void FillTurnedRoundRect(Painter& p, Vec2 c, float w, float h, float r, float degrees, Color col) {
    FillPath(p, RoundRectPath(c, w, h, r, degrees), col);
}

// Runs out along the outer edge and back along the inner one to form a single outline. The
// thickness grows inward from r; at r or more the inner edge collapses to the centre and the band
// becomes a pie.
void FillArc(Painter& p, Vec2 c, float r, float thickness, float a0, float a1, Color col) {
    const int steps = ArcSteps(r, a1 - a0);
    std::vector<Vec2> path;
    const float inner = std::max(0.0f, r - thickness);
    for (int i = 0; i <= steps; ++i)
        path.push_back(OnCircle(c, r, a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)));
    for (int i = steps; i >= 0; --i)
        path.push_back(OnCircle(c, inner, a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)));
    FillPath(p, path, col);
}

void FillPie(Painter& p, Vec2 c, float r, float a0, float a1, Color col) {
    const int steps = ArcSteps(r, a1 - a0);
    std::vector<Vec2> path{c};
    for (int i = 0; i <= steps; ++i)
        path.push_back(OnCircle(c, r, a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)));
    FillPath(p, path, col);
}

void Line(Painter& p, Vec2 a, Vec2 b, float thickness, Color col) {
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len < 1e-3f) {
        p.FillCircle(a.x, a.y, thickness * 0.5f, col);
        return;
    }
    const float deg = std::atan2(dy, dx) / kDeg;
    // The extra thickness in the length puts the centres of the round ends exactly on a and b: a
    // 10 pixel segment 4 thick becomes a 14 by 4 rectangle with radius 2.
    FillTurnedRoundRect(p, {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, len + thickness, thickness, thickness * 0.5f, deg,
                        col);
}

void Card(Painter& p, float x, float y, float w, float h, float r, Color fill, float lift) {
    if (lift > 0) p.Shadow(x, y + lift * 0.6f, w, h, r, lift, Color{0.2f, 0.12f, 0.06f, 0.35f});
    p.FillRoundRect(x, y, w, h, r, fill);
}

// The discs shrink from r to about 0.26 r and share one faint alpha. The fade comes from overlap:
// one disc covers the rim, all eight cover the middle.
void Glow(Painter& p, Vec2 c, float r, Color col) {
    constexpr int kRings = 8;
    for (int i = 0; i < kRings; ++i) {
        const float t = static_cast<float>(i) / kRings;
        p.FillCircle(c.x, c.y, r * (1.0f - t * 0.85f), Alpha(col, col.a * 0.16f));
    }
}

void Planks(Painter& p, float x, float y, float w, float h, float plank, Color base, bool vertical) {
    p.FillRect(x, y, w, h, base);
    const float span = vertical ? w : h;
    // Rounds up so the box is filled, and `plank` must be above zero. A span of 250 with planks of
    // 100 gives 3, the last cut to 50.
    const int n = std::max(1, static_cast<int>(std::ceil(span / plank)));
    for (int i = 0; i < n; ++i) {
        const float o = static_cast<float>(i) * plank;
        const Color tone = Shade(base, (Hash01(static_cast<uint32_t>(i) * 7 + 3) - 0.5f) * 0.12f);
        const float len = std::min(plank, span - o);
        if (vertical)
            p.FillRect(x + o, y, len, h, tone);
        else
            p.FillRect(x, y + o, w, len, tone);
        // The seam between planks and a couple of grain streaks along each plank.
        const Color seam = Shade(base, -0.35f);
        // Centred on the boundary, so it must follow this plank's fill, which would otherwise
        // cover half of it.
        if (i > 0) {
            if (vertical)
                p.FillRect(x + o - 1.5f, y, 3, h, seam);
            else
                p.FillRect(x, y + o - 1.5f, w, 3, seam);
        }
        for (int g = 0; g < 2; ++g) {
            const uint32_t seed = static_cast<uint32_t>(i) * 31 + static_cast<uint32_t>(g) * 17;
            const float at = o + len * (0.25f + 0.5f * Hash01(seed));
            // Streaks start in the first 60 percent of the plank and run for 25 to 55 percent of
            // it. The end can reach 1.15, hence the cut to 1 when drawing.
            const float from = Hash01(seed + 1) * 0.6f, to = from + 0.25f + 0.3f * Hash01(seed + 2);
            const Color grain = Alpha(Shade(base, -0.2f), 0.5f);
            if (vertical)
                p.FillRoundRect(x + at, y + h * from, 3, h * std::min(1.0f, to) - h * from, 1.5f, grain);
            else
                p.FillRoundRect(x + w * from, y + at, w * std::min(1.0f, to) - w * from, 3, 1.5f, grain);
        }
    }
}

void Sparkle(Painter& p, Vec2 c, float r, Color col) { FillPath(p, StarPath(c, r, r * 0.28f, 4, -90), col); }

// Takes two opposite corners in design units, not a size; the radius scales too. With k = 2,
// corners (10, 20) and (60, 40) give a 100 by 40 pixel rectangle.
void Box::Rect(Painter& p, float u0, float v0, float u1, float v1, float r, Color c) const {
    p.FillRoundRect(x + u0 * k, y + v0 * k, (u1 - u0) * k, (v1 - v0) * k, r * k, c);
}
void Box::Circle(Painter& p, float u, float v, float r, Color c) const { p.FillCircle(x + u * k, y + v * k, r * k, c); }
void Box::Ellipse(Painter& p, float u, float v, float ru, float rv, Color c) const {
    p.FillEllipse(x + u * k, y + v * k, ru * k, rv * k, c);
}
void Box::Poly(Painter& p, std::initializer_list<Vec2> pts, Color c) const {
    std::vector<Vec2> path;
    for (const Vec2& v : pts) path.push_back(P(v.x, v.y));
    FillPath(p, path, c);
}
void Box::Seg(Painter& p, float u0, float v0, float u1, float v1, float t, Color c) const {
    Line(p, P(u0, v0), P(u1, v1), t * k, c);
}

// The sprite keeps `paint` after this call returns, so the callable must own what it captures
// rather than refer to the caller's locals.
qm::SpritePtr Add(const std::string& name, int w, int h, std::function<void(Painter&)> paint, Vec2 pivot,
                  Slices slices) {
    qm::Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.pixelsPerUnit = 100.0f;
    s.pivot = pivot;
    s.borderL = slices.l;
    s.borderB = slices.b;
    s.borderR = slices.r;
    s.borderT = slices.t;
    s.paint = std::move(paint);
    return qm::SpriteLibrary::Get().Add(std::move(s));
}

}  // namespace ArtDraw
