#pragma once
#include <cmath>
#include <cstddef>

#include "sound/Dsp.h"

namespace soundgen {

// A sample buffer that notes are rendered into. A looping canvas wraps anything
// that runs past its end around to the start, so tails of the last bar ring on
// into the first and the loop has no seam.
class Canvas {
public:
    Canvas(int rate, long long samples, bool wrap) : rate_(rate), wrap_(wrap), s_(static_cast<size_t>(samples), 0.0) {}

    int rate() const { return rate_; }
    double seconds() const { return static_cast<double>(s_.size()) / rate_; }
    Signal& samples() { return s_; }

    // Adds f(t) for `length` seconds from `start`; t counts from the start. f is
    // called once per sample in order, so it may keep state.
    template <class F>
    void Render(double start, double length, F&& f) {
        const long long n = static_cast<long long>(s_.size());
        const long long first = static_cast<long long>(std::ceil(start * rate_));
        const long long count = static_cast<long long>(std::ceil(length * rate_));
        for (long long i = 0; i < count; ++i) {
            long long idx = first + i;
            const double v = f(static_cast<double>(idx) / rate_ - start);
            if (wrap_) {
                idx %= n;
                if (idx < 0) idx += n;
            } else if (idx < 0 || idx >= n) {
                continue;
            }
            s_[static_cast<size_t>(idx)] += v;
        }
    }

private:
    int rate_;
    bool wrap_;
    Signal s_;
};

}  // namespace soundgen
