/*
 * Holds delayed calls against a scaled and an unscaled clock and fires them in time order.
 * SetClock stores both readings and marks where the frame's queue begins; a later Run fires what
 * is due. Sequence numbers separate the frames and break ties between equal due times.
 */
#include "platform/Scheduler.h"

#include <algorithm>

namespace qm {

void Scheduler::After(std::weak_ptr<const void> owner, double seconds, std::function<void()> fn, bool unscaled) {
    double now = unscaled ? unscaledNow_ : scaledNow_;
    entries_.push_back({now + std::max(0.0, seconds), unscaled, true, seq_++, std::move(owner), std::move(fn)});
}

void Scheduler::AfterAlways(double seconds, std::function<void()> fn, bool unscaled) {
    double now = unscaled ? unscaledNow_ : scaledNow_;
    entries_.push_back({now + std::max(0.0, seconds), unscaled, false, seq_++, {}, std::move(fn)});
}

void Scheduler::Run() {
    // Entries queued in this frame, running ones included, wait for the next.
    const uint64_t limit = framed_ ? frameStartSeq_ : seq_;
    // Collect due entries first so callbacks may queue or run freely.
    std::vector<Entry> due;
    for (size_t i = 0; i < entries_.size();) {
        Entry& e = entries_[i];
        bool dead = e.hasOwner && e.owner.expired();
        double now = e.unscaled ? unscaledNow_ : scaledNow_;
        if (dead) {
            // The last entry fills the gap and is examined at this same index, so i advances only
            // past entries that stay. This loses queue order, which the sort restores for the due
            // ones.
            entries_[i] = std::move(entries_.back());
            entries_.pop_back();
        } else if (e.seq < limit && e.due <= now + 1e-9) {
            due.push_back(std::move(e));
            entries_[i] = std::move(entries_.back());
            entries_.pop_back();
        } else {
            ++i;
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& e : due) {
        // A callback earlier in this batch may have released the owner since collection.
        if (e.hasOwner && e.owner.expired()) continue;
        e.fn();
    }
}

}  // namespace qm
