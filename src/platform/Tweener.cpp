/*
 * Builds tween cores, keeps them in one list and advances that list on each Update. A core that is
 * killed or moved into a sequence counts as detached: it is skipped, and leaves the list in
 * Compact, which never runs during the stepping loop, so callbacks may add and kill tweens there.
 * Frame marks decide when a new core takes its first step. Shakes draw their whole path from the
 * seeded generator at creation.
 */
#include "platform/Tweener.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/TweenCore.h"

namespace qm {
namespace {

// Past this a shake is noise anyway, and the path stays small.
constexpr int kMaxShakePoints = 1000;

// The comparison is negated so that NaN, which fails every ordering test, is refused along with
// negative values.
void CheckTime(float dt, const char* which) {
    if (!(dt >= 0.0f) || !std::isfinite(dt))
        throw std::invalid_argument(std::string("Tweener::Update: ") + which +
                                    " must be a finite number of seconds >= 0, got " + std::to_string(dt));
}

}  // namespace

Tweener::~Tweener() {
    // Destroyed outside the member, in case a callback's captures reach back here.
    auto doomed = std::move(tweens_);
    tweens_.clear();
    for (auto& t : doomed) t->Kill(false);
}

// Stamps the core with the current frame so Update holds it back until BeginFrame moves on. The
// list owns the core; the handle refers to it weakly.
TweenHandle Tweener::Adopt(std::shared_ptr<TweenCore> tween) {
    tween->heldFrame = frame_;
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

TweenHandle Tweener::Float(std::weak_ptr<const void> target, std::function<float()> get, std::function<void(float)> set,
                           float to, float duration) {
    // Must come before the wrapping below: a lambda around an empty function is not itself empty,
    // so the mistake would surface only when the tween first ran.
    if (!get || !set) throw std::invalid_argument("tween needs both a getter and a setter");
    // The number travels in x; y and z are fixed at 0, and the setter ignores them.
    TweenCore::Getter getter = [get = std::move(get)] { return Vec3(get(), 0, 0); };
    TweenCore::Setter setter = [set = std::move(set)](Vec3 v) { set(v.x); };
    return Adopt(
        TweenCore::MakeValue(this, std::move(target), std::move(getter), std::move(setter), Vec3(to, 0, 0), duration));
}

TweenHandle Tweener::Vector(std::weak_ptr<const void> target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                            Vec3 to, float duration) {
    return Adopt(TweenCore::MakeValue(this, std::move(target), std::move(get), std::move(set), to, duration));
}

TweenHandle Tweener::Shake(std::weak_ptr<const void> target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                           float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    // Everything is checked before the generator moves, so a refused call changes nothing.
    if (!get || !set) throw std::invalid_argument("shake needs both a getter and a setter");
    if (!(duration >= 0.0f) || !std::isfinite(duration))
        throw std::invalid_argument("shake duration must be a finite number of seconds >= 0");
    if (!std::isfinite(strength.x) || !std::isfinite(strength.y) || !std::isfinite(strength.z))
        throw std::invalid_argument("shake strength must be finite");
    if (vibrato < 0) throw std::invalid_argument("shake vibrato must be >= 0, got " + std::to_string(vibrato));
    if (!(randomness >= 0.0f && randomness <= 180.0f))
        throw std::invalid_argument("shake randomness must be 0..180 degrees, got " + std::to_string(randomness));

    // The product is taken and clamped as a double, so a huge one cannot overflow the int. Vibrato
    // 10 over 0.5 s gives 5 points, over 0.05 s the minimum of 2, and over 600 s it stops at 1000.
    const double wanted = std::floor(static_cast<double>(vibrato) * duration);
    const int count = static_cast<int>(std::clamp(wanted, 2.0, static_cast<double>(kMaxShakePoints)));
    std::vector<Vec3> points(static_cast<size_t>(count));
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    // x and y share one direction in the plane; z swings on its own angle.
    float planar = Random(0.0f, 360.0f);
    // Both angles are drawn even if a strength is 0, and in a fixed order. Changing the number or
    // order of draws changes the shakes that a given seed produces.
    float depth = Random(0.0f, 360.0f);
    // Stops one short, leaving the last point at its default value.
    for (int i = 0; i + 1 < count; ++i) {
        if (i > 0) {
            // Half a turn plus the deviation: with randomness 90 the direction turns by 90 to 270
            // degrees, with 0 it flips exactly.
            planar += 180.0f + Random(-randomness, randomness);
            depth += 180.0f + Random(-randomness, randomness);
        }
        // With 5 points the factors are 1, 0.75, 0.5 and 0.25. At least 2 points exist, so the
        // divisor is never 0.
        const float amplitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        points[static_cast<size_t>(i)] =
            Vec3(strength.x * std::cos(planar * kDeg), strength.y * std::sin(planar * kDeg),
                 strength.z * std::sin(depth * kDeg)) *
            amplitude;
    }
    return Adopt(
        TweenCore::MakeShake(this, std::move(target), std::move(get), std::move(set), std::move(points), duration));
}

TweenSequence Tweener::NewSequence(std::weak_ptr<const void> owner) {
    auto sequence = TweenCore::MakeSequence(this, std::move(owner));
    sequence->heldFrame = frame_;
    tweens_.push_back(sequence);
    return TweenSequence(sequence);
}

TweenSequence Tweener::NewSequence(GameObject& host) {
    TweenSequence s = NewSequence(host.weak_from_this());
    // The sequence just made is still the last entry, as nothing runs between the two lines.
    tweens_.back()->SetHost(host.weak_from_this());
    return s;
}

void Tweener::Update(float scaledDt, float unscaledDt) {
    CheckTime(scaledDt, "scaledDt");
    CheckTime(unscaledDt, "unscaledDt");
    if (updating_) throw std::logic_error("Tweener::Update called from inside a tween callback");
    // Set only after the checks, so a refused call leaves the flag alone. Done clears it and
    // compacts even when a callback throws.
    updating_ = true;
    struct Done {
        Tweener& self;
        ~Done() {
            self.updating_ = false;
            self.Compact();
        }
    } done{*this};
    // Entries are only removed by Compact, so raw pointers stay valid while callbacks append.
    const size_t count = tweens_.size();
    // The count is fixed up front, so tweens appended by callbacks wait for a later Update. The
    // list is indexed afresh each time because an append may reallocate it.
    for (size_t i = 0; i < count; ++i) {
        TweenCore* t = tweens_[i].get();
        if (t->Detached()) continue;
        // Frame 0 means BeginFrame was never called and nothing is held back. A core stamped in
        // frame 7 is skipped while the frame is 7 and steps from frame 8.
        if (frame_ != 0 && t->heldFrame == frame_) continue;
        t->Step(t->Unscaled() ? unscaledDt : scaledDt);
    }
}

void Tweener::Compact() {
    if (!detachedSinceCompact_) return;
    // Cleared before the sweep, so a detachment noted while `doomed` is being destroyed is kept
    // for the next call.
    detachedSinceCompact_ = false;
    std::vector<std::shared_ptr<TweenCore>> doomed;
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->Detached()) {
            doomed.push_back(std::move(tweens_[i]));
        } else {
            // Closes gaps without changing the order, which is also the stepping order: with the
            // middle of three detached, the third moves to slot 1 and the list shrinks to 2.
            if (kept != i) tweens_[kept] = std::move(tweens_[i]);
            ++kept;
        }
    }
    tweens_.resize(kept);
    // `doomed` dies here, after the list is consistent again.
}

void Tweener::KillAll() {
    for (auto& t : tweens_) t->Kill(false);
    // During an Update the loop still relies on the list, so the removal is left to Done.
    if (!updating_) Compact();
}

size_t Tweener::Count() const {
    // Detached entries may still be in the list, so its size would count too many.
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->Detached(); }));
}

double Tweener::SecondsToWake(float timeScale) const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& t : tweens_) {
        if (t->Detached() || !t->Playing() || t->TargetExpired()) continue;
        const auto host = t->host().lock();
        // An expired host counts the same as none: the tween is taken as visible.
        if (!host || host->activeInHierarchy()) return 0;
        const double own = t->SecondsToEvent();
        if (t->Unscaled())
            next = std::min(next, own);
        else if (timeScale > 0)
            next = std::min(next, own / timeScale);
    }
    return next;
}

bool Tweener::AnyPlaying() const {
    // Unlike SecondsToWake, this ignores hosts and expired targets.
    return std::any_of(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->Detached() && t->Playing(); });
}

uint64_t Tweener::NextRandom() {
    // splitmix64: tiny, fast and the same on every platform.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    // Only the local copy is mixed; the stored state just advances by a constant, wrapping around,
    // so setting the seed again replays the same numbers.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Tweener::Random(float lo, float hi) {
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so unit is at least
    // 0 and below 1. For -90 and 90, a unit of 0.5 gives 0.
    const float unit = static_cast<float>(NextRandom() >> 40) * (1.0f / 16777216.0f);
    return lo + (hi - lo) * unit;
}

}  // namespace qm
