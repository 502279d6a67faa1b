#include "platform/BroadPhase.h"

#include <algorithm>

namespace qm {

bool BroadPhase::SpanOf(const Rect& r, Span& s) {
    // Far from the origin (or not finite) the cell numbers would not fit; such a box is kept aside.
    constexpr float kLimit = 1e9f;
    const float x0 = std::min(r.x0, r.x1) * (1.0f / kCell), x1 = std::max(r.x0, r.x1) * (1.0f / kCell);
    const float y0 = std::min(r.y0, r.y1) * (1.0f / kCell), y1 = std::max(r.y0, r.y1) * (1.0f / kCell);
    if (!(x0 > -kLimit && x1 < kLimit && y0 > -kLimit && y1 < kLimit)) return false;  // NaN fails too
    auto cell = [](float v) {
        auto i = static_cast<int32_t>(v);  // towards zero, then down for negative fractions
        return v < static_cast<float>(i) ? i - 1 : i;
    };
    s = {cell(x0), cell(y0), cell(x1), cell(y1)};
    const int64_t w = int64_t{s.x1} - s.x0 + 1, h = int64_t{s.y1} - s.y0 + 1;
    return w * h <= kMaxCells;
}

void BroadPhase::Insert(uint32_t id, const Rect& r) {
    if (id >= entries_.size()) entries_.resize(id + 1);
    Entry& e = entries_[id];
    if (e.in) {
        // Still in the same cells: nothing to move (most moves stay within a cell).
        Span s;
        if (!e.aside && SpanOf(r, s) && s.x0 == e.span.x0 && s.y0 == e.span.y0 && s.x1 == e.span.x1 &&
            s.y1 == e.span.y1)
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
        for (int32_t x = e.span.x0; x <= e.span.x1; ++x) {
            const uint64_t key = Key(x, y);
            std::vector<uint32_t>& list = cells_[key];
            list.push_back(id);
            e.cells.push_back({key, &list});
        }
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
    for (const CellRef& c : e.cells) {
        drop(*c.list);
        if (c.list->empty()) cells_.erase(c.key);
    }
    e.cells.clear();
}

}  // namespace qm
