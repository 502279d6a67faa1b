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
    // Calls fn(id) once for every box whose cells meet r's (the box itself included).
    template <class F>
    void Query(const Rect& r, F&& fn) {
        ++stamp_;
        auto once = [&](uint32_t id) {
            if (id >= seen_.size()) seen_.resize(id + 1, 0);
            if (seen_[id] == stamp_) return;
            seen_[id] = stamp_;
            fn(id);
        };
        for (uint32_t id : aside_) once(id);
        Span s;
        if (!SpanOf(r, s)) {
            for (auto& [key, cell] : cells_)
                for (uint32_t id : cell) once(id);
            return;
        }
        for (int32_t y = s.y0; y <= s.y1; ++y)
            for (int32_t x = s.x0; x <= s.x1; ++x) {
                auto it = cells_.find(Key(x, y));
                if (it == cells_.end()) continue;
                for (uint32_t id : it->second) once(id);
            }
    }

private:
    struct Span {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    struct Entry {
        bool in = false;
        bool aside = false;
        Span span;
    };
    static uint64_t Key(int32_t x, int32_t y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    // The cells a box covers; false when it is not finite or covers too many to list.
    static bool SpanOf(const Rect& r, Span& s);

    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    std::vector<uint32_t> aside_;
    std::vector<Entry> entries_;
    std::vector<uint64_t> seen_;
    uint64_t stamp_ = 0;
};

}  // namespace qm
