/*
 * Forwards calls from a weak reference to the tween core, so a handle can outlive its tween. Each
 * call first goes through Lock, which yields null once the core is gone or killed; setters then do
 * nothing and queries answer false or 0. The shared reference from Lock is held until the
 * forwarded call returns.
 */
#include "platform/TweenHandle.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/TweenCore.h"

namespace qm {

// A killed core stays in the Tweener's list until compaction, so an unexpired weak pointer is not
// enough and the killed state is checked too.
std::shared_ptr<TweenCore> TweenHandle::Lock() const {
    auto tween = tween_.lock();
    if (tween && tween->Killed()) return nullptr;
    return tween;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = Lock()) t->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto t = Lock()) t->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto t = Lock()) t->SetLoops(loops, type);
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    if (auto t = Lock()) t->SetUnscaled(unscaledTime);
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (auto t = Lock()) t->SetAutoKill(autoKill);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto t = Lock()) t->SetOnComplete(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnNextComplete(std::function<void()> callback) {
    if (auto t = Lock()) t->AddOnNextComplete(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::Pause() {
    if (auto t = Lock()) t->Pause();
    return *this;
}

// Tweener::SecondsToWake reads this host; the core gets a weak reference.
TweenHandle& TweenHandle::ShownOn(GameObject& host) {
    if (auto t = Lock()) t->SetHost(host.weak_from_this());
    return *this;
}

TweenHandle& TweenHandle::Play() {
    if (auto t = Lock()) t->Play();
    return *this;
}

void TweenHandle::Restart() {
    if (auto t = Lock()) t->Restart();
}

void TweenHandle::Kill(bool complete) {
    // `t` keeps the core alive even if the completion callback makes the Tweener drop it.
    if (auto t = Lock()) t->Kill(complete);
}

bool TweenHandle::IsActive() const { return Lock() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const auto t = Lock();
    return t && t->Playing();
}

bool TweenHandle::IsComplete() const {
    const auto t = Lock();
    return t && t->Complete();
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const auto t = Lock();
    return t ? static_cast<float>(t->Elapsed(includeLoops)) : 0.0f;
}

float TweenHandle::Duration(bool includeLoops) const {
    const auto t = Lock();
    // The core's time is a double; the +infinity of an endless tween survives the cast.
    return t ? static_cast<float>(t->Duration(includeLoops)) : 0.0f;
}

}  // namespace qm
