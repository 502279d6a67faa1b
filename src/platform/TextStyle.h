#pragma once
// How a block of text is set: size, default colour, alignment inside its box, line spacing
// and wrapping. Colour spans in the text override the colour per run.
#include "platform/Math.h"

namespace qm {

struct TextStyle {
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    int pixelSize = 32;  // em size in pixels, 1..kMaxPixelSize
    Color color = Color::White();
    Align align = Align::Left;  // lines inside the block, and the block inside its box
    VAlign valign = VAlign::Top;
    float lineSpacing = 1.0f;  // multiple of the font's line height, 0..kMaxLineSpacing
    int wrapWidth = 0;         // pixels; 0 keeps each line whole
    bool bold = false;

    static constexpr int kMaxPixelSize = 1024;
    static constexpr float kMaxLineSpacing = 16.0f;

    bool operator==(const TextStyle&) const = default;

    // Top-left corner of a blockW x blockH block inside a boxW x boxH box (y grows downwards).
    // A block larger than its box overflows evenly for centring, away from the anchor otherwise.
    Vec2 Place(int blockW, int blockH, float boxW, float boxH) const;
    // nullptr when the style can be used, otherwise why not.
    const char* Problem() const;
};

}  // namespace qm
