/*
 * Works by a growing delay and a generation number: each report raises the number, and a planned
 * try holding an older one returns without loading.
 */
#include "ads/LoadRetry.h"

#include <algorithm>

#include "platform/World.h"

void LoadRetry::Failed(qm::World& world, std::weak_ptr<const void> owner, std::function<void()> tryAgain) {
    const float wait = next_;
    // Successive failures wait 2, 4, 8, 16, 32, then 60 s each.
    next_ = std::min(next_ * 2.0f, kLongest);
    const uint64_t gen = ++generation_;
    waiting_ = true;
    world.scheduler().After(
        std::move(owner), wait,
        [this, gen, tryAgain = std::move(tryAgain)] {
            if (generation_ != gen) return;
            waiting_ = false;
            tryAgain();
        },
        true);
}

void LoadRetry::Succeeded() {
    next_ = kFirst;
    ++generation_;
    waiting_ = false;
}
