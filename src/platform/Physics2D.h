#pragma once
// Trigger-enter events between box colliders: each frame, pairs that start to overlap tell both sides.
//
// A step looks again only at colliders that moved, were resized, or came into play since the last
// step; the others keep what they touched. Candidates come from a grid of their boxes. The events
// are the ones a test of every pair would raise, in the same order: pairs by wake order of the
// first collider, then of the second; the earlier one hears of the later one first.
//
// Only pairs with a side whose object has a component that hears triggers are followed, as no one
// would hear of the others: a box that no one hears of looks only for boxes that are heard, and
// while nothing in play can hear, it is not even measured. When such a component joins an object,
// its colliders' pairs with boxes no one heard of begin to be followed: what they overlap then is
// news to them.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/BroadPhase.h"
#include "platform/GameObject.h"

namespace qm {

class World;
class Collider2D;

class Physics2D {
public:
    explicit Physics2D(World& w) : world_(w) {}
    void Step();
    // Colliders register themselves when they wake and leave when destroyed, so a step looks only at them.
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    // Told of every component that joins an object in play: one that hears triggers makes the
    // object's colliders listen.
    void Joined(const Component& c);

private:
    struct Body {
        Collider2D* collider = nullptr;  // null: a free slot
        uint64_t order = 0;              // wake order
        uint64_t objectId = 0;
        bool shown = false;       // its object active and not destroyed
        bool shownKnown = false;  // `shown` holds until the hierarchy changes
        bool live = false;        // took part in the last step
        bool listens = false;     // a component of its object hears triggers
        bool stale = false;       // moved while nothing could hear: box and grid place out of date
        bool forced = false;      // to be measured at its next turn, moved or not
        uint64_t worldVersion = 0;
        uint64_t testedAt = 0;  // the step whose pair tests it had its turn in
        Vec2 size, offset;
        Rect rect;
        std::vector<uint32_t> touching;  // slots of the bodies it overlaps
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    }
    PairKey ObjectPair(const Body& a, const Body& b) const;
    static uint64_t SlotPair(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
    }
    static bool Listens(const Collider2D* c);
    // Brings whether a body is in play up to date (parting it from all it touched when it left);
    // true when it is in play and its box may have changed.
    bool Place(uint32_t slot, bool recheck);
    // Takes the body's box now, puts it in the grids and in this step's moved list.
    void Measure(uint32_t slot);
    bool Touching(uint32_t a, uint32_t b) const;
    // Bit per slot: a body with a collider that is not stale, the ones a step looks at.
    void SetAwake(uint32_t slot, bool on);
    void Untouch(uint32_t a, uint32_t b);
    void Touch(uint32_t a, uint32_t b);

    World& world_;
    std::vector<Body> bodies_;
    std::vector<uint64_t> awake_;
    std::vector<uint32_t> free_;
    std::unordered_map<Collider2D*, uint32_t> slotOf_;
    uint64_t nextOrder_ = 0;
    uint64_t hierarchySeen_ = 0;
    uint64_t step_ = 0;
    BroadPhase grid_;                             // every body in play
    BroadPhase listening_;                        // those of them that listen
    std::unordered_set<uint64_t> touchingPairs_;  // SlotPair of every overlapping pair
    // Overlapping collider pairs per object pair; an object pair that already touched raises nothing.
    std::unordered_map<PairKey, int, PairHash> objectPairs_;
    // Scratch lists of one step, kept to spare allocations.
    std::vector<uint32_t> moved_, deferred_;
    std::vector<uint32_t> stale_;  // bodies that may be stale (a freed slot's entry is skipped)
    std::vector<std::pair<uint32_t, uint32_t>> parted_, joined_;
};

}  // namespace qm
