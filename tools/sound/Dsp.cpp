/*
 * Works on whole signals: HalveLoop returns a new one at half the rate, while Normalize and
 * RemoveMean change theirs in place.
 */
#include "sound/Dsp.h"

#include <algorithm>

namespace soundgen {

Signal HalveLoop(const Signal& x) {
    constexpr int kTaps = 127;
    constexpr int kCenter = kTaps / 2;
    const double fc = 9800.0 / kSynthRate;
    double h[kTaps];
    double sum = 0;
    for (int k = 0; k < kTaps; ++k) {
        const double m = k - kCenter;
        // The sine quotient is 0/0 at the centre tap, so its limit 2 * fc is used there.
        const double sinc = m == 0 ? 2 * fc : std::sin(kTau * fc * m) / (kPi * m);
        const double w = 0.42 - 0.5 * std::cos(kTau * k / (kTaps - 1)) + 0.08 * std::cos(2 * kTau * k / (kTaps - 1));
        h[k] = sinc * w;
        sum += h[k];
    }
    const long long n = static_cast<long long>(x.size());
    Signal y(x.size() / 2);
    for (size_t m = 0; m < y.size(); ++m) {
        double acc = 0;
        for (int k = 0; k < kTaps; ++k) {
            long long idx = (2 * static_cast<long long>(m) + k - kCenter) % n;
            // % keeps the sign, so the first index, -63, is lifted to n - 63 near the loop's end.
            if (idx < 0) idx += n;
            acc += h[k] * x[static_cast<size_t>(idx)];
        }
        // Dividing by the tap sum lets a constant signal through at gain 1.
        y[m] = acc / sum;
    }
    return y;
}

void Normalize(Signal& s, double peakDb) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    // Silence has no peak to scale by and stays as it is.
    if (peak <= 0) return;
    const double g = DbToGain(peakDb) / peak;
    for (double& v : s) v *= g;
}

void RemoveMean(Signal& s) {
    double mean = 0;
    for (double v : s) mean += v;
    mean /= static_cast<double>(s.size());
    for (double& v : s) v -= mean;
}

}  // namespace soundgen
