/*
 * Turns each building call into an absolute start time on the sequence's timeline and hands it to
 * the core with the tween or callback. The sequence is locked first, so on an inactive one the
 * arguments are never looked at.
 */
#include "platform/TweenSequence.h"

#include <utility>

#include "platform/TweenCore.h"

namespace qm {
namespace {

double Seconds(float seconds) { return static_cast<double>(seconds); }

}  // namespace

TweenSequence& TweenSequence::Append(const TweenHandle& tween) {
    if (auto self = Lock()) self->AddChild(self->TimelineEnd(), tween.Lock());
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (auto self = Lock()) self->AddInterval(Seconds(seconds));
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (auto self = Lock()) self->AddCallback(self->TimelineEnd(), std::move(callback));
    return *this;
}

// After Append(a) on an empty sequence, Join(b) starts b at 0 beside a, while a second Append
// would start b at a's end.
TweenSequence& TweenSequence::Join(const TweenHandle& tween) {
    if (auto self = Lock()) self->AddChild(self->LastStart(), tween.Lock());
    return *this;
}

TweenSequence& TweenSequence::Insert(float at, const TweenHandle& tween) {
    if (auto self = Lock()) self->AddChild(Seconds(at), tween.Lock());
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto self = Lock()) self->AddCallback(Seconds(at), std::move(callback));
    return *this;
}

}  // namespace qm
