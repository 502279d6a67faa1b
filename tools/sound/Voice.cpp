#include "sound/Voice.h"

#include <algorithm>
#include <cmath>

#include "sound/Filters.h"
#include "sound/Rng.h"

namespace soundgen {

void Voice(Canvas& c, const VoiceShape& v, uint64_t seed) {
    Rng rng(seed);
    Svf air;
    double phase = 0;
    const double rate = c.rate();
    c.Render(0.0, v.length, [&](double t) {
        const double vib = v.vibrato * std::sin(kTau * 5.5 * t) * Rise(t, 0.15);
        const double f0 = v.pitch(t) * std::pow(2.0, vib / 12.0);
        phase += kTau * f0 / rate;
        if (phase > kTau * 1000) phase -= kTau * 1000;
        const double m = std::clamp(v.morph(t), 0.0, 1.0);
        const double s = v.formantScale;
        const double fr[3] = {s * (v.from.f1 + (v.to.f1 - v.from.f1) * m), s * (v.from.f2 + (v.to.f2 - v.from.f2) * m),
                              s * (v.from.f3 + (v.to.f3 - v.from.f3) * m)};
        static const double kBandwidth[3] = {160, 200, 260};
        static const double kFormantGain[3] = {1.0, 0.55, 0.25};
        double sum = 0;
        for (int k = 1; k * f0 < 4500.0; ++k) {
            const double h = k * f0;
            double amp = 0;
            for (int i = 0; i < 3; ++i) {
                const double x = (h - fr[i]) / (0.5 * kBandwidth[i] * s);
                amp += kFormantGain[i] / (1.0 + x * x);
            }
            sum += amp / std::pow(k, 0.7) * std::sin(k * phase);
        }
        air.Set(fr[1], 2.0, rate);
        const double noise = air.Process(rng.Bipolar()).band;
        const double voiced = Rise(t, 0.035);
        const double onset = v.breath * (1.0 - voiced) * Rise(t, 0.01);
        return voiced * sum * 0.5 + (onset + 0.015 * v.breath) * noise;
    });
}

}  // namespace soundgen
