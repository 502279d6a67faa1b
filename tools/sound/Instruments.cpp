/*
 * Renders single notes and drum hits by handing Canvas::Render a function of the time since the
 * note began. Pitched notes turn a MIDI number into Hz, while Bell and Ping take Hz directly. Most
 * sounds are closed formulas in that time; Pad, Pluck, Kick and the noise drums instead keep state
 * in locals that advance with each call, so they need the samples in order. Each note multiplies
 * its tone by an attack and an end fade, so it starts and stops without a click.
 */
#include "sound/Instruments.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "sound/Filters.h"
#include "sound/Rng.h"

namespace soundgen {

void EPiano(Canvas& c, double start, double len, double midi, double vel) {
    const double f = Hz(midi);
    // Higher notes die sooner, by a factor of 0.8 per octave: 1.7 s at MIDI 60, 1.36 s at 72.
    const double tau = 1.7 * std::pow(0.8, (midi - 60) / 12.0);
    const double total = len + 0.5;
    c.Render(start, total, [=](double t) {
        const double env = Rise(t, 0.004) * Held(t, len, tau, 0.1) * Fall(t, total, 0.06);
        // The FM depth sets the brightness. It falls from 1.32 to 0.22 at full velocity, and
        // softer notes scale it down, so they sound duller as well as quieter.
        const double index = (1.1 * std::exp(-t / 0.28) + 0.22) * (0.6 + 0.4 * vel);
        const double body = std::sin(kTau * f * t + index * std::sin(kTau * f * t));
        const double tine = 0.1 * vel * std::exp(-t / 0.02) * std::sin(kTau * f * 7.0 * t);
        // Uses canvas time, not note time, so the notes of a chord waver together even when their
        // starts are staggered.
        const double tremolo = 1.0 + 0.1 * std::sin(kTau * 4.2 * (start + t));
        return vel * env * tremolo * (body + tine);
    });
}

void Bass(Canvas& c, double start, double len, double midi, double vel) {
    const double f = Hz(midi);
    const double total = len + 0.15;
    c.Render(start, total, [=](double t) {
        const double env = Rise(t, 0.008) * Held(t, len, 1.1, 0.04) * Fall(t, total, 0.04);
        const double ph = kTau * f * t;
        // The third and fourth harmonics have their own short decays, so the note opens bright and
        // settles into a rounder tone.
        const double wave = std::sin(ph) + 0.28 * std::sin(2 * ph) + 0.12 * std::exp(-t / 0.15) * std::sin(3 * ph) +
                            0.05 * std::exp(-t / 0.08) * std::sin(4 * ph);
        return vel * env * wave;
    });
}

void Vibes(Canvas& c, double start, double len, double midi, double vel) {
    const double f = Hz(midi);
    const double total = len + 0.9;
    c.Render(start, total, [=](double t) {
        const double env = Rise(t, 0.003) * Fall(t, total, 0.1);
        const double p1 = Held(t, len, 1.5, 0.25) * std::sin(kTau * f * t);
        const double p4 = 0.22 * std::exp(-t / 0.25) * std::sin(kTau * f * 3.93 * t);
        const double p10 = 0.05 * std::exp(-t / 0.04) * std::sin(kTau * f * 9.9 * t);
        const double tremolo = 1.0 + 0.2 * std::sin(kTau * 5.5 * (start + t));
        return vel * env * tremolo * (p1 + p4 + p10);
    });
}

void Marimba(Canvas& c, double start, double len, double midi, double vel) {
    const double f = Hz(midi);
    // The length only decides where the fade falls, as the bar is never damped: 0.3 gives 0.9 s,
    // and anything from 0.6 up gives 1.2 s.
    const double total = std::min(len, 0.6) + 0.6;
    c.Render(start, total, [=](double t) {
        const double env = Rise(t, 0.002) * Fall(t, total, 0.1);
        const double p1 = std::exp(-t / 0.42) * std::sin(kTau * f * t);
        const double p4 = 0.3 * std::exp(-t / 0.06) * std::sin(kTau * f * 3.99 * t);
        const double p10 = 0.08 * std::exp(-t / 0.018) * std::sin(kTau * f * 9.2 * t);
        return vel * env * (p1 + p4 + p10);
    });
}

// The partials run as rotating phasors; a sine per partial per sample is too slow.
void Pad(Canvas& c, double start, double len, double midi, double vel) {
    const double f = Hz(midi);
    const double total = len + 1.0;
    // Offsets in cents, a hundredth of a semitone each; the slow beating between the voices gives
    // the warmth.
    static const double kDetune[] = {-7.0, 0.0, 6.0};
    // Different starting angles keep the voices from lining up at the first sample.
    static const double kPhase[] = {0.0, 2.1, 4.3};
    constexpr int kVoices = 3, kHarmonics = 6;
    double re[kVoices * kHarmonics], im[kVoices * kHarmonics], stepRe[kVoices * kHarmonics],
        stepIm[kVoices * kHarmonics], gain[kVoices * kHarmonics];
    for (int d = 0; d < kVoices; ++d) {
        const double fd = f * std::pow(2.0, kDetune[d] / 1200.0);
        for (int k = 1; k <= kHarmonics; ++k) {
            // One flat index per voice and harmonic: voice 1, harmonic 2 is 6 + 2 - 1 = 7.
            const int i = d * kHarmonics + k - 1;
            const double step = kTau * fd * k / c.rate();
            re[i] = std::cos(kPhase[d] * k);
            im[i] = std::sin(kPhase[d] * k);
            stepRe[i] = std::cos(step);
            stepIm[i] = std::sin(step);
            // Dividing by the voice count keeps the sum at the level of a single voice.
            gain[i] = 1.0 / std::pow(k, 1.8) / kVoices;
        }
    }
    long long n = 0;
    c.Render(start, total, [&](double t) {
        // The fall takes up the extra second after len, so a chord fades out while the next one
        // swells.
        const double env = Rise(t, 0.8) * Fall(t, total, 1.0);
        double v = 0;
        // Rounding slowly changes the phasors' length, and with it the volume, so every 1024th
        // sample pulls them back to length one.
        const bool renormalize = (++n & 1023) == 0;
        for (int i = 0; i < kVoices * kHarmonics; ++i) {
            v += gain[i] * im[i];
            // Held in a temporary because the next line still needs the old re[i].
            const double r = re[i] * stepRe[i] - im[i] * stepIm[i];
            im[i] = re[i] * stepIm[i] + im[i] * stepRe[i];
            re[i] = r;
            if (renormalize) {
                const double m = 1.0 / std::sqrt(re[i] * re[i] + im[i] * im[i]);
                re[i] *= m;
                im[i] *= m;
            }
        }
        return vel * env * v;
    });
}

void Pluck(Canvas& c, double start, double len, double midi, double vel, uint64_t seed) {
    const double f = Hz(midi);
    // The two-point average in the loop adds half a sample of delay, so that half is taken off
    // here. At 44100 Hz and 441 Hz the period is 100, the delay 99.5.
    const double delay = c.rate() / f - 0.5;
    const int excite = static_cast<int>(std::ceil(delay));
    // The ring must reach back past the oldest read, one sample beyond the delay plus one for
    // interpolation. A delay of 99.5 gives 103 slots, and the oldest read is 101 back.
    const size_t size = static_cast<size_t>(delay) + 4;
    Signal hist(size, 0.0);
    long long n = 0;
    Rng rng(seed);
    OnePole soften(1800.0 + 2500.0 * vel, c.rate());
    OnePole tone(3800.0, c.rate());
    const double total = len + 0.25;
    auto at = [&](double pos) {
        // Before the first period has passed there is no history, so the string returns silence.
        if (pos < 0) return 0.0;
        const long long i0 = static_cast<long long>(pos);
        const double frac = pos - static_cast<double>(i0);
        return hist[static_cast<size_t>(i0 % static_cast<long long>(size))] * (1 - frac) +
               hist[static_cast<size_t>((i0 + 1) % static_cast<long long>(size))] * frac;
    };
    c.Render(start, total, [&](double t) {
        // Noise feeds the string for about one period only; after that the sound lives on feedback
        // alone.
        const double exc = n < excite ? soften.Low(rng.Bipolar()) : 0.0;
        // The gain per trip round the string. Past len it drops to 0.93, which acts like a damping
        // hand: at 200 Hz, 0.1 s is 20 trips and leaves under a quarter.
        const double rho = t < len ? 0.996 : 0.93;
        const double pos = static_cast<double>(n) - delay;
        const double y = exc + rho * 0.5 * (at(pos) + at(pos - 1));
        hist[static_cast<size_t>(n % static_cast<long long>(size))] = y;
        ++n;
        // The tone filter sits outside the feedback, so it darkens the output without shortening
        // the ring.
        return vel * tone.Low(y) * Rise(t, 0.002) * Fall(t, total, 0.05);
    });
}

void Kick(Canvas& c, double start, double vel) {
    double phase = 0;
    const double total = 0.35;
    c.Render(start, total, [&, vel](double t) {
        // The pitch drops from 130 Hz towards 50 Hz, giving the thump; the summed phase keeps the
        // wave smooth.
        phase += kTau * (50.0 + 80.0 * std::exp(-t / 0.03)) / c.rate();
        return vel * Rise(t, 0.002) * std::exp(-t / 0.15) * Fall(t, total, 0.05) * std::sin(phase);
    });
}

void Shaker(Canvas& c, double start, double vel, uint64_t seed) {
    // The same seed gives the same noise, so callers pass a new one for each hit to avoid a
    // machine-like repeat.
    Rng rng(seed);
    Svf bp;
    bp.Set(7000.0, 0.9, c.rate());
    const double total = 0.09;
    c.Render(start, total, [&, vel](double t) {
        const double env = Rise(t, 0.006) * std::exp(-t / 0.022) * Fall(t, total, 0.02);
        return vel * env * bp.Process(rng.Bipolar()).band;
    });
}

void Brush(Canvas& c, double start, double vel, uint64_t seed) {
    Rng rng(seed);
    Svf bp;
    bp.Set(2600.0, 0.7, c.rate());
    const double total = 0.3;
    c.Render(start, total, [&, vel](double t) {
        const double env = Rise(t, 0.008) * std::exp(-t / 0.08) * Fall(t, total, 0.05);
        const double body = 0.35 * std::exp(-t / 0.035) * std::sin(kTau * 190.0 * t);
        return vel * env * (bp.Process(rng.Bipolar()).band + body);
    });
}

void Rim(Canvas& c, double start, double vel, uint64_t seed) {
    Rng rng(seed);
    Svf bp;
    bp.Set(3000.0, 2.0, c.rate());
    const double total = 0.07;
    c.Render(start, total, [&, vel](double t) {
        const double env = Rise(t, 0.001) * Fall(t, total, 0.02);
        const double knock = std::exp(-t / 0.012) * std::sin(kTau * 1650.0 * t);
        // The noise dies faster than the knock, so it colours only the first instant.
        const double noise = 0.6 * std::exp(-t / 0.008) * bp.Process(rng.Bipolar()).band;
        return vel * env * (knock + noise);
    });
}

void Bell(Canvas& c, double start, double length, double f, double vel, double tau) {
    // The three tables run in parallel, one entry per partial. Higher partials are weaker and
    // shorter: with tau 0.4 the top one decays in 0.06 s.
    static const double kRatio[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    static const double kGain[] = {1.0, 0.45, 0.25, 0.12, 0.06};
    static const double kTauScale[] = {1.0, 0.6, 0.4, 0.25, 0.15};
    c.Render(start, length, [=](double t) {
        double v = 0;
        for (int i = 0; i < 5; ++i)
            v += kGain[i] * std::exp(-t / (tau * kTauScale[i])) * std::sin(kTau * f * kRatio[i] * t);
        return vel * Rise(t, 0.004) * Fall(t, length, 0.03) * v;
    });
}

void Ping(Canvas& c, double start, double length, double f, double vel, double tau) {
    c.Render(start, length, [=](double t) {
        // The 2.5 ratio gives inharmonic sidebands, heard as metal; as the index fades, a plain
        // sine and its octave remain.
        const double index = 1.2 * std::exp(-t / 0.03);
        const double v = std::sin(kTau * f * t + index * std::sin(kTau * f * 2.5 * t)) +
                         0.25 * std::exp(-t / (0.5 * tau)) * std::sin(kTau * f * 2.0 * t);
        return vel * Rise(t, 0.003) * std::exp(-t / tau) * Fall(t, length, 0.02) * v;
    });
}

}  // namespace soundgen
