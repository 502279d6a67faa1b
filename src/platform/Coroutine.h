#pragma once
// Timed sequences as C++20 coroutines: `co_await Wait(2)`, `co_await tween`. A coroutine belongs to an
// owner and is dropped, frame and all, once that owner is gone.
#include <coroutine>
#include <exception>
#include <memory>

#include "platform/Tween.h"

namespace qm {

class World;

struct CoState {
    std::coroutine_handle<> handle;
    std::weak_ptr<const void> owner;
    World* world = nullptr;
    bool done = false;
    ~CoState() {
        if (handle) handle.destroy();
    }
    void Resume();
};

class Task {
public:
    struct promise_type {
        std::weak_ptr<CoState> state;  // set by World::StartCoroutine, which owns the frame
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto s = h.promise().state.lock()) s->done = true;
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> h) : h_(h) {}
    Task(Task&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Task(const Task&) = delete;
    ~Task() {
        if (h_) h_.destroy();
    }
    std::coroutine_handle<promise_type> release() {
        auto h = h_;
        h_ = {};
        return h;
    }

private:
    std::coroutine_handle<promise_type> h_;
};

// co_await Wait(seconds): scaled game time.
struct Wait {
    explicit Wait(double s, bool unscaled = false) : seconds(s), unscaledTime(unscaled) {}
    double seconds;
    bool unscaledTime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes on the following frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    void await_resume() const noexcept {}
};

// co_await a tween handle: resumes in the tween's completion (so before a wait ending in the same frame).
struct TweenAwaiter {
    TweenHandle tween;
    bool await_ready() const noexcept { return !tween.IsActive() || tween.IsComplete(); }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    void await_resume() const noexcept {}
};
inline TweenAwaiter operator co_await(TweenHandle t) { return TweenAwaiter{std::move(t)}; }

}  // namespace qm
