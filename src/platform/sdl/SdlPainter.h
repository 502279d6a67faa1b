#pragma once
// Paints generated pictures in software into a 32-bit canvas (8 bits per channel, straight
// alpha): shapes by exact or signed-distance pixel coverage, polygons by supersampled
// scanlines, texts through the text renderer and emoji from the colour emoji strike.
// Strokes lie inside the outline they follow, so a stroked sprite never spills past its box.
// A painter may be scaled: pictures are still drawn in their natural pixels (width() and
// height() report those) onto a canvas that many times the size, so a sprite can be painted at
// the resolution it is shown at.
#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "platform/Painter.h"

namespace qm {

class TextRenderer;

class SdlPainter : public Painter {
public:
    using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    static constexpr int kMaxSide = 8192;

    // A transparent canvas of width x height natural pixels times scale (each side rounded, at
    // least 1). Without a text renderer, Text and Emoji draw nothing. Throws
    // std::invalid_argument for a natural or canvas side outside 1..kMaxSide or a scale that is
    // not positive, std::runtime_error when the canvas cannot be allocated.
    SdlPainter(int width, int height, TextRenderer* text = nullptr, float scale = 1.0f);
    // The same, painting into `pixels` (ARGB8888, `pitch` bytes a row, CanvasSide(width, scale) x
    // CanvasSide(height, scale)), which the caller owns and keeps alive while this paints: a
    // texture's own memory, so the picture is not held twice.
    SdlPainter(int width, int height, TextRenderer* text, float scale, void* pixels, int pitch);
    // A canvas side for a natural side at a scale; throws like the constructor.
    static int CanvasSide(int natural, float scale);

    int width() const override { return w_; }
    int height() const override { return h_; }
    // The canvas in its own pixels, and how many of them one natural pixel spans on each axis
    // (the sides are rounded, so the two may differ slightly).
    int pixelWidth() const { return cw_; }
    int pixelHeight() const { return ch_; }
    float scaleX() const { return sx_; }
    float scaleY() const { return sy_; }
    void Clear(Color c) override;
    void FillRect(float x, float y, float w, float h, Color c) override;
    void FillRoundRect(float x, float y, float w, float h, float radius, Color c) override;
    void StrokeRoundRect(float x, float y, float w, float h, float radius, float thickness, Color c) override;
    void FillCircle(float cx, float cy, float r, Color c) override;
    void StrokeCircle(float cx, float cy, float r, float thickness, Color c) override;
    void FillEllipse(float cx, float cy, float rx, float ry, Color c) override;
    void FillPolygon(const Vec2* points, int count, Color c) override;
    void VerticalGradient(float x, float y, float w, float h, Color top, Color bottom) override;
    void Shadow(float x, float y, float w, float h, float radius, float blur, Color c) override;
    void Text(const std::string& text, float x, float y, float w, float h, int pixelSize, Color c,
              bool bold = true) override;
    void Emoji(const std::string& utf8, float x, float y, float w, float h) override;

    // The canvas as painted so far (ARGB8888).
    SDL_Surface* surface() const { return surface_.get(); }
    // Straight-alpha colour of one canvas pixel; transparent outside the canvas.
    Color At(int x, int y) const;
    // Hands the canvas over, ready to upload: blend mode BLEND, fully transparent pixels
    // coloured like their neighbours so that filtered scaling shows no dark fringes.
    // The painter is empty afterwards.
    SurfacePtr Finish();

    // The fringe fix on any ARGB8888 pixels: only fully transparent pixels change.
    static void BleedIntoTransparent(SDL_Surface* s);

private:
    struct Rgba {
        float r, g, b, a;  // 0..255, straight
    };
    static Rgba ToRgba(Color c);
    // Everything below works in canvas pixels.
    void FillRectPx(float x, float y, float w, float h, const Rgba& c);
    void FillCirclePx(float cx, float cy, float r, const Rgba& c);
    uint32_t* Row(int y) const;
    void Blend(uint32_t& px, const Rgba& c, float coverage) const;
    // Blends pixels [ix0, ix1) of a row at coverage cy times their overlap with [x, x1).
    void BlendSpan(uint32_t* row, int ix0, int ix1, const Rgba& c, float cy, float x, float x1) const;
    // Fills the pixels of the box [x0,x1) x [y0,y1) with coverage = clamp(0.5 - sdf(px, py)).
    template <class Sdf>
    void FillSdf(float x0, float y0, float x1, float y1, const Rgba& c, Sdf sdf);
    // Signed distance from (px, py) to a box centred at (cx, cy) with half sides hx, hy and
    // corner radius r; negative inside.
    static float RoundRectDistance(float px, float py, float cx, float cy, float hx, float hy, float r);

    int w_, h_;              // natural size
    int cw_ = 0, ch_ = 0;    // canvas size
    float sx_ = 1, sy_ = 1;  // canvas pixels per natural pixel
    float k_ = 1;            // the same for lengths that have no axis (radii, strokes, text)
    TextRenderer* text_;
    SurfacePtr surface_;
    std::vector<float> rowCover_, rowDiff_;  // polygon scanline accumulators
    std::vector<Vec2> scaled_;               // polygon points on the canvas
};

}  // namespace qm
