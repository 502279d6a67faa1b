#pragma once
// The growing wait before a failed ad load is tried again: 2 s after the first failure, doubling up to
// a minute, on the unscaled frame clock; a load that succeeds starts it over.
#include <cstdint>
#include <functional>
#include <memory>

namespace qm {
class World;
}

class LoadRetry {
public:
    static constexpr float kFirst = 2.0f;
    static constexpr float kLongest = 60.0f;

    // Plans tryAgain after the current wait (owned by `owner`, which holds this retry) and doubles the
    // wait for the failure after it. A report that comes first makes the planned try stale.
    void Failed(qm::World& world, std::weak_ptr<const void> owner, std::function<void()> tryAgain);
    void Succeeded();
    // The wait the next failure will get.
    float next() const { return next_; }
    // A failure is waiting out its wait: no load is on its way until the next try.
    bool waiting() const { return waiting_; }

private:
    float next_ = kFirst;
    uint64_t generation_ = 0;
    bool waiting_ = false;
};
