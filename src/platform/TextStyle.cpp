/*
 * Places a text block inside its box and checks that a style's fields are within their limits.
 */
#include "platform/TextStyle.h"

#include <cmath>

namespace qm {

Vec2 TextStyle::Place(int blockW, int blockH, float boxW, float boxH) const {
    // Negative when the block is larger: 120 wide in a box of 100 gives -20, so x is -10 centred
    // and -20 right-aligned.
    const float freeW = boxW - static_cast<float>(blockW);
    const float freeH = boxH - static_cast<float>(blockH);
    const float x = align == Align::Left ? 0.0f : align == Align::Center ? freeW * 0.5f : freeW;
    const float y = valign == VAlign::Top ? 0.0f : valign == VAlign::Middle ? freeH * 0.5f : freeH;
    return {x, y};
}

const char* TextStyle::Problem() const {
    if (pixelSize < 1 || pixelSize > kMaxPixelSize) return "pixelSize must be between 1 and 1024";
    // NaN compares false against both limits and would pass them, hence the isfinite test.
    if (!std::isfinite(lineSpacing) || lineSpacing < 0.0f || lineSpacing > kMaxLineSpacing)
        return "lineSpacing must be between 0 and 16";
    if (wrapWidth < 0) return "wrapWidth must not be negative";
    if (align != Align::Left && align != Align::Center && align != Align::Right) return "unknown align";
    if (valign != VAlign::Top && valign != VAlign::Middle && valign != VAlign::Bottom) return "unknown valign";
    if (!std::isfinite(color.r) || !std::isfinite(color.g) || !std::isfinite(color.b) || !std::isfinite(color.a))
        return "color channels must be finite";
    return nullptr;
}

}  // namespace qm
