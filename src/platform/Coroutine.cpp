/*
 * Parks a suspended coroutine with the scheduler or a tween and resumes it from their callback.
 * The callbacks hold the CoState weakly, so one that fires after the state is gone does nothing.
 */
#include "platform/Coroutine.h"

#include "platform/World.h"

namespace qm {

void CoState::Resume() {
    // A finished coroutine rests at its final suspend point, where resuming it would be undefined
    // behaviour.
    if (done || !handle || owner.expired()) return;
    handle.resume();
}

namespace {
void ResumeLater(const std::weak_ptr<CoState>& weak) {
    if (auto s = weak.lock()) s->Resume();
}
}  // namespace

void Wait::await_suspend(std::coroutine_handle<Task::promise_type> h) {
    std::weak_ptr<CoState> weak = h.promise().state;
    auto s = weak.lock();
    if (!s) return;
    s->world->scheduler().After(
        weak, seconds, [weak] { ResumeLater(weak); }, unscaledTime);
}

void NextFrame::await_suspend(std::coroutine_handle<Task::promise_type> h) {
    std::weak_ptr<CoState> weak = h.promise().state;
    auto s = weak.lock();
    if (!s) return;
    s->world->scheduler().After(weak, 0.0, [weak] { ResumeLater(weak); });
}

void TweenAwaiter::await_suspend(std::coroutine_handle<Task::promise_type> h) {
    std::weak_ptr<CoState> weak = h.promise().state;
    tween.OnNextComplete([weak] { ResumeLater(weak); });
}

}  // namespace qm
