/*
 * Runs one animated value, one shake or one timeline of such tweens, from creation through
 * stepping to completion and kill. A value or shake counts seconds in position_, turns them into a
 * loop and a fraction, and hands the result to its setter. A sequence moves a cursor over its
 * items instead, placing each child at its local time and firing callbacks and child completions
 * in order. User callbacks run in the middle of this and may kill, pause or restart the tween, so
 * killed_ and generation_ are looked at again after them. Timing has to be set before a tween
 * joins a sequence, and a timeline has to be built before it first runs.
 */
#include "platform/TweenCore.h"
#include "platform/Tweener.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace qm {
namespace {

// Two weak pointers that do not order before each other share an owner, or both have none. An
// expired token still has its owner, so this tells "never had a target" from "target is gone",
// which expired() alone cannot.
bool IsEmptyToken(const std::weak_ptr<const void>& token) {
    const std::weak_ptr<const void> none;
    return !token.owner_before(none) && !none.owner_before(token);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckDuration(float duration) {
    // Written as a negated >= so that NaN, which fails every comparison, is refused too.
    if (!(duration >= 0.0f) || !std::isfinite(duration))
        throw std::invalid_argument("tween duration must be a finite number of seconds >= 0, got " +
                                    std::to_string(duration));
}

}  // namespace

// tracked_ has to look at the member target_, as the parameter has already been moved from. That
// works because target_ is declared before tracked_ and so is initialised first.
TweenCore::TweenCore(const Tweener* owner, Kind kind, std::weak_ptr<const void> target, Getter get, Setter set,
                     double duration)
    : owner_(owner),
      kind_(kind),
      target_(std::move(target)),
      tracked_(!IsEmptyToken(target_)),
      get_(std::move(get)),
      set_(std::move(set)),
      duration_(duration) {}

// Does not call the getter: the start value is read by Capture on the first run, after any delay.
std::shared_ptr<TweenCore> TweenCore::MakeValue(const Tweener* owner, std::weak_ptr<const void> target, Getter get,
                                                Setter set, Vec3 to, float duration) {
    if (!get || !set) throw std::invalid_argument("tween needs both a getter and a setter");
    CheckDuration(duration);
    if (!Finite(to)) throw std::invalid_argument("tween end value must be finite");
    auto t =
        std::make_shared<TweenCore>(owner, Kind::Value, std::move(target), std::move(get), std::move(set), duration);
    t->end_ = to;
    return t;
}

std::shared_ptr<TweenCore> TweenCore::MakeShake(const Tweener* owner, std::weak_ptr<const void> target, Getter get,
                                                Setter set, std::vector<Vec3> points, float duration) {
    if (!get || !set) throw std::invalid_argument("shake needs both a getter and a setter");
    CheckDuration(duration);
    if (points.empty()) throw std::invalid_argument("shake needs at least one point");
    points.back() = Vec3{};
    auto t =
        std::make_shared<TweenCore>(owner, Kind::Shake, std::move(target), std::move(get), std::move(set), duration);
    t->shake_ = std::move(points);
    return t;
}

// The timeline starts at zero length and grows as items are added. The getter and setter are
// empty, so code must look at kind_ before calling either.
std::shared_ptr<TweenCore> TweenCore::MakeSequence(const Tweener* owner, std::weak_ptr<const void> owner_token) {
    return std::make_shared<TweenCore>(owner, Kind::Sequence, std::move(owner_token), Getter{}, Setter{}, 0.0);
}

// ---- settings ----

void TweenCore::CheckNotNested() const {
    // The parent stored the child's span and end when it was added, so a later change of delay or
    // loops would no longer match the timeline.
    if (nested_) throw std::logic_error("this tween is inside a sequence; its timing is fixed there");
}

void TweenCore::SetEase(Ease ease) { ease_ = ease; }

void TweenCore::SetDelay(float seconds) {
    if (!(seconds >= 0.0f) || !std::isfinite(seconds))
        throw std::invalid_argument("tween delay must be a finite number of seconds >= 0, got " +
                                    std::to_string(seconds));
    // Comes before the assignment, so a refused call leaves the tween as it was.
    CheckNotNested();
    delay_ = seconds;
}

void TweenCore::SetLoops(int loops, LoopType type) {
    if (loops == 0 || loops < -1)
        throw std::invalid_argument("tween loops must be -1 (forever) or at least 1, got " + std::to_string(loops));
    // Incremental shifts each loop by end minus start, and a sequence has no such pair of values.
    if (kind_ == Kind::Sequence && type == LoopType::Incremental)
        throw std::invalid_argument("a sequence can loop with Restart or Yoyo, not Incremental");
    // A zero-length endless tween would never let time pass.
    if (loops == -1 && kind_ != Kind::Sequence && duration_ <= 0)
        throw std::invalid_argument("an endless tween needs a duration above 0");
    CheckNotNested();
    loops_ = loops;
    loopType_ = type;
}

void TweenCore::SetUnscaled(bool unscaled) {
    // Ignored without an error inside a sequence, where the parent's clock drives the child.
    if (!nested_) unscaled_ = unscaled;
}

void TweenCore::SetAutoKill(bool autoKill) {
    if (!nested_) autoKill_ = autoKill;
}

void TweenCore::SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

void TweenCore::AddOnNextComplete(std::function<void()> callback) {
    if (callback) onNextComplete_.push_back(std::move(callback));
}

// ---- control ----

bool TweenCore::Playing() const {
    if (killed_ || complete_) return false;
    if (nested_) {
        // A child has no clock of its own, so it plays exactly when its parent does; once the
        // parent is gone it reads as stopped.
        const auto parent = parent_.lock();
        return parent && parent->Playing();
    }
    return playing_;
}

void TweenCore::Pause() {
    if (!nested_) playing_ = false;
}

void TweenCore::Play() {
    // A completed tween cannot be resumed this way; only Restart clears complete_.
    if (!nested_ && !complete_) playing_ = true;
}

// Ends the tween without firing any completion callback and takes the children along. items_ keeps
// its entries, so a kill from inside a timeline callback does not pull them away from the loop
// that is walking them.
void TweenCore::MarkKilled() {
    killed_ = true;
    if (owner_) owner_->NoteDetached();
    playing_ = false;
    for (Item& item : items_)
        if (item.child) item.child->MarkKilled();
}

void TweenCore::Restart() {
    if (killed_ || nested_) return;
    if (TargetGone()) {
        MarkKilled();
        return;
    }
    // Tells a Finish or RunTimeline still on the call stack that its run is over, so it neither
    // goes on nor auto-kills the new one.
    ++generation_;
    complete_ = false;
    playing_ = true;
    // The delay runs again after a restart, since position_ includes it.
    position_ = 0;
    heldFrame = owner_->frame();
    if (kind_ == Kind::Sequence) {
        Rewind();
        pass_ = 0;
        cursorPos_ = 0;
        cursorOrder_ = kBeforeAll;
    } else if (started_) {
        // Goes back to the value captured on the first run, at once and before the delay; the
        // getter is not asked again.
        set_(start_);
    }
}

void TweenCore::Kill(bool complete) {
    if (killed_ || nested_) return;
    if (complete && !complete_) CompleteNow();
    // Needed even after CompleteNow, which leaves the tween alive when auto-kill is off or a
    // callback restarted it.
    MarkKilled();
}

void TweenCore::CompleteNow() {
    if (TargetGone()) {
        MarkKilled();
        return;
    }
    const uint64_t generation = generation_;
    if (kind_ == Kind::Sequence) {
        // Skips what is left of the delay, as Elapsed reports 0 while position_ is below it.
        position_ = std::max(position_, delay_);
        everStepped_ = true;
        // Plays out the rest of the current pass only, not the loops after it. A pause made by a
        // callback does not stop it, because the caller asked for the end.
        if (!RunTimeline(duration_, generation, false)) return;
    } else {
        if (!Capture()) return;
        set_(FinalValue(static_cast<double>(LoopsDoneAtEnd())));
    }
    Finish(generation);
}

// An endless tween is completed at the end of the loop it is in: with a duration of 2 and 5
// seconds past the delay, floor(2.5) + 1 gives 3. SetLoops keeps the duration of such a tween
// above 0, so the division holds.
int64_t TweenCore::LoopsDoneAtEnd() const {
    if (loops_ > 0) return loops_;
    const double t = std::max(0.0, position_ - delay_);
    return static_cast<int64_t>(std::floor(t / duration_)) + 1;
}

void TweenCore::Finish(uint64_t generation) {
    // Set before the callbacks, so they see a finished tween and may call Restart, which clears
    // the flag again.
    complete_ = true;
    playing_ = false;
    FireCompletion();
    // Auto-kill applies only if the callbacks left this same run finished; a restart changes
    // generation_ and the tween lives on.
    if (!killed_ && generation_ == generation && complete_ && autoKill_) MarkKilled();
}

void TweenCore::FireCompletion() {
    // Copies: a callback may replace its own slot or add listeners for the next completion.
    if (onComplete_) {
        const auto callback = onComplete_;
        callback();
    }
    if (onNextComplete_.empty()) return;
    const auto listeners = std::move(onNextComplete_);
    onNextComplete_.clear();
    for (const auto& listener : listeners) listener();
}

// ---- values ----

bool TweenCore::Capture() {
    if (TargetGone()) {
        MarkKilled();
        return false;
    }
    // Read once and kept over restarts and passes. A child in a sequence gets here when the cursor
    // first passes its delay, so it starts from whatever earlier children have left in the
    // property.
    if (!started_) {
        start_ = get_();
        started_ = true;
    }
    return true;
}

bool TweenCore::ApplyAt(double pos) {
    if (TargetGone()) {
        MarkKilled();
        return false;
    }
    if (pos < delay_) {
        // Only a sequence running backwards brings a started child back into its delay.
        if (started_) set_(start_);
        return true;
    }
    if (!Capture()) return false;
    set_(ValueAt(pos - delay_));
    return true;
}

Vec3 TweenCore::ValueAt(double t) const {
    // Covers the exact end without rounding, and also a zero duration, where any t >= 0 returns
    // here before the divisions below.
    if (loops_ > 0 && t >= duration_ * loops_) return FinalValue(loops_);
    // With a duration of 2, t = 5 is loop 2 at fraction 0.5.
    const double loop = std::floor(t / duration_);
    const float fraction = static_cast<float>((t - loop * duration_) / duration_);
    return LoopValue(loop, fraction);
}

Vec3 TweenCore::LoopValue(double loop, float fraction) const {
    const bool backward = loopType_ == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
    // Mirrored before easing, so the way back retraces the same curve: fraction 0.25 of an odd
    // loop gives progress 0.75.
    const float progress = backward ? 1.0f - fraction : fraction;
    if (kind_ == Kind::Shake) return start_ + ShakeOffset(progress);
    const Vec3 delta = end_ - start_;
    // From 10 to 14, incremental loop 2 starts at 10 + 4 * 2 = 18 and runs to 22.
    const Vec3 from = loopType_ == LoopType::Incremental ? start_ + delta * static_cast<float>(loop) : start_;
    return from + delta * EaseValue(ease_, progress);
}

Vec3 TweenCore::FinalValue(double loopsDone) const {
    if (kind_ == Kind::Shake) return start_;
    switch (loopType_) {
        case LoopType::Restart: return end_;
        // An odd number of yoyo loops stops at the far end, an even number back at the start.
        case LoopType::Yoyo: return std::fmod(loopsDone, 2.0) == 1.0 ? end_ : start_;
        case LoopType::Incremental:
            // One loop returns end_ itself, so rounding in the sum cannot miss the requested
            // value.
            return loopsDone == 1.0 ? end_ : start_ + (end_ - start_) * static_cast<float>(loopsDone);
    }
    return end_;
}

// Each point ends a segment of equal length, the first of which starts from zero, and the ease
// applies within each segment. With 4 points, progress 0.625 gives x = 2.5: halfway through the
// segment from point 1 to point 2.
Vec3 TweenCore::ShakeOffset(float progress) const {
    const size_t n = shake_.size();
    const float x = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(n);
    // At progress 1, x equals n; the cap keeps the index on the last point and the remainder at 1.
    const size_t segment = std::min(n - 1, static_cast<size_t>(x));
    const Vec3 from = segment == 0 ? Vec3{} : shake_[segment - 1];
    return Lerp(from, shake_[segment], EaseValue(ease_, x - static_cast<float>(segment)));
}

double TweenCore::Elapsed(bool includeLoops) const {
    if (position_ < delay_) return 0;
    if (kind_ == Kind::Sequence) {
        if (complete_) return includeLoops ? Duration(true) : duration_;
        // The cursor counts from the start of the pass in both directions, so this also grows
        // during a backward pass.
        return includeLoops ? static_cast<double>(pass_) * duration_ + cursorPos_ : cursorPos_;
    }
    double t = position_ - delay_;
    if (loops_ > 0) t = std::min(t, duration_ * loops_);
    if (includeLoops || duration_ <= 0) return t;
    if (complete_) return duration_;
    // Time within the current loop: 5 seconds at a duration of 2 gives 1.
    return t - std::floor(t / duration_) * duration_;
}

double TweenCore::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return duration_ * loops_;
}

double TweenCore::SecondsToEvent() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (killed_ || nested_ || complete_) return kNever;
    // The end of the delay counts as an event, even though nothing is fired there.
    if (position_ < delay_) return delay_ - position_;
    if (kind_ != Kind::Sequence) return loops_ < 0 ? kNever : std::max(0.0, delay_ + duration_ * loops_ - position_);
    // A zero-length timeline finishes a pass on its next step.
    if (duration_ <= 0) return 0;
    // The first callback or child completion with a listener at or after `from` in a pass.
    auto first = [this](bool backward, double from, int64_t after) {
        double best = kNever;
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& item = items_[i];
            double p;
            if (item.child) {
                const TweenCore& c = *item.child;
                // Children complete only in forward passes, and a completion nobody listens to is
                // no event.
                if (backward || c.killed_ || (!c.onComplete_ && c.onNextComplete_.empty())) continue;
                p = item.end;
            } else {
                p = backward ? duration_ - item.at : item.at;
            }
            // The same tie rule as in RunTimeline: an item at the cursor still counts if its index
            // is above the last one fired.
            if (p < from || (p == from && static_cast<int64_t>(i) <= after)) continue;
            best = std::min(best, p - from);
        }
        return best;
    };
    const bool backward = loopType_ == LoopType::Yoyo && pass_ % 2 == 1;
    const double here = first(backward, cursorPos_, cursorOrder_);
    if (here < kNever) return here;
    const double rest = duration_ - cursorPos_;
    // In the last pass the end itself is the event, because the sequence completes there.
    if (loops_ > 0 && pass_ + 1 >= loops_) return rest;
    const double next = first(loopType_ == LoopType::Yoyo ? !backward : false, 0, kBeforeAll);
    return next < kNever ? rest + next : kNever;
}

// ---- stepping ----

void TweenCore::Step(double dt) {
    if (killed_ || nested_ || !playing_ || complete_) return;
    if (TargetGone()) {
        MarkKilled();
        return;
    }
    // Taken before any setter or callback can run, so Finish can notice a restart made by one of
    // them.
    const uint64_t generation = generation_;
    if (kind_ == Kind::Sequence) {
        StepSequence(dt, generation);
        return;
    }
    position_ += dt;
    if (position_ < delay_) return;
    const bool done = loops_ > 0 && position_ - delay_ >= duration_ * loops_;
    if (!ApplyAt(position_)) return;
    if (done) Finish(generation);
}

void TweenCore::StepSequence(double dt, uint64_t generation) {
    if (position_ < delay_) {
        position_ += dt;
        if (position_ < delay_) return;
        // Time beyond the delay is passed on to the timeline: delay 1, position 0.9 and dt 0.3
        // leave 0.2. position_ then rests at the delay, and the cursor measures from there.
        dt = position_ - delay_;
        position_ = delay_;
    }
    // Closes the timeline for building. While only the delay has been running, items can still be
    // added.
    everStepped_ = true;
    // One step may cross several passes: at cursor 1.5 of 2, a dt of 3 uses 0.5, then a full pass
    // of 2, and puts the cursor at 0.5 in the third.
    for (;;) {
        const double room = duration_ - cursorPos_;
        double to;
        if (dt >= room) {
            // Uses duration_ itself, not a sum, so the check for the end of the pass is exact.
            to = duration_;
            dt -= room;
        } else {
            to = cursorPos_ + dt;
            dt = 0;
        }
        // On a pause the rest of dt is dropped, and the next step resumes just after the callback
        // that paused.
        if (!RunTimeline(to, generation, true)) return;
        if (cursorPos_ < duration_) return;
        ++pass_;
        if (loops_ > 0 && pass_ >= loops_) {
            Finish(generation);
            return;
        }
        cursorPos_ = 0;
        if (loopType_ == LoopType::Yoyo) {
            // The turning point was already fired as the end of the previous pass.
            cursorOrder_ = kAfterAll;
        } else {
            Rewind();
            cursorOrder_ = kBeforeAll;
        }
        // Without this, an endless sequence of zero length would never leave the loop, as no pass
        // uses up any dt.
        if (duration_ <= 0) return;  // an empty timeline runs one pass per frame
    }
}

// Items are stored in the order they were added, not by time, so each round searches for the
// earliest one not yet fired up to `to`. Items at the same time fire in the order they were added,
// with cursorOrder_ remembering how far that got.
bool TweenCore::RunTimeline(double to, uint64_t generation, bool stopOnPause) {
    const bool backward = loopType_ == LoopType::Yoyo && pass_ % 2 == 1;
    for (;;) {
        int64_t next = -1;
        double nextPos = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& item = items_[i];
            double p;
            if (item.child) {
                if (backward || item.child->killed_) continue;  // children complete going forward only
                p = item.end;
            } else {
                // Mirrored on the way back: in a timeline of 2 seconds, a callback at 0.5 fires at
                // progress 1.5.
                p = backward ? duration_ - item.at : item.at;
            }
            if (p > to) continue;
            const auto order = static_cast<int64_t>(i);
            if (p < cursorPos_ || (p == cursorPos_ && order <= cursorOrder_)) continue;
            if (next < 0 || p < nextPos) {
                next = order;
                nextPos = p;
            }
        }
        if (next < 0) break;
        // Moved before firing, so a callback that pauses is not fired again on resume.
        cursorPos_ = nextPos;
        cursorOrder_ = next;
        // Brings all children to this moment first, so the callback sees the values that belong to
        // it.
        GotoProgress(nextPos, backward);
        if (killed_) return false;
        // The reference stays valid through the callback because everStepped_ already stops
        // anything from being added to items_.
        Item& item = items_[static_cast<size_t>(next)];
        if (item.child) {
            const auto child = item.child;  // stays alive whatever the callbacks do
            if (child->killed_) continue;   // its target went away just now
            // Does not go through Finish, so auto-kill does not apply and the child can run again
            // in the next pass.
            child->complete_ = true;
            child->FireCompletion();
        } else {
            const auto callback = item.callback;
            callback();
        }
        if (killed_ || generation_ != generation || (stopOnPause && !playing_)) return false;
        if (TargetGone()) {
            MarkKilled();
            return false;
        }
    }
    cursorPos_ = to;
    // Everything at `to` has had its turn, so the next call must not fire it again.
    cursorOrder_ = kAfterAll;
    GotoProgress(to, backward);
    return !killed_;
}

void TweenCore::GotoProgress(double progress, bool backward) {
    const double time = backward ? duration_ - progress : progress;
    for (Item& item : items_) {
        if (!item.child || item.child->killed_) continue;
        // Past its end a child gets the stored span, exactly its delay plus all loops, and so
        // lands on its final value. A child at 1 with span 2 gets 1.5 at time 2.5, and 2 at time
        // 5.
        double local = time >= item.end ? item.span : time - item.at;
        if (local < 0) {
            if (!item.applied) continue;  // not reached yet
            // Running backwards past a child's start holds it at its start value.
            local = 0;
        }
        // A child left alone keeps its value, so later tweens of the same property are not undone.
        if (item.applied && local == item.lastLocal) continue;
        item.applied = true;
        item.lastLocal = local;
        item.child->ApplyAt(local);
    }
}

void TweenCore::Rewind() {
    // Backwards, so when children share a property the earliest one's start value wins.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->child) continue;
        TweenCore& child = *it->child;
        // Only children that have moved something are put back; start_ is kept, so the next pass
        // begins from the same values.
        if (it->applied && !child.killed_ && child.started_) {
            if (child.TargetGone())
                child.MarkKilled();
            else
                child.set_(child.start_);
        }
        child.complete_ = false;
        it->applied = false;
        it->lastLocal = 0;
    }
}

// ---- building ----

void TweenCore::CheckBuildable() const {
    if (kind_ != Kind::Sequence) throw std::logic_error("only a sequence has a timeline");
    if (nested_) throw std::logic_error("a sequence inside another sequence can't be changed");
    if (everStepped_) throw std::logic_error("a sequence can't be changed once it has started");
}

void TweenCore::AddChild(double at, const std::shared_ptr<TweenCore>& child) {
    CheckBuildable();
    if (!(at >= 0) || !std::isfinite(at)) throw std::invalid_argument("insert time must be finite and >= 0");
    if (!child || child->killed_) throw std::invalid_argument("can't add an inactive tween to a sequence");
    if (child.get() == this) throw std::invalid_argument("a sequence can't contain itself");
    // Relied on elsewhere: ApplyAt, which drives children, calls the getter and setter that a
    // sequence does not have.
    if (child->kind_ == Kind::Sequence) throw std::invalid_argument("sequences can't be nested");
    if (child->nested_) throw std::invalid_argument("this tween is already inside a sequence");
    if (child->owner_ != owner_) throw std::invalid_argument("this tween belongs to another Tweener");
    // Its span would have no end, and the timeline needs a finite length.
    if (child->loops_ < 0) throw std::invalid_argument("an endless tween can't be placed in a sequence");
    child->nested_ = true;
    if (owner_) owner_->NoteDetached();
    // Weak, because the parent owns the child; a strong pointer back would keep both alive
    // forever.
    child->parent_ = weak_from_this();
    // Progress made on its own is dropped; from here the timeline decides the child's position.
    child->position_ = 0;
    child->complete_ = false;
    Item item;
    item.at = at;
    // Delay 0.5, duration 2 and 3 loops give a span of 6.5; inserted at 1, the child ends at 7.5.
    item.span = child->delay_ + child->duration_ * child->loops_;
    item.end = at + item.span;
    item.child = child;
    items_.push_back(std::move(item));
    lastStart_ = at;
    // The timeline only grows: an item that ends earlier than the current end leaves the length
    // alone.
    duration_ = std::max(duration_, items_.back().end);
}

void TweenCore::AddCallback(double at, std::function<void()> callback) {
    CheckBuildable();
    if (!(at >= 0) || !std::isfinite(at)) throw std::invalid_argument("callback time must be finite and >= 0");
    if (!callback) throw std::invalid_argument("sequence callback is empty");
    Item item;
    item.at = at;
    item.callback = std::move(callback);
    items_.push_back(std::move(item));
    lastStart_ = at;
    // A callback has no length, but one placed past the end still extends the timeline to its
    // time.
    duration_ = std::max(duration_, at);
}

void TweenCore::AddInterval(double seconds) {
    CheckBuildable();
    if (!(seconds >= 0) || !std::isfinite(seconds))
        throw std::invalid_argument("interval must be a finite number of seconds >= 0");
    // An interval is stored as no item, only as length: at an end of 2, adding 1 makes the last
    // start 2 and the end 3.
    lastStart_ = duration_;
    duration_ += seconds;
}

}  // namespace qm
