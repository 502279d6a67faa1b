#pragma once
// A uniform grid of world rectangles, for finding which boxes may overlap a given one without
// looking at every box. Boxes too large for the grid (or not finite) are kept aside and returned by
// every query.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qm {

struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class BroadPhase {
public:
    static constexpr float kCell = 2.0f;  // world units; pieces, articles and compartments are 1-3 units
    static constexpr int kMaxCells = 64;  // a box covering more cells than this is kept aside

    // Ids are small integers chosen by the caller; a box is in the grid at most once, and inserting
    // one that is already there moves it.
    void Insert(uint32_t id, const Rect& r);
    void Remove(uint32_t id);
    // Calls fn(other) once for every other box whose cells meet those of box `id` (every box for one
    // kept aside). Box `id` must be in the grid.
    template <class F>
    void QueryAround(uint32_t id, F&& fn) {
        const Entry& e = entries_[id];
        if (e.aside) {
            for (uint32_t o = 0; o < entries_.size(); ++o)
                if (o != id && entries_[o].in) fn(o);
            return;
        }
        ++stamp_;
        if (seen_.size() < entries_.size()) seen_.resize(entries_.size(), 0);
        seen_[id] = stamp_;
        auto once = [&](uint32_t o) {
            if (seen_[o] == stamp_) return;
            seen_[o] = stamp_;
            fn(o);
        };
        for (uint32_t o : aside_) once(o);
        for (const CellRef& c : e.cells)
            for (uint32_t o : *c.list) once(o);
    }

    // Calls fn(other) once for every box whose cells meet those of `r` (every box when `r` would be
    // kept aside), for a box that is not in this grid.
    template <class F>
    void QueryRect(const Rect& r, F&& fn) {
        if (entries_.empty()) return;
        Span s;
        if (!SpanOf(r, s)) {
            for (uint32_t o = 0; o < entries_.size(); ++o)
                if (entries_[o].in) fn(o);
            return;
        }
        ++stamp_;
        if (seen_.size() < entries_.size()) seen_.resize(entries_.size(), 0);
        auto once = [&](uint32_t o) {
            if (seen_[o] == stamp_) return;
            seen_[o] = stamp_;
            fn(o);
        };
        for (uint32_t o : aside_) once(o);
        if (cells_.empty()) return;
        for (int32_t y = s.y0; y <= s.y1; ++y)
            for (int32_t x = s.x0; x <= s.x1; ++x)
                if (auto it = cells_.find(Key(x, y)); it != cells_.end())
                    for (uint32_t o : it->second) once(o);
    }

private:
    struct Span {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // A cell the box is in. The map's elements keep their addresses, and a cell is only erased once
    // empty, so the list stays valid while the box is in it: no lookups to find its neighbours.
    struct CellRef {
        uint64_t key;
        std::vector<uint32_t>* list;
    };
    struct Entry {
        bool in = false;
        bool aside = false;
        Span span;
        std::vector<CellRef> cells;  // row by row, as the span covers them
    };
    static uint64_t Key(int32_t x, int32_t y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    // The cells a box covers; false when it is not finite or covers too many to list.
    static bool SpanOf(const Rect& r, Span& s);
    // Moves a box that is in the grid, not aside, to the cells of `s`.
    void Shift(uint32_t id, Entry& e, const Span& s);
    static void Drop(std::vector<uint32_t>& list, uint32_t id);

    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    std::vector<uint32_t> aside_;
    std::vector<Entry> entries_;
    std::vector<uint64_t> seen_;
    std::vector<CellRef> shifted_;  // Shift's scratch list
    uint64_t stamp_ = 0;
};

}  // namespace qm
