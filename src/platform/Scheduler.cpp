/*
 * Holds delayed callbacks in one unsorted list and fires the due ones on request. Queuing turns a
 * wait into an absolute time on the chosen clock and stamps it with a running number; Run tests
 * both, the number against the one noted at frame start. The clocks stand still until the caller
 * sets them, so that comes before Run.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <limits>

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
            // The last entry fills the gap and i stays put, so that the moved entry is checked
            // too.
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
        // An earlier callback in this loop may have let the owner go.
        if (e.hasOwner && e.owner.expired()) continue;
        e.fn();
    }
}

// An entry due at 10 with the scaled clock at 4 and timeScale 2 gives 3 seconds; an overdue one
// gives 0.
double Scheduler::SecondsToNext(float timeScale) const {
    double next = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries_) {
        if (e.hasOwner && e.owner.expired()) continue;
        double left;
        if (e.unscaled)
            left = e.due - unscaledNow_;
        else if (timeScale > 0)
            left = (e.due - scaledNow_) / timeScale;
        else
            continue;
        next = std::min(next, std::max(0.0, left));
    }
    return next;
}

}  // namespace qm
