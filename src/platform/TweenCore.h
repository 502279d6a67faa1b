#pragma once
// The state behind a TweenHandle: one animated value, one shake or one sequence. Engine-internal;
// game code goes through TweenHandle, TweenSequence and Tweener.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/TweenHandle.h"

namespace qm {

class GameObject;
class Tweener;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(Vec3)>;
    enum class Kind { Value, Shake, Sequence };

    // From whatever `get` reads when the tween first runs, to `to`.
    static std::shared_ptr<TweenCore> MakeValue(const Tweener* owner, std::weak_ptr<const void> target, Getter get,
                                                Setter set, Vec3 to, float duration);
    // Offsets from the start value through `points`, spread evenly over the duration; the last
    // point is forced to zero so the value ends exactly where it started.
    static std::shared_ptr<TweenCore> MakeShake(const Tweener* owner, std::weak_ptr<const void> target, Getter get,
                                                Setter set, std::vector<Vec3> points, float duration);
    static std::shared_ptr<TweenCore> MakeSequence(const Tweener* owner, std::weak_ptr<const void> owner_token);

    TweenCore(const Tweener* owner, Kind kind, std::weak_ptr<const void> target, Getter get, Setter set,
              double duration);

    void SetEase(Ease ease);
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    void SetUnscaled(bool unscaled);
    void SetAutoKill(bool autoKill);
    void SetOnComplete(std::function<void()> callback);
    void AddOnNextComplete(std::function<void()> callback);

    void Pause();
    void Play();
    void Restart();
    void Kill(bool complete);

    // Advances a top-level tween by dt seconds of its own clock.
    void Step(double dt);

    // Sequence building; each throws on bad input or once the sequence has run.
    void AddChild(double at, const std::shared_ptr<TweenCore>& child);
    void AddCallback(double at, std::function<void()> callback);
    void AddInterval(double seconds);
    double TimelineEnd() const { return duration_; }
    double LastStart() const { return lastStart_; }

    // The object the tween shows on, when it has one: while that is inactive, what the tween moves
    // cannot be seen.
    void SetHost(std::weak_ptr<GameObject> host) { host_ = std::move(host); }
    const std::weak_ptr<GameObject>& host() const { return host_; }
    bool TargetExpired() const { return TargetGone(); }
    // Seconds of the tween's own clock until it does more than move its value: completes, or runs a
    // callback of its sequence. +infinity for an endless tween without callbacks.
    double SecondsToEvent() const;

    bool Killed() const { return killed_; }
    // Killed, or handed to a sequence: the Tweener no longer steps it.
    bool Detached() const { return killed_ || nested_; }
    bool Unscaled() const { return unscaled_; }
    bool Playing() const;
    bool Complete() const { return complete_; }
    double Elapsed(bool includeLoops) const;
    double Duration(bool includeLoops) const;

private:
    struct Item {
        double at = 0;                     // start on the timeline
        double span = 0;                   // the child's delay plus all its loops
        double end = 0;                    // at + span, compared as stored so the child lands exactly on its end
        std::shared_ptr<TweenCore> child;  // set for a tween
        std::function<void()> callback;    // set for a callback
        bool applied = false;              // touched since the last rewind
        double lastLocal = 0;              // the child position last applied
    };
    static constexpr int64_t kBeforeAll = -1;
    static constexpr int64_t kAfterAll = INT64_MAX;

    bool TargetGone() const { return tracked_ && target_.expired(); }
    void MarkKilled();
    void CheckNotNested() const;
    void CheckBuildable() const;
    // Captures the start value on the first run; false when the target is gone (then killed).
    bool Capture();
    // Puts the value where it is `pos` seconds after the (re)start, delay included.
    bool ApplyAt(double pos);
    Vec3 ValueAt(double t) const;
    Vec3 LoopValue(double loop, float fraction) const;
    Vec3 FinalValue(double loopsDone) const;
    Vec3 ShakeOffset(float progress) const;
    int64_t LoopsDoneAtEnd() const;
    void Finish(uint64_t generation);
    // Runs OnComplete, then the one-shot listeners.
    void FireCompletion();
    void CompleteNow();

    void StepSequence(double dt, uint64_t generation);
    // Moves the cursor of the current pass to `to`, firing what it passes; false when a callback
    // killed or restarted the sequence, or paused it when stopOnPause (the cursor then rests on
    // that callback).
    bool RunTimeline(double to, uint64_t generation, bool stopOnPause);
    void GotoProgress(double progress, bool backward);
    void Rewind();

    const Tweener* owner_;

public:
    // The engine frame in which the tween was made or restarted; it first moves in the next one.
    uint64_t heldFrame = 0;

private:
    Kind kind_;
    std::weak_ptr<const void> target_;
    std::weak_ptr<GameObject> host_;
    bool tracked_ = false;  // an empty token means nothing to outlive
    Getter get_;
    Setter set_;
    Vec3 start_{};
    Vec3 end_{};
    std::vector<Vec3> shake_;

    double duration_ = 0;  // one loop; for a sequence its timeline
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Default;
    bool unscaled_ = false;
    bool autoKill_ = true;
    std::function<void()> onComplete_;
    std::vector<std::function<void()>> onNextComplete_;

    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool nested_ = false;
    std::weak_ptr<TweenCore> parent_;
    uint64_t generation_ = 0;  // bumped by Restart, so a callback can tell it was restarted
    double position_ = 0;      // since the (re)start, delay included; sequences hold it at the delay

    std::vector<Item> items_;
    double lastStart_ = 0;
    bool everStepped_ = false;
    int64_t pass_ = 0;
    double cursorPos_ = 0;              // progress within the pass (backward passes count from the end)
    int64_t cursorOrder_ = kBeforeAll;  // item index last fired at cursorPos_
};

}  // namespace qm
