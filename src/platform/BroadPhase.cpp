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
        Span s;
        if (!e.aside && SpanOf(r, s)) {
            // Still in the same cells: nothing to move (most moves stay within a cell).
            if (s.x0 == e.span.x0 && s.y0 == e.span.y0 && s.x1 == e.span.x1 && s.y1 == e.span.y1) return;
            Shift(id, e, s);
            return;
        }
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

void BroadPhase::Shift(uint32_t id, Entry& e, const Span& s) {
    // A box sliding over a cell border leaves a row or a column and enters another; the cells it
    // keeps keep it.
    const Span was = e.span;
    const int32_t wasWidth = was.x1 - was.x0 + 1;
    auto inside = [](const Span& a, int32_t x, int32_t y) { return x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1; };
    shifted_.clear();
    for (int32_t y = s.y0; y <= s.y1; ++y)
        for (int32_t x = s.x0; x <= s.x1; ++x) {
            if (inside(was, x, y)) {
                shifted_.push_back(e.cells[static_cast<size_t>((y - was.y0) * wasWidth + (x - was.x0))]);
                continue;
            }
            const uint64_t key = Key(x, y);
            std::vector<uint32_t>& list = cells_[key];
            list.push_back(id);
            shifted_.push_back({key, &list});
        }
    for (int32_t y = was.y0; y <= was.y1; ++y)
        for (int32_t x = was.x0; x <= was.x1; ++x) {
            if (inside(s, x, y)) continue;
            const CellRef& c = e.cells[static_cast<size_t>((y - was.y0) * wasWidth + (x - was.x0))];
            Drop(*c.list, id);
            if (c.list->empty()) cells_.erase(c.key);
        }
    e.cells.swap(shifted_);
    e.span = s;
}

void BroadPhase::Drop(std::vector<uint32_t>& list, uint32_t id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

void BroadPhase::Remove(uint32_t id) {
    if (id >= entries_.size() || !entries_[id].in) return;
    Entry& e = entries_[id];
    e.in = false;
    if (e.aside) {
        Drop(aside_, id);
        return;
    }
    for (const CellRef& c : e.cells) {
        Drop(*c.list, id);
        if (c.list->empty()) cells_.erase(c.key);
    }
    e.cells.clear();
}

}  // namespace qm
