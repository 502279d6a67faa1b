#pragma once
// Drawing of generated pictures (sprites) into an RGBA canvas, without knowing the backend.
#include <string>

#include "platform/Math.h"

namespace qm {

class Painter {
public:
    virtual ~Painter() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Coordinates in pixels, origin top-left, y down; all shapes antialiased; colours straight alpha.
    // Strokes lie inside the outline they follow, so a stroked shape stays within its box.
    virtual void Clear(Color c) = 0;
    virtual void FillRect(float x, float y, float w, float h, Color c) = 0;
    virtual void FillRoundRect(float x, float y, float w, float h, float radius, Color c) = 0;
    virtual void StrokeRoundRect(float x, float y, float w, float h, float radius, float thickness, Color c) = 0;
    virtual void FillCircle(float cx, float cy, float r, Color c) = 0;
    virtual void StrokeCircle(float cx, float cy, float r, float thickness, Color c) = 0;
    virtual void FillEllipse(float cx, float cy, float rx, float ry, Color c) = 0;
    virtual void FillPolygon(const Vec2* points, int count, Color c) = 0;
    virtual void VerticalGradient(float x, float y, float w, float h, Color top, Color bottom) = 0;
    // Soft shadow under a rounded rect (blurred, offset by the caller).
    virtual void Shadow(float x, float y, float w, float h, float radius, float blur, Color c) = 0;
    // Text (rich text allowed) centred in the box.
    virtual void Text(const std::string& text, float x, float y, float w, float h, int pixelSize, Color c,
                      bool bold = true) = 0;
    // A colour emoji glyph scaled to fit the box, keeping its aspect.
    virtual void Emoji(const std::string& utf8, float x, float y, float w, float h) = 0;
};

}  // namespace qm
