#pragma once
// Timed waits and delayed calls, on scaled or unscaled time. An entry whose owner is gone is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qm {

class Scheduler {
public:
    // Runs fn once `seconds` of (scaled or unscaled) time from now. A zero wait runs on the next frame.
    void After(std::weak_ptr<const void> owner, double seconds, std::function<void()> fn, bool unscaled = false);
    // Owner-less form for engine internals that live as long as the world.
    void AfterAlways(double seconds, std::function<void()> fn, bool unscaled = false);

    // Starts a frame at these clock readings. Whatever is queued from here on first comes due in the
    // next frame, so a zero wait queued by a frame's own steps does not run later in that same frame.
    void SetClock(double scaledNow, double unscaledNow) {
        MoveClock(scaledNow, unscaledNow);
        frameStartSeq_ = seq_;
        framed_ = true;
    }
    // Moves the clocks on without starting a frame (time passing while the game rests).
    void MoveClock(double scaledNow, double unscaledNow) {
        scaledNow_ = scaledNow;
        unscaledNow_ = unscaledNow;
    }
    // Fires, in due order, every entry that was due by the current clock and was queued before this
    // frame began (before this call when no frame was ever started).
    void Run();
    // Seconds of real time until the earliest entry whose owner lives comes due, scaled time running
    // timeScale times as fast (never, while it stands still); 0 for one due now, infinity for none.
    double SecondsToNext(float timeScale) const;
    size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        double due;
        bool unscaled;
        bool hasOwner;
        uint64_t seq;
        std::weak_ptr<const void> owner;
        std::function<void()> fn;
    };
    std::vector<Entry> entries_;
    double scaledNow_ = 0, unscaledNow_ = 0;
    uint64_t seq_ = 0;
    uint64_t frameStartSeq_ = 0;
    bool framed_ = false;
};

}  // namespace qm
