/*
 * Paints shapes, gradients, soft shadows, text and emoji on the CPU into a 32-bit ARGB surface
 * with straight alpha. Callers draw in the natural width and height; each public call scales its
 * geometry to canvas pixels once, then works out how much of every pixel the shape covers and
 * hands that to Blend. Rectangles use exact overlap, curved shapes a signed distance through
 * FillSdf, and polygons scanline spans. Finish ends the painting: it hands the surface over and
 * leaves a canvas of zero size.
 */
#include "platform/sdl/SdlPainter.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/TextRenderer.h"

namespace qm {

namespace {

// NaN fails both comparisons and comes back as NaN, so callers must rule it out where it could
// arrive.
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Overlap of the pixel [i, i+1) with the span [a, b).
float Overlap(int i, float a, float b) {
    // For pixel 3 and the span 3.25 to 10 this gives 0.75. A span that misses the pixel gives a
    // negative difference, which becomes 0.
    return std::max(0.0f, std::min(b, static_cast<float>(i + 1)) - std::max(a, static_cast<float>(i)));
}

bool Finite(float v) { return std::isfinite(v); }

// Premultiplied 0..1 channels, for resampling.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

// Colour is multiplied by alpha so that averaging several pixels weights each by its visibility;
// the hidden colour of a transparent pixel then adds nothing.
Premul Unpack(uint32_t p) {
    const float a = static_cast<float>(p >> 24) / 255.0f;
    return {a * static_cast<float>((p >> 16) & 0xFF) / 255.0f, a * static_cast<float>((p >> 8) & 0xFF) / 255.0f,
            a * static_cast<float>(p & 0xFF) / 255.0f, a};
}

}  // namespace

int SdlPainter::CanvasSide(int natural, float scale) {
    if (natural < 1 || natural > kMaxSide)
        throw std::invalid_argument("SdlPainter: a canvas side of " + std::to_string(natural) +
                                    " pixels; each side must be 1.." + std::to_string(kMaxSide));
    // Written as a negated comparison so that NaN is refused too.
    if (!(scale > 0.0f) || !Finite(scale))
        throw std::invalid_argument("SdlPainter: scale " + std::to_string(scale) + " is not a positive number");
    const double v = std::max(1.0, std::round(static_cast<double>(natural) * scale));
    if (v > kMaxSide)
        throw std::invalid_argument("SdlPainter: " + std::to_string(natural) + " pixels scaled by " +
                                    std::to_string(scale) + " is over " + std::to_string(kMaxSide));
    return static_cast<int>(v);
}

SdlPainter::SdlPainter(int width, int height, TextRenderer* text, float scale)
    : SdlPainter(width, height, text, scale, nullptr, 0) {}

// With `pixels` given, SDL wraps that memory without copying or freeing it, so the caller must
// keep it alive as long as the surface, even after Finish has returned it. Otherwise the surface
// owns its pixels.
SdlPainter::SdlPainter(int width, int height, TextRenderer* text, float scale, void* pixels, int pitch)
    : w_(width), h_(height), text_(text), surface_(nullptr, SDL_FreeSurface) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument("SdlPainter: canvas of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels; each side must be 1.." + std::to_string(kMaxSide));
    cw_ = CanvasSide(width, scale);
    ch_ = CanvasSide(height, scale);
    // The rounded canvas is filled exactly, so pictures that tile (a nine-slice, a backdrop)
    // still meet their edges.
    sx_ = static_cast<float>(cw_) / static_cast<float>(width);
    // The scales come from the rounded sides, not from `scale`: a width of 3 at 1.5 becomes 5
    // pixels, sx_ is 5/3, and x = 3 lands exactly on the right edge.
    sy_ = static_cast<float>(ch_) / static_cast<float>(height);
    // Lengths with no direction of their own, such as radii, stroke widths, blur and text size,
    // use the mean of the two scales.
    k_ = 0.5f * (sx_ + sy_);
    surface_.reset(pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, cw_, ch_, 32, pitch, SDL_PIXELFORMAT_ARGB8888)
                          : SDL_CreateRGBSurfaceWithFormat(0, cw_, ch_, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) throw std::runtime_error(std::string("SdlPainter: cannot allocate the canvas: ") + SDL_GetError());
    // Cleared row by row because the pitch may be wider than the pixels; bytes between rows in the
    // caller's memory stay untouched.
    for (int y = 0; y < ch_; ++y) std::memset(Row(y), 0, static_cast<size_t>(cw_) * 4);
}

// The pitch is in bytes, hence the step through a byte pointer. The surface must still be here:
// after Finish only the zero canvas size keeps the drawing loops from reaching this.
uint32_t* SdlPainter::Row(int y) const {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                       static_cast<ptrdiff_t>(y) * surface_->pitch);
}

// Colour channels come out as 0..255 and alpha as 0..1, which is the mix Blend expects. A channel
// that is not finite becomes 0.
SdlPainter::Rgba SdlPainter::ToRgba(Color c) {
    auto ch = [](float v) { return Finite(v) ? Clamp01(v) * 255.0f : 0.0f; };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a) / 255.0f};
}

// Straight-alpha "over".
void SdlPainter::Blend(uint32_t& px, const Rgba& c, float coverage) const {
    // Coverage acts as extra alpha. Black at alpha 1 and coverage 0.5 over opaque white gives sa =
    // 0.5, oa = 1 and equal weights, so each channel becomes 128 after rounding.
    const float sa = c.a * coverage;
    if (sa <= 0.0f) return;
    const uint32_t d = px;
    const float da = static_cast<float>(d >> 24) / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    if (oa <= 0.0f) return;
    // The weights add up to 1. Over a fully transparent pixel kd is 0, so whatever colour was
    // stored there does not show through.
    const float ks = sa / oa, kd = da * (1.0f - sa) / oa;
    auto mix = [&](float s, int shift) {
        const float v = s * ks + static_cast<float>((d >> shift) & 0xFF) * kd;
        return static_cast<uint32_t>(std::min(255.0f, v + 0.5f)) << shift;
    };
    const auto A = static_cast<uint32_t>(std::min(255.0f, oa * 255.0f + 0.5f));
    px = (A << 24) | mix(c.r, 16) | mix(c.g, 8) | mix(c.b, 0);
}

// Takes canvas pixels, not natural units. Outside the canvas, and after Finish, it answers
// transparent black.
Color SdlPainter::At(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= cw_ || y >= ch_) return {0, 0, 0, 0};
    const uint32_t p = Row(y)[x];
    return {static_cast<float>((p >> 16) & 0xFF) / 255.0f, static_cast<float>((p >> 8) & 0xFF) / 255.0f,
            static_cast<float>(p & 0xFF) / 255.0f, static_cast<float>(p >> 24) / 255.0f};
}

// Overwrites rather than blends, so it can also make an opaque canvas transparent again.
void SdlPainter::Clear(Color c) {
    const Rgba k = ToRgba(c);
    const uint32_t v = (static_cast<uint32_t>(k.a * 255.0f + 0.5f) << 24) | (static_cast<uint32_t>(k.r + 0.5f) << 16) |
                       (static_cast<uint32_t>(k.g + 0.5f) << 8) | static_cast<uint32_t>(k.b + 0.5f);
    for (int y = 0; y < ch_; ++y) std::fill_n(Row(y), cw_, v);
}

void SdlPainter::FillRect(float x, float y, float w, float h, Color c) {
    FillRectPx(x * sx_, y * sy_, w * sx_, h * sy_, ToRgba(c));
}

// Takes canvas pixels. Edges off the pixel grid are softened by exact overlap: x = 1.25 with w = 2
// covers columns 1, 2 and 3 by 0.75, 1 and 0.25, and rows weight the result in the same way.
void SdlPainter::FillRectPx(float x, float y, float w, float h, const Rgba& k) {
    if (!Finite(x) || !Finite(y) || !Finite(w) || !Finite(h) || w <= 0 || h <= 0) return;
    const float x1 = x + w, y1 = y + h;
    const int ix0 = std::max(0, static_cast<int>(std::floor(x))), ix1 = std::min(cw_, static_cast<int>(std::ceil(x1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y))), iy1 = std::min(ch_, static_cast<int>(std::ceil(y1)));
    for (int py = iy0; py < iy1; ++py) {
        BlendSpan(Row(py), ix0, ix1, k, Overlap(py, y, y1), x, x1);
    }
}

void SdlPainter::BlendSpan(uint32_t* row, int ix0, int ix1, const Rgba& k, float cy, float x, float x1) const {
    // One colour along the row: a pixel like the last one blended gets the same result.
    uint32_t before = 0, after = 0;
    // No real coverage is negative, so the first pixel can't match and is blended in full before
    // its result is reused.
    float lastCover = -1.0f;
    for (int px = ix0; px < ix1; ++px) {
        const float cover = cy * Overlap(px, x, x1);
        if (cover == lastCover && row[px] == before) {
            row[px] = after;
            continue;
        }
        before = row[px];
        lastCover = cover;
        Blend(row[px], k, cover);
        after = row[px];
    }
}

// Fills wherever `sdf`, the signed distance in pixels from the shape's edge and negative inside,
// is low enough. It is sampled at pixel centres, and coverage falls from 1 at half a pixel inside
// to 0 at half a pixel outside: a distance of 0.25 gives 0.25. The box must enclose the shape; one
// more pixel is visited on each side for that soft edge.
template <class Sdf>
void SdlPainter::FillSdf(float x0, float y0, float x1, float y1, const Rgba& c, Sdf sdf) {
    if (!Finite(x0) || !Finite(y0) || !Finite(x1) || !Finite(y1) || c.a <= 0.0f) return;
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int ix1 = std::min(cw_, static_cast<int>(std::ceil(x1)) + 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int iy1 = std::min(ch_, static_cast<int>(std::ceil(y1)) + 1);
    for (int py = iy0; py < iy1; ++py) {
        uint32_t* row = Row(py);
        const float fy = static_cast<float>(py) + 0.5f;
        for (int px = ix0; px < ix1; ++px) {
            const float cov = Clamp01(0.5f - sdf(static_cast<float>(px) + 0.5f, fy));
            if (cov > 0.0f) Blend(row[px], c, cov);
        }
    }
}

// Measures against the rectangle shrunk by r, then takes r off again, which rounds the corners.
// The first term counts outside the shrunk rectangle, the second inside it. With half sides 10 and
// 5 and r = 2, the centre has qx = -8 and qy = -3 and comes out at -5, the distance to the nearer
// edge.
float SdlPainter::RoundRectDistance(float px, float py, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::fabs(px - cx) - hx + r, qy = std::fabs(py - cy) - hy + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

void SdlPainter::FillRoundRect(float x, float y, float w, float h, float radius, Color c) {
    if (!(w > 0 && h > 0)) return;
    // From here on the values are canvas pixels, so only helpers that take pixels may be called;
    // FillRect would scale them a second time.
    x *= sx_, y *= sy_, w *= sx_, h *= sy_, radius *= k_;
    const float hx = w * 0.5f, hy = h * 0.5f, cx = x + hx, cy = y + hy;
    // A radius over half the shorter side is cut to it, which gives a pill or a circle. One that
    // is not finite counts as 0.
    const float r = std::clamp(Finite(radius) ? radius : 0.0f, 0.0f, std::min(hx, hy));
    // Sharp corners go by exact overlap, which the distance ramp only approximates.
    if (r <= 0.0f) return FillRectPx(x, y, w, h, ToRgba(c));
    FillSdf(x, y, x + w, y + h, ToRgba(c),
            [=](float px, float py) { return RoundRectDistance(px, py, cx, cy, hx, hy, r); });
}

void SdlPainter::StrokeRoundRect(float x, float y, float w, float h, float radius, float thickness, Color c) {
    if (!(w > 0 && h > 0 && thickness > 0)) return;
    x *= sx_, y *= sy_, w *= sx_, h *= sy_, radius *= k_, thickness *= k_;
    const float hx = w * 0.5f, hy = h * 0.5f, cx = x + hx, cy = y + hy;
    const float r = std::clamp(Finite(radius) ? radius : 0.0f, 0.0f, std::min(hx, hy));
    // At half the shorter side the stroke already reaches the middle, so a thicker one changes
    // nothing.
    const float t = std::min(thickness, std::min(hx, hy));
    FillSdf(x, y, x + w, y + h, ToRgba(c), [=](float px, float py) {
        const float d = RoundRectDistance(px, py, cx, cy, hx, hy, r);
        // Keeps the band from the edge to t inside it, so the stroke never widens the shape. With
        // t = 2, a point at d = -1 gives -1 and is filled, while d = -3 gives 1 and stays empty.
        return std::max(d, -d - t);
    });
}

void SdlPainter::FillCircle(float cx, float cy, float r, Color c) {
    FillCirclePx(cx * sx_, cy * sy_, r * k_, ToRgba(c));
}

// Centre and radius are canvas pixels already; FillCircle and FillEllipse scale before they call
// it. A NaN radius fails the test and draws nothing.
void SdlPainter::FillCirclePx(float cx, float cy, float r, const Rgba& c) {
    if (!(r > 0)) return;
    FillSdf(cx - r, cy - r, cx + r, cy + r, c, [=](float px, float py) { return std::hypot(px - cx, py - cy) - r; });
}

void SdlPainter::StrokeCircle(float cx, float cy, float r, float thickness, Color c) {
    if (!(r > 0 && thickness > 0)) return;
    cx *= sx_, cy *= sy_, r *= k_, thickness *= k_;
    // The ring lies between r - t and r, so a thickness of r or more fills the disc.
    const float t = std::min(thickness, r);
    FillSdf(cx - r, cy - r, cx + r, cy + r, ToRgba(c), [=](float px, float py) {
        const float d = std::hypot(px - cx, py - cy) - r;
        return std::max(d, -d - t);
    });
}

void SdlPainter::FillEllipse(float cx, float cy, float rx, float ry, Color c) {
    if (!(rx > 0 && ry > 0)) return;
    cx *= sx_, cy *= sy_;
    // Compared before the radii are scaled, so that equal radii stay a true circle even where
    // rounding made sx_ and sy_ differ a little. The centre is in pixels by now, as FillCirclePx
    // needs.
    if (rx == ry) return FillCirclePx(cx, cy, rx * k_, ToRgba(c));
    rx *= sx_, ry *= sy_;
    const float irx2 = 1.0f / (rx * rx), iry2 = 1.0f / (ry * ry);
    // First-order distance: the implicit function over its gradient's length.
    FillSdf(cx - rx, cy - ry, cx + rx, cy + ry, ToRgba(c), [=](float px, float py) {
        const float dx = px - cx, dy = py - cy;
        // f is 0 on the outline, negative inside and positive outside, but not in pixels; dividing
        // by the gradient makes it nearly so. With radii 10 and 5, a point 10.2 to the right of
        // the centre gives 0.0404 / 0.204, about 0.198 for a true 0.2.
        const float f = dx * dx * irx2 + dy * dy * iry2 - 1.0f;
        const float gx = 2.0f * dx * irx2, gy = 2.0f * dy * iry2;
        const float g = std::sqrt(gx * gx + gy * gy);
        // The gradient vanishes at the centre, where the division would fail; the value returned
        // instead lies inside the shape.
        return g > 1e-6f ? f / g : -std::min(rx, ry);
    });
}

// Fills a closed outline, the last point joining the first, by the non-zero rule, so overlapping
// parts wound the same way stay filled. Each pixel row gathers its coverage from sub-scanlines
// before anything is blended, which is why edges shared by overlapping parts leave no seams.
// scaled_, rowCover_ and rowDiff_ are members reused between calls, so their contents mean nothing
// outside one.
void SdlPainter::FillPolygon(const Vec2* raw, int count, Color c) {
    if (!raw || count < 3) return;
    scaled_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) scaled_[static_cast<size_t>(i)] = {raw[i].x * sx_, raw[i].y * sy_};
    const Vec2* points = scaled_.data();
    float minY = points[0].y, maxY = points[0].y;
    for (int i = 0; i < count; ++i) {
        // One bad point drops the whole polygon, before any pixel is touched.
        if (!Finite(points[i].x) || !Finite(points[i].y)) return;
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    const Rgba k = ToRgba(c);
    if (k.a <= 0.0f) return;
    constexpr int kSub = 16;  // sub-scanlines per pixel row; across a row coverage is exact
    constexpr float kWeight = 1.0f / kSub;
    // The two spare columns are needed: a span cut at the right edge has ib equal to cw_ and
    // writes there, and the clearing at the end of a row runs up to cw_ + 1.
    rowCover_.assign(static_cast<size_t>(cw_) + 2, 0.0f);
    rowDiff_.assign(static_cast<size_t>(cw_) + 2, 0.0f);
    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Crossing> xs;
    xs.reserve(static_cast<size_t>(count));
    const float W = static_cast<float>(cw_);
    const int py0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int py1 = std::min(ch_, static_cast<int>(std::ceil(maxY)));
    for (int py = py0; py < py1; ++py) {
        bool any = false;
        // The columns this row touches: outside them nothing is covered.
        int lo = cw_, hi = 0;
        for (int s = 0; s < kSub; ++s) {
            const float sy = static_cast<float>(py) + (static_cast<float>(s) + 0.5f) * kWeight;
            xs.clear();
            for (int i = 0; i < count; ++i) {
                const Vec2 a = points[i], b = points[(i + 1) % count];
                // An edge owns its lower y but not its upper one. A vertex exactly on the sample
                // line is therefore counted once where the outline passes through, horizontal
                // edges are skipped, and the division below never meets a zero height.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                    const float t = (sy - a.y) / (b.y - a.y);
                    xs.push_back({a.x + t * (b.x - a.x), b.y > a.y ? 1 : -1});
                }
            }
            if (xs.size() < 2) continue;
            std::sort(xs.begin(), xs.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                winding += xs[i].dir;
                if (winding == 0) continue;  // non-zero rule
                // Cut to the canvas only after the winding was updated, so crossings left of the
                // canvas still count for the spans inside it.
                const float xa = std::clamp(xs[i].x, 0.0f, W), xb = std::clamp(xs[i + 1].x, 0.0f, W);
                if (xb <= xa) continue;
                any = true;
                const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
                lo = std::min(lo, ia);
                hi = std::max(hi, ib);
                if (ia == ib) {
                    rowCover_[static_cast<size_t>(ia)] += (xb - xa) * kWeight;
                } else {
                    // The end pixels get their exact parts, and the whole pixels between are
                    // marked only by where they start and stop. A span from 2.5 to 5.25 adds 0.5
                    // to column 2 and 0.25 to column 5, and raises the running sum from 3 until 5,
                    // each times kWeight.
                    rowCover_[static_cast<size_t>(ia)] += (static_cast<float>(ia + 1) - xa) * kWeight;
                    rowDiff_[static_cast<size_t>(ia) + 1] += kWeight;
                    rowDiff_[static_cast<size_t>(ib)] -= kWeight;
                    rowCover_[static_cast<size_t>(ib)] += (xb - static_cast<float>(ib)) * kWeight;
                }
            }
        }
        if (!any) continue;
        uint32_t* row = Row(py);
        float run = 0.0f;
        const int end = std::min(cw_, hi + 1);
        for (int px = lo; px < end; ++px) {
            // Summing the marks from left to right yields the full columns. Starting at `lo` with
            // 0 is right because no mark lies to its left.
            run += rowDiff_[static_cast<size_t>(px)];
            const float cov = std::min(1.0f, run + rowCover_[static_cast<size_t>(px)]);
            if (cov > 1e-4f) Blend(row[px], k, cov);
        }
        // Only the touched columns are cleared, which leaves both arrays all zero for the next row
        // without wiping their full width.
        const auto from = static_cast<ptrdiff_t>(lo), to = static_cast<ptrdiff_t>(hi) + 2;
        std::fill(rowCover_.begin() + from, rowCover_.begin() + to, 0.0f);
        std::fill(rowDiff_.begin() + from, rowDiff_.begin() + to, 0.0f);
    }
}

void SdlPainter::VerticalGradient(float x, float y, float w, float h, Color top, Color bottom) {
    x *= sx_, y *= sy_, w *= sx_, h *= sy_;
    if (!Finite(x) || !Finite(y) || !(w > 0 && h > 0) || !Finite(w) || !Finite(h)) return;
    const Rgba a = ToRgba(top), b = ToRgba(bottom);
    const float x1 = x + w, y1 = y + h;
    const int ix0 = std::max(0, static_cast<int>(std::floor(x))), ix1 = std::min(cw_, static_cast<int>(std::ceil(x1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y))), iy1 = std::min(ch_, static_cast<int>(std::ceil(y1)));
    for (int py = iy0; py < iy1; ++py) {
        // Taken at the pixel's centre and clamped, since a partly covered first or last row can
        // have its centre outside the rectangle.
        const float t = Clamp01((static_cast<float>(py) + 0.5f - y) / h);
        // Mixed premultiplied, so a fade to transparent does not go grey.
        const float al = a.a + (b.a - a.a) * t;
        Rgba k{0, 0, 0, al};
        // Back to straight alpha for Blend. From opaque red to transparent blue, halfway, al is
        // 0.5 and red is 127.5 / 0.5 = 255 with no blue: still pure red, only fainter. The test
        // avoids dividing by 0.
        if (al > 0.0f) {
            k.r = (a.r * a.a + (b.r * b.a - a.r * a.a) * t) / al;
            k.g = (a.g * a.a + (b.g * b.a - a.g * a.a) * t) / al;
            k.b = (a.b * a.a + (b.b * b.a - a.b * a.a) * t) / al;
        }
        BlendSpan(Row(py), ix0, ix1, k, Overlap(py, y, y1), x, x1);
    }
}

// Paints the rounded rectangle's coverage into a mask of its own, blurs the mask, and blends the
// colour through it. The shadow is also painted under the shape itself, so the caller draws the
// shape afterwards.
void SdlPainter::Shadow(float x, float y, float w, float h, float radius, float blur, Color c) {
    x *= sx_, y *= sy_, w *= sx_, h *= sy_, radius *= k_, blur *= k_;
    if (!Finite(x) || !Finite(y) || !(w > 0 && h > 0) || !Finite(w) || !Finite(h)) return;
    const float spread = Finite(blur) ? std::clamp(blur, 0.0f, 512.0f) : 0.0f;
    // Three box passes approach a Gaussian; together they reach `blur` pixels out.
    const int box = spread >= 1.5f ? std::max(1, static_cast<int>(std::lround(spread / 3.0f))) : 0;
    // Room for three passes of `box` pixels each, plus two for the soft edge: a blur of 12 gives
    // box = 4 and pad = 14.
    const int pad = 3 * box + 2;
    const int gx0 = std::max(0, static_cast<int>(std::floor(x)) - pad);
    const int gy0 = std::max(0, static_cast<int>(std::floor(y)) - pad);
    const int gx1 = std::min(cw_, static_cast<int>(std::ceil(x + w)) + pad);
    const int gy1 = std::min(ch_, static_cast<int>(std::ceil(y + h)) + pad);
    // The mask extends past the canvas so that blurring near an edge stays even.
    const int mx0 = static_cast<int>(std::floor(x)) - pad, my0 = static_cast<int>(std::floor(y)) - pad;
    const int mw = static_cast<int>(std::ceil(x + w)) + pad - mx0, mh = static_cast<int>(std::ceil(y + h)) + pad - my0;
    // A shadow wholly off the canvas is skipped, and so is one whose mask would pass 2^26 pixels,
    // since two float buffers of that size are allocated. The product is taken in 64 bits so that
    // it can't overflow.
    if (gx1 <= gx0 || gy1 <= gy0 || mw <= 0 || mh <= 0 || static_cast<int64_t>(mw) * mh > (int64_t{1} << 26)) return;
    const float hx = w * 0.5f, hy = h * 0.5f, cx = x + hx, cy = y + hy;
    const float r = std::clamp(Finite(radius) ? radius : 0.0f, 0.0f, std::min(hx, hy));
    std::vector<float> mask(static_cast<size_t>(mw) * static_cast<size_t>(mh)), tmp(mask.size());
    for (int j = 0; j < mh; ++j)
        for (int i = 0; i < mw; ++i)
            mask[static_cast<size_t>(j) * mw + i] =
                Clamp01(0.5f - RoundRectDistance(static_cast<float>(mx0 + i) + 0.5f, static_cast<float>(my0 + j) + 0.5f,
                                                 cx, cy, hx, hy, r));
    if (box > 0) {
        const float inv = 1.0f / static_cast<float>(2 * box + 1);
        // Averages 2 * box + 1 neighbours along one axis with a running sum, so the cost does not
        // grow with the blur. Places beyond the mask count as 0 while the divisor stays the same.
        // `src` and `dst` must differ, because values are still read from the source after their
        // place has been written.
        auto pass = [&](std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
            const int n = horizontal ? mw : mh, lines = horizontal ? mh : mw;
            const size_t step = horizontal ? 1 : static_cast<size_t>(mw);
            for (int l = 0; l < lines; ++l) {
                const size_t base = horizontal ? static_cast<size_t>(l) * mw : static_cast<size_t>(l);
                float sum = 0.0f;
                for (int k = -box; k <= box; ++k)
                    if (k >= 0 && k < n) sum += src[base + static_cast<size_t>(k) * step];
                for (int i = 0; i < n; ++i) {
                    dst[base + static_cast<size_t>(i) * step] = sum * inv;
                    // Moves the window on by one: with box = 4, going from i = 10 to 11 adds 15
                    // and drops 6.
                    const int add = i + box + 1, drop = i - box;
                    if (add < n) sum += src[base + static_cast<size_t>(add) * step];
                    if (drop >= 0) sum -= src[base + static_cast<size_t>(drop) * step];
                }
            }
        };
        // Each round goes across into tmp and down back into mask, so the result always ends in
        // mask.
        for (int k = 0; k < 3; ++k) {
            pass(mask, tmp, true);
            pass(tmp, mask, false);
        }
    }
    const Rgba k = ToRgba(c);
    for (int py = gy0; py < gy1; ++py) {
        uint32_t* row = Row(py);
        const float* m = &mask[static_cast<size_t>(py - my0) * mw];
        for (int px = gx0; px < gx1; ++px) {
            const float cov = m[px - mx0];
            if (cov > 1e-4f) Blend(row[px], k, std::min(1.0f, cov));
        }
    }
}

// Centres the text in the box, wrapped to the box's width when that is at least a pixel. The text
// renderer supplies a finished surface, which is blended here pixel by pixel, and whatever falls
// off the canvas is cut.
void SdlPainter::Text(const std::string& text, float x, float y, float w, float h, int pixelSize, Color c, bool bold) {
    if (text.empty() || !text_) return;
    if (!Finite(x) || !Finite(y) || !Finite(w) || !Finite(h)) return;
    x *= sx_, y *= sy_, w *= sx_, h *= sy_;
    TextStyle style;
    // A size the text renderer refuses stays as it is, so it is reported as given.
    style.pixelSize = pixelSize > 0 && pixelSize <= TextStyle::kMaxPixelSize
                          ? std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * k_)))
                          : pixelSize;
    // Rendered opaque; the colour's own alpha is applied once, while blending below.
    style.color = {c.r, c.g, c.b, 1.0f};
    style.align = TextStyle::Align::Center;
    style.valign = TextStyle::VAlign::Middle;
    style.wrapWidth = w >= 1.0f ? static_cast<int>(std::min(w, 16384.0f)) : 0;
    style.bold = bold;
    TextBlock block;
    // A text that can't be rendered is logged and left out, so the rest of the picture is still
    // painted.
    try {
        block = text_->Render(text, style);
    } catch (const std::exception& e) {
        Log::Warn(std::string("SdlPainter: text \"") + text + "\" not drawn: " + e.what());
        return;
    }
    if (!block.surface) return;
    SDL_Surface* s = block.surface.get();
    const Vec2 at = style.Place(block.width, block.height, w, h);
    const int dx = static_cast<int>(std::lround(x + at.x)), dy = static_cast<int>(std::lround(y + at.y));
    const float alpha = Finite(c.a) ? Clamp01(c.a) : 0.0f;
    // Starts at the first row that lands on the canvas: dy = -3 skips three rows. Columns do the
    // same.
    for (int sy = std::max(0, -dy); sy < s->h && sy + dy < ch_; ++sy) {
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                           static_cast<ptrdiff_t>(sy) * s->pitch);
        uint32_t* out = Row(sy + dy);
        for (int sx = std::max(0, -dx); sx < s->w && sx + dx < cw_; ++sx) {
            const uint32_t p = in[sx];
            if ((p >> 24) == 0) continue;
            // The colour comes from the rendered pixel rather than from `c`, and the pixel's alpha
            // serves as coverage.
            const Rgba k{static_cast<float>((p >> 16) & 0xFF), static_cast<float>((p >> 8) & 0xFF),
                         static_cast<float>(p & 0xFF), alpha};
            Blend(out[sx + dx], k, static_cast<float>(p >> 24) / 255.0f);
        }
    }
}

// Renders the emoji at one fixed font size, finds the box of its visible pixels and resamples that
// into the target, centred with its proportions kept. Without a font or a rendered surface it logs
// and draws nothing.
void SdlPainter::Emoji(const std::string& utf8, float x, float y, float w, float h) {
    if (utf8.empty() || !text_ || !(w > 0 && h > 0) || !Finite(x) || !Finite(y) || !Finite(w) || !Finite(h)) return;
    x *= sx_, y *= sy_, w *= sx_, h *= sy_;
    TTF_Font* font = text_->Fonts().Get(FontSet::Face::Emoji, FontSet::kEmojiStrike, false);
    if (!font) {
        Log::Warn("SdlPainter: no colour emoji font; \"" + utf8 + "\" not drawn");
        return;
    }
    SurfacePtr raw(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}), SDL_FreeSurface);
    // The pixel reads below take 32-bit ARGB words, so any other format is converted first.
    if (raw && raw->format->format != SDL_PIXELFORMAT_ARGB8888)
        raw.reset(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!raw) {
        Log::Warn("SdlPainter: emoji \"" + utf8 + "\" not drawn: " + TTF_GetError());
        return;
    }
    // Fit the ink, not the line box, so that every glyph fills its box the same way.
    SDL_Surface* s = raw.get();
    auto px = [&](int sx, int sy) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                 static_cast<ptrdiff_t>(sy) * s->pitch)[sx];
    };
    // Starts as an inside-out box that the first visible pixel turns right; ix1 still at -1 means
    // there was none.
    int ix0 = s->w, iy0 = s->h, ix1 = -1, iy1 = -1;
    for (int sy = 0; sy < s->h; ++sy)
        for (int sx = 0; sx < s->w; ++sx)
            if (px(sx, sy) >> 24) {
                ix0 = std::min(ix0, sx);
                ix1 = std::max(ix1, sx);
                iy0 = std::min(iy0, sy);
                iy1 = std::max(iy1, sy);
            }
    if (ix1 < 0) return;
    const float iw = static_cast<float>(ix1 - ix0 + 1), ih = static_cast<float>(iy1 - iy0 + 1);
    // The smaller ratio fits both ways: ink of 100 x 50 in a 40 x 40 box gives 0.4, so 40 x 20
    // with 10 free above and below.
    const float scale = std::min(w / iw, h / ih);
    const float dw = iw * scale, dh = ih * scale;
    const float dx0 = x + (w - dw) * 0.5f, dy0 = y + (h - dh) * 0.5f;

    auto bilinear = [&](float u, float v) {  // u, v in ink pixels
        // Pixel centres sit at half units: u = 2 becomes 1.5, an even mix of ink columns 1 and 2.
        // Clamping repeats the edge pixels, so nothing is read outside the ink.
        u = std::clamp(u - 0.5f, 0.0f, iw - 1.0f);
        v = std::clamp(v - 0.5f, 0.0f, ih - 1.0f);
        const int u0 = static_cast<int>(u), v0 = static_cast<int>(v);
        const int u1 = std::min(u0 + 1, static_cast<int>(iw) - 1), v1 = std::min(v0 + 1, static_cast<int>(ih) - 1);
        const float fu = u - static_cast<float>(u0), fv = v - static_cast<float>(v0);
        Premul out;
        const int us[2] = {u0, u1}, vs[2] = {v0, v1};
        const float wu[2] = {1 - fu, fu}, wv[2] = {1 - fv, fv};
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const Premul p = Unpack(px(ix0 + us[i], iy0 + vs[j]));
                const float k = wu[i] * wv[j];
                out.r += p.r * k;
                out.g += p.g * k;
                out.b += p.b * k;
                out.a += p.a * k;
            }
        return out;
    };
    const int ox0 = std::max(0, static_cast<int>(std::floor(dx0))),
              ox1 = std::min(cw_, static_cast<int>(std::ceil(dx0 + dw)));
    const int oy0 = std::max(0, static_cast<int>(std::floor(dy0))),
              oy1 = std::min(ch_, static_cast<int>(std::ceil(dy0 + dh)));
    for (int oy = oy0; oy < oy1; ++oy) {
        uint32_t* row = Row(oy);
        const float cy = Overlap(oy, dy0, dy0 + dh);
        for (int ox = ox0; ox < ox1; ++ox) {
            const float cx = Overlap(ox, dx0, dx0 + dw);
            if (cx * cy <= 0.0f) continue;
            Premul p;
            // Enlarging blends the four nearest ink pixels. Reducing needs all the ink under the
            // pixel, or thin details would drop out between samples.
            if (scale >= 1.0f) {
                p = bilinear((static_cast<float>(ox) + 0.5f - dx0) / scale,
                             (static_cast<float>(oy) + 0.5f - dy0) / scale);
            } else {
                // Area average of the ink under this pixel.
                const float u0 = std::max(0.0f, (static_cast<float>(ox) - dx0) / scale);
                const float u1 = std::min(iw, (static_cast<float>(ox + 1) - dx0) / scale);
                const float v0 = std::max(0.0f, (static_cast<float>(oy) - dy0) / scale);
                const float v1 = std::min(ih, (static_cast<float>(oy + 1) - dy0) / scale);
                float area = 0.0f;
                // At scale 0.4 a canvas pixel spans 2.5 ink pixels each way; those at the rim
                // weigh by the part inside.
                for (int v = static_cast<int>(v0); static_cast<float>(v) < v1; ++v) {
                    const float wy = Overlap(v, v0, v1);
                    for (int u = static_cast<int>(u0); static_cast<float>(u) < u1; ++u) {
                        const float k = wy * Overlap(u, u0, u1);
                        const Premul q = Unpack(px(ix0 + u, iy0 + v));
                        p.r += q.r * k;
                        p.g += q.g * k;
                        p.b += q.b * k;
                        p.a += q.a * k;
                        area += k;
                    }
                }
                if (area <= 0.0f) continue;
                // Divided by the area actually found, not by the full footprint, because the
                // fading at the picture's border comes from cx * cy and would otherwise count
                // twice.
                p = {p.r / area, p.g / area, p.b / area, p.a / area};
            }
            if (p.a <= 1e-4f) continue;
            // Back to straight colour for Blend, with the resampled alpha passed as coverage
            // instead of as the colour's alpha. Nearly invisible pixels were skipped above, as the
            // division would blow up their rounding errors.
            const Rgba k{p.r / p.a * 255.0f, p.g / p.a * 255.0f, p.b / p.a * 255.0f, 1.0f};
            Blend(row[ox], k, std::min(1.0f, p.a) * cx * cy);
        }
    }
}

// Gives each transparent pixel beside visible ones their mean colour, weighted by alpha, and keeps
// its own alpha at 0. Filtering that mixes straight-alpha neighbours then finds a matching colour
// at the rim instead of black. Other surface formats are left alone.
void SdlPainter::BleedIntoTransparent(SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    auto row = [&](int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
    };
    // Only transparent pixels are written and only visible ones are read, so one pass in place is exact.
    for (int y = 0; y < s->h; ++y) {
        uint32_t* r = row(y);
        for (int x = 0; x < s->w; ++x) {
            if (r[x] >> 24) continue;
            uint32_t sr = 0, sg = 0, sb = 0, sa = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(s->h - 1, y + 1); ++ny) {
                const uint32_t* nr = row(ny);
                for (int nx = std::max(0, x - 1); nx <= std::min(s->w - 1, x + 1); ++nx) {
                    const uint32_t p = nr[nx];
                    const uint32_t a = p >> 24;
                    if (!a) continue;
                    sr += ((p >> 16) & 0xFF) * a;
                    sg += ((p >> 8) & 0xFF) * a;
                    sb += (p & 0xFF) * a;
                    sa += a;
                }
            }
            // Red at alpha 255 and blue at alpha 85 sum to sa = 340 and give red 191 and blue 63.
            // The top byte stays 0, so later pixels still treat this one as transparent. Without a
            // visible neighbour the pixel is unchanged.
            if (sa) r[x] = ((sr / sa) << 16) | ((sg / sa) << 8) | (sb / sa);
        }
    }
}

// Hands the surface to the caller and can do so only once: a second call returns null. The bleed
// comes last because later blending could make more pixels visible.
SdlPainter::SurfacePtr SdlPainter::Finish() {
    if (surface_) {
        BleedIntoTransparent(surface_.get());
        SDL_SetSurfaceBlendMode(surface_.get(), SDL_BLENDMODE_BLEND);
    }
    cw_ = ch_ = 0;  // every drawing call clips to nothing from here on
    return std::move(surface_);
}

}  // namespace qm
