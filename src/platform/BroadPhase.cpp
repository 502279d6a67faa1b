#include "platform/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace qm {

bool BroadPhase::SpanOf(const Rect& r, Span& s) {
    if (!std::isfinite(r.x0) || !std::isfinite(r.y0) || !std::isfinite(r.x1) || !std::isfinite(r.y1)) return false;
    const float fx0 = std::floor(std::min(r.x0, r.x1) / kCell), fx1 = std::floor(std::max(r.x0, r.x1) / kCell);
    const float fy0 = std::floor(std::min(r.y0, r.y1) / kCell), fy1 = std::floor(std::max(r.y0, r.y1) / kCell);
    if (fx1 - fx0 >= kMaxCells || fy1 - fy0 >= kMaxCells || (fx1 - fx0 + 1) * (fy1 - fy0 + 1) > kMaxCells) return false;
    // Far from the origin the cell numbers would not fit; such a box is kept aside.
    constexpr float kLimit = 1e9f;
    if (std::fabs(fx0) > kLimit || std::fabs(fx1) > kLimit || std::fabs(fy0) > kLimit || std::fabs(fy1) > kLimit)
        return false;
    s = {static_cast<int32_t>(fx0), static_cast<int32_t>(fy0), static_cast<int32_t>(fx1), static_cast<int32_t>(fy1)};
    return true;
}

void BroadPhase::Insert(uint32_t id, const Rect& r) {
    if (id >= entries_.size()) entries_.resize(id + 1);
    Entry& e = entries_[id];
    if (e.in) {
        // Still in the same cells: nothing to move (most moves stay within a cell).
        Span s;
        if (!e.aside && SpanOf(r, s) && s.x0 == e.span.x0 && s.y0 == e.span.y0 && s.x1 == e.span.x1 && s.y1 == e.span.y1)
            return;
        Remove(id);
    }
    e.in = true;
    e.aside = !SpanOf(r, e.span);
    if (e.aside) {
        aside_.push_back(id);
        return;
    }
    for (int32_t y = e.span.y0; y <= e.span.y1; ++y)
        for (int32_t x = e.span.x0; x <= e.span.x1; ++x) cells_[Key(x, y)].push_back(id);
}

void BroadPhase::Remove(uint32_t id) {
    if (id >= entries_.size() || !entries_[id].in) return;
    Entry& e = entries_[id];
    e.in = false;
    auto drop = [id](std::vector<uint32_t>& list) {
        auto it = std::find(list.begin(), list.end(), id);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (e.aside) {
        drop(aside_);
        return;
    }
    for (int32_t y = e.span.y0; y <= e.span.y1; ++y)
        for (int32_t x = e.span.x0; x <= e.span.x1; ++x) {
            auto it = cells_.find(Key(x, y));
            if (it == cells_.end()) continue;
            drop(it->second);
            if (it->second.empty()) cells_.erase(it);
        }
}

}  // namespace qm
