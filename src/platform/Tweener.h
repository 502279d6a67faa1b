#pragma once
// Owns and steps every tween of one world.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/TweenHandle.h"
#include "platform/TweenSequence.h"

namespace qm {

class GameObject;
class TweenCore;

// Tweens animate a value through a getter and a setter. `target` is a liveness token: once it
// expires the tween is dropped silently (no completion) and its getter and setter are never called
// again. An empty token (never bound to anything) means the tween lives until it ends.
//
// A new tween plays from the next Update unless paused before it; its start value is read from the
// getter when it first runs (after its delay). Completion callbacks run inside Update, in the order
// tweens complete; they may create, kill or restart tweens, including their own. Tweens created
// during an Update take their first step in the next one.
//
// Bad arguments (negative or non-finite durations, empty getters or setters, non-finite values)
// throw std::invalid_argument and create nothing.
class Tweener {
public:
    Tweener() = default;
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    TweenHandle Float(std::weak_ptr<const void> target, std::function<float()> get, std::function<void(float)> set,
                      float to, float duration);
    TweenHandle Vector(std::weak_ptr<const void> target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                       Vec3 to, float duration);
    // Jitters the value around where it was when the shake started and puts it back exactly there
    // at the end. About `vibrato` direction changes per second (at least two in all); each axis
    // swings up to its `strength`; every new direction turns back with up to `randomness` degrees
    // (0..180) of random deviation; with fadeOut the swings shrink linearly to nothing. The path is
    // drawn from this Tweener's generator when the shake is created.
    TweenHandle Shake(std::weak_ptr<const void> target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                      float duration, Vec3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    // `owner` as for tweens: the whole sequence goes when it expires.
    TweenSequence NewSequence(std::weak_ptr<const void> owner = {});
    // Owned by `host`, and shown on it.
    TweenSequence NewSequence(GameObject& host);

    // Shakes are reproducible from the same seed and the same order of creation.
    void SetSeed(uint64_t seed) { rng_ = seed; }

    // Once per frame. Unscaled tweens advance by unscaledDt, all others by scaledDt. Negative or
    // non-finite times throw; calling it from inside a callback throws std::logic_error.
    void Update(float scaledDt, float unscaledDt);
    // Marks the start of an engine frame: tweens made or restarted from now on first move in the next
    // frame, the way a timed wait started now first counts in the next frame. Without marks (plain
    // unit use) every tween moves in the next Update.
    void BeginFrame() { ++frame_; }
    uint64_t frame() const { return frame_; }

    // Drops every tween silently (no callbacks).
    void KillAll();
    // Live tweens and sequences run by this Tweener (tweens inside sequences not counted).
    size_t Count() const;
    // Whether any tween or sequence is playing (not paused, complete or killed): the next Update moves something.
    bool AnyPlaying() const;
    // Real seconds until the tweens need a frame: 0 while one plays that can be seen (its host is
    // active, or it has none); otherwise until one on an inactive object completes or runs a
    // callback (+infinity when none will).
    double SecondsToWake(float timeScale) const;
    // Told by a tween that it was killed or put into a sequence, so the next compaction has work.
    void NoteDetached() const { detachedSinceCompact_ = true; }

private:
    TweenHandle Adopt(std::shared_ptr<TweenCore> tween);
    void Compact();
    uint64_t NextRandom();
    float Random(float lo, float hi);

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    uint64_t rng_ = 0x51A7E5EEDull;
    bool updating_ = false;
    mutable bool detachedSinceCompact_ = false;
    uint64_t frame_ = 0;
};

}  // namespace qm
