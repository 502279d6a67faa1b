#include "cash/PieceLayout.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace PieceLayout {

namespace {

// The counter's columns, left to right: clear of the screen's left edge and, on short screens, of
// the gift button that stands on the counter's right.
constexpr float kCounterLeft = -4.55f, kCounterRight = 2.25f;
// Along the counter's back, fanning forward: each note leaves the band with its value in view.
constexpr float kNoteRowY = 0.44f, kNoteStep = -0.34f;
// Along its front, two coins side by side and two more behind them, each clear of the value in
// the middle of the ones under it. The columns give each value's square the room its coins take
// (largest on the left) and keep the last one clear of what stands at the counter's right.
constexpr float kCoinRowY = -1.9f;
constexpr float kCoinColumns[] = {-4.63f, -2.93f, -1.38f, 0.04f, 1.53f};
constexpr float kCoinValueHalfWidth = 0.28f, kCoinValueHalfHeight = 0.17f;
static_assert(std::size(kCoinColumns) == Denominations::kCount - Denominations::kBanknotes);

// The mat: under the money panel, as wide as the screen's narrowest shape.
constexpr float kMatTopY = -11.3f, kMatNoteStep = -0.18f, kMatCoinStep = -0.16f;
constexpr float kMatHalfWidth = 5.35f;
constexpr float kMinGap = 0.08f, kMaxGap = 0.6f, kLeastNoteScale = 0.75f;

// The place of slot `slot` in a fan that steps `step` along y: four to a line, the next four in
// between them, then over the first ones again a little to the right.
qm::Vec2 Fan(qm::Vec2 base, float step, int slot) {
    const int line = slot / kPerLine, j = slot % kPerLine;
    const float along = static_cast<float>(j) + (line % 2 != 0 ? 0.5f : 0.0f);
    return {base.x + 0.04f * static_cast<float>(line / 2), base.y + step * along};
}

}  // namespace

qm::Vec2 CounterSlot(int index, int slot, qm::Vec2 size) {
    if (!Denominations::Valid(index)) return {0, 0};
    const bool note = Denominations::IsBanknote(index);
    slot = std::max(0, slot);
    if (note) {
        const float x = kCounterLeft + (kCounterRight - kCounterLeft) * static_cast<float>(index) /
                                           static_cast<float>(Denominations::kBanknotes - 1);
        return Fan({x, kNoteRowY}, kNoteStep, slot);
    }
    const float x = kCoinColumns[static_cast<size_t>(index - Denominations::kBanknotes)];
    // Four to a square, the next four in between them, then over the first ones a little to the right.
    const float r = size.x / 2, dx = r + kCoinValueHalfWidth, dy = r + kCoinValueHalfHeight;
    const int line = slot / kPerLine, j = slot % kPerLine;
    const float half = line % 2 != 0 ? 0.5f : 0.0f;
    return {x + dx * (static_cast<float>(j % 2) + half) + 0.04f * static_cast<float>(line / 2),
            kCoinRowY + dy * (static_cast<float>(j / 2) + half)};
}

Mat PlanMat(const std::array<int, Denominations::kCount>& counts,
            const std::array<float, Denominations::kCount>& widths) {
    Mat mat;
    std::vector<int> paid;
    for (int d = 0; d < Denominations::kCount; ++d)
        if (counts[static_cast<size_t>(d)] > 0) paid.push_back(d);
    if (paid.empty()) return mat;
    auto width = [&](int d, float noteScale) {
        return widths[static_cast<size_t>(d)] * (Denominations::IsBanknote(d) ? noteScale : 1.0f);
    };
    // A column's centre keeps half its picture, or half the touch area, inside the mat.
    auto reach = [&](int d, float s) { return std::max(width(d, s), kTouch) / 2; };
    auto room = [&](float s) { return 2 * kMatHalfWidth - reach(paid.front(), s) - reach(paid.back(), s); };
    auto span = [&](float s, float gap) {  // from the first column's centre to the last one's
        float sum = 0;
        for (size_t i = 1; i < paid.size(); ++i) sum += (width(paid[i - 1], s) + width(paid[i], s)) / 2 + gap;
        return sum;
    };
    const size_t n = paid.size();
    float s = 1;
    while (n > 1 && s > kLeastNoteScale && span(s, kMinGap) > room(s)) s -= 0.01f;
    mat.noteScale = s;
    const float gap = n > 1 ? std::min(kMaxGap, (room(s) - span(s, 0)) / static_cast<float>(n - 1)) : 0;
    // Centred on the mat, then kept inside it.
    float x = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) x += (width(paid[i - 1], s) + width(paid[i], s)) / 2 + gap;
        mat.x[static_cast<size_t>(paid[i])] = x;
    }
    const float left = mat.x[static_cast<size_t>(paid.front())] - width(paid.front(), s) / 2;
    const float right = mat.x[static_cast<size_t>(paid.back())] + width(paid.back(), s) / 2;
    float shift = -(left + right) / 2;
    const float lo = -kMatHalfWidth + reach(paid.front(), s) - mat.x[static_cast<size_t>(paid.front())];
    const float hi = kMatHalfWidth - reach(paid.back(), s) - mat.x[static_cast<size_t>(paid.back())];
    if (lo <= hi) shift = std::clamp(shift, lo, hi);
    for (int d : paid) mat.x[static_cast<size_t>(d)] += shift;
    return mat;
}

qm::Vec2 MatSlot(const Mat& mat, int index, int slot) {
    if (!Denominations::Valid(index)) return {0, 0};
    const bool note = Denominations::IsBanknote(index);
    return Fan({mat.x[static_cast<size_t>(index)], kMatTopY}, note ? kMatNoteStep : kMatCoinStep, std::max(0, slot));
}

}  // namespace PieceLayout
