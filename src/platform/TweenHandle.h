#pragma once
// What game code holds on to for a running animation.
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/Ease.h"
#include "platform/Ref.h"

namespace qm {

class GameObject;
// Restart: every loop runs start -> end again. Yoyo: odd loops run back to the start.
// Incremental: every loop adds (end - start) once more, for endless spins.
enum class LoopType { Restart, Yoyo, Incremental };

class TweenCore;

// What a completion owned by an `Owner` may be: a member function of it, or a lambda without
// captures that takes it. Either way the owner comes in as an argument, never as a pointer the
// callback keeps for itself.
template <class Fn, class Owner>
concept OwnedCompletion = std::is_same_v < std::decay_t<Fn>,
void (Owner::*)() > || std::is_convertible_v<Fn, void (*)(Owner&)>;

// A cheap, copyable reference to a tween or sequence owned by a Tweener. An empty handle, or one
// whose tween was killed, completed with auto-kill, or lost its target, is inactive: every call on
// it is a no-op and every query reads false or 0.
//
// A tween placed in a sequence is driven by the sequence: its Pause, Play, Restart, Kill,
// SetUpdate and SetAutoKill are ignored, and SetDelay / SetLoops throw std::logic_error because
// they would move the sequence's timeline. Its Elapsed reads 0: the sequence keeps the time.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);  // no effect on sequences, whose timeline runs linearly
    // Seconds to wait before the first run and before every Restart; negative or NaN throws.
    TweenHandle& SetDelay(float seconds);
    // loops: -1 forever, otherwise at least 1 (anything else throws std::invalid_argument).
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetUpdate(bool unscaledTime);                // true: ignores the time scale
    TweenHandle& SetAutoKill(bool autoKill);                  // false keeps it after completion for replays
    TweenHandle& OnComplete(std::function<void()> callback);  // replaces any earlier one
    // A completion that belongs to `owner` rather than to the tween's target, handed that owner:
    // `fn(owner)` or `(owner.*fn)()`. It runs only while the owner lives, the way an owned wait does,
    // and is dropped silently once the owner is gone (an empty owner never runs it). Replaces any
    // earlier completion.
    template <class Owner, class Fn>
    requires OwnedCompletion<Fn, Owner> TweenHandle& OnComplete(const Ref<Owner>& owner, Fn fn) {
        if constexpr (std::is_member_function_pointer_v<std::decay_t<Fn>>) {
            return OnComplete([owner = owner.weak(), fn] {
                if (auto o = owner.lock()) ((*o).*fn)();  // held for the call: the owner outlives it
            });
        } else {
            void (*f)(Owner&) = fn;
            return OnComplete([owner = owner.weak(), f] {
                if (auto o = owner.lock()) f(*o);
            });
        }
    }
    // Runs once, at the next completion, after OnComplete; several run in the order added. For
    // awaiting a tween without disturbing its own callback. Never runs if the tween is removed first.
    TweenHandle& OnNextComplete(std::function<void()> callback);
    TweenHandle& Pause();
    // What the tween moves belongs to `host`: while that is inactive nothing of it can be seen, so a
    // resting game need not wake for it (it still moves, by the time rested).
    TweenHandle& ShownOn(GameObject& host);
    TweenHandle& Play();  // resumes a paused tween; does nothing to a completed one

    // Back to the very beginning (delay included) and playing. A tween that has run before snaps
    // back to the start value captured on its first run; it never re-reads it.
    void Restart();
    // Removes the tween. With complete = true it first jumps to its end value (an endless tween to
    // the end of its current loop, a sequence to the end of its current pass, firing what it
    // passes) and runs its completion callback.
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds run so far, delay excluded; with includeLoops false only within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop's length, or all loops' (+infinity when endless); delay excluded.
    float Duration(bool includeLoops = true) const;
    explicit operator bool() const { return IsActive(); }

protected:
    explicit TweenHandle(std::weak_ptr<TweenCore> tween) : tween_(std::move(tween)) {}
    // The tween while it is alive and not killed, else null.
    std::shared_ptr<TweenCore> Lock() const;

private:
    friend class Tweener;
    friend class TweenSequence;
    std::weak_ptr<TweenCore> tween_;
};

}  // namespace qm
