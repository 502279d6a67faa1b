#pragma once
// A timeline of tweens, waits and callbacks that plays as one tween.
#include <functional>

#include "platform/TweenHandle.h"

namespace qm {

// Made by Tweener::NewSequence. Tweens placed in it stop running on their own and are driven by
// the timeline; a callback fires once each time the timeline passes it. Building is only allowed
// before the sequence's first step, and it throws on bad input (an inactive, endless, nested or
// foreign tween, another sequence, a negative time). On an inactive sequence every call is a no-op.
class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;

    TweenSequence& Append(const TweenHandle& tween);  // at the current end
    TweenSequence& AppendInterval(float seconds);     // lengthens the timeline
    TweenSequence& AppendCallback(std::function<void()> callback);
    // Alongside the last thing added (tween, interval or callback), at its start time.
    TweenSequence& Join(const TweenHandle& tween);
    TweenSequence& Insert(float at, const TweenHandle& tween);  // at an absolute time
    TweenSequence& InsertCallback(float at, std::function<void()> callback);

private:
    friend class Tweener;
    using TweenHandle::TweenHandle;
};

}  // namespace qm
