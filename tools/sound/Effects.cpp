/*
 * Builds short clips by layering notes, filtered noise and swept sines onto a fresh canvas, one
 * free function per sound. Each function gets its canvas from EffectCanvas, adds layers through
 * Render, Voice or the instrument calls, in some cases runs AddReverb over the samples, and ends
 * in FinishEffect. That last call takes the samples out of the canvas, so all drawing and reverb
 * must come before it. Noise is seeded with a constant or by the caller, and the functions share
 * no state with each other.
 */
#include "sound/Effects.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "sound/Canvas.h"
#include "sound/Filters.h"
#include "sound/Instruments.h"
#include "sound/Reverb.h"
#include "sound/Rng.h"
#include "sound/Voice.h"

namespace soundgen {

namespace {

// Soft start, fade to silence, and the level. Every effect ends here, so none
// clicks in or out.
Signal FinishEffect(Canvas& c, double peakDb, double fadeIn, double fadeOut) {
    // Moves the samples out instead of copying them, so the canvas must not be drawn on
    // afterwards.
    Signal s = std::move(c.samples());
    // The time of the last sample, not of the clip length, so the fade ends on a real sample: 100
    // samples at 1000 Hz end at 0.099 s.
    const double end = static_cast<double>(s.size() - 1) / c.rate();
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / c.rate();
        s[i] *= Rise(t, fadeIn) * Fall(t, end, fadeOut);
    }
    // Comes after the fades, so the level is set from what is left of the peaks once they are
    // shaped.
    Normalize(s, peakDb);
    return s;
}

// Rounds because a product such as 0.07 * kFxRate can land just below a whole number, and
// truncation would then drop a sample.
Canvas EffectCanvas(double seconds) { return Canvas(kFxRate, std::llround(seconds * kFxRate), false); }

}  // namespace

Signal Click() {
    Canvas c = EffectCanvas(0.07);
    double phase = 0;
    c.Render(0.0, 0.07, [&](double t) {
        // The pitch falls from 1500 Hz towards 900 Hz, so the phase is summed step by step;
        // sin(kTau * f * t) with a moving f would bend the pitch wrongly. This relies on one call
        // per sample, in order.
        phase += kTau * (900.0 + 600.0 * std::exp(-t / 0.006)) / kFxRate;
        const double tok = std::exp(-t / 0.011) * std::sin(phase);
        const double body = 0.45 * std::exp(-t / 0.02) * std::sin(kTau * 380.0 * t);
        return tok + body;
    });
    return FinishEffect(c, -14.0, 0.0015, 0.03);
}

Signal Coin() {
    Canvas c = EffectCanvas(0.45);
    Ping(c, 0.0, 0.08, Hz(83), 0.7, 0.1);    // B5
    Ping(c, 0.07, 0.38, Hz(88), 1.0, 0.16);  // E6
    return FinishEffect(c, -12.0, 0.002, 0.12);
}

Signal CoinUp() {
    Canvas c = EffectCanvas(0.55);
    const double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // Start and length add up to 0.55, so each ping may ring to the end of the clip. Levels climb
    // 0.6, 0.72, 0.84, 0.96, and the top note decays more slowly.
    for (int i = 0; i < 4; ++i) Ping(c, 0.055 * i, 0.55 - 0.055 * i, Hz(notes[i]), 0.6 + 0.12 * i, i == 3 ? 0.18 : 0.1);
    return FinishEffect(c, -12.0, 0.002, 0.15);
}

Signal Show() {
    Canvas c = EffectCanvas(0.6);
    Rng rng(0x5107);
    Svf bp;
    c.Render(0.0, 0.4, [&](double t) {
        // The cutoff is reset for each sample to sweep evenly in octaves: 500 Hz at the start,
        // three octaves up at 4000 Hz after 0.35 s.
        bp.Set(500.0 * std::pow(8.0, t / 0.35), 2.5, kFxRate);
        const double env = Rise(t, 0.2) * Fall(t, 0.4, 0.15);
        return 0.5 * env * bp.Process(rng.Bipolar()).band;
    });
    const double twinkle[] = {91, 96, 98, 100, 103};  // G6 C7 D7 E7 G7
    for (int i = 0; i < 5; ++i) Ping(c, 0.08 + 0.055 * i, 0.6 - 0.08 - 0.055 * i, Hz(twinkle[i]), 0.35, 0.09);
    for (double m : {72.0, 76.0, 79.0}) EPiano(c, 0.12, 0.3, m, 0.25);
    // The reverb works within the existing length, so its tail is cut at 0.6 s and needs the
    // closing fade.
    AddReverb(c.samples(), kFxRate, 0.7, 0.4, 0.5, false);
    return FinishEffect(c, -12.0, 0.004, 0.15);
}

Signal Get() {
    Canvas c = EffectCanvas(0.55);
    double phase = 0;
    c.Render(0.0, 0.13, [&](double t) {
        // Triples the pitch in 0.12 s, from 400 to 1200 Hz. The chime enters at 0.11 s, under the
        // last 0.02 s of the sweep, which leaves no gap.
        phase += kTau * (400.0 * std::pow(3.0, t / 0.12)) / kFxRate;
        return 0.35 * Rise(t, 0.03) * Fall(t, 0.13, 0.04) * std::sin(phase);
    });
    for (double m : {79.0, 83.0, 86.0}) EPiano(c, 0.11, 0.2, m, 0.6);  // G5 B5 D6
    Ping(c, 0.11, 0.44, Hz(91), 0.25, 0.12);
    AddReverb(c.samples(), kFxRate, 0.7, 0.4, 0.4, false);
    return FinishEffect(c, -12.0, 0.003, 0.12);
}

Signal Start() {
    Canvas c = EffectCanvas(0.6);
    Bell(c, 0.0, 0.6, Hz(76), 0.9, 0.35);   // E5
    Bell(c, 0.22, 0.38, Hz(72), 1.0, 0.4);  // C5
    AddReverb(c.samples(), kFxRate, 0.6, 0.5, 0.3, false);
    return FinishEffect(c, -12.0, 0.002, 0.15);
}

Signal Cashier() {
    Canvas c = EffectCanvas(0.6);
    // Both noise layers draw from this one generator, so swapping or resizing them changes the
    // noise each one gets.
    Rng rng(0xCA54);
    Svf key;
    key.Set(1800.0, 1.5, kFxRate);
    c.Render(0.0, 0.06, [&](double t) {
        const double click = std::exp(-t / 0.012) * key.Process(rng.Bipolar()).band;
        const double thud = 0.6 * std::exp(-t / 0.03) * std::sin(kTau * 160.0 * t);
        return Rise(t, 0.001) * Fall(t, 0.06, 0.02) * (click + thud);
    });
    Svf roll;
    roll.Set(500.0, 0.8, kFxRate);
    c.Render(0.04, 0.22, [&](double t) {
        // Swings the level between 0.5 and 1.5, 38 times a second, which turns steady noise into a
        // rumble.
        const double grain = 1.0 + 0.5 * std::sin(kTau * 38.0 * t);
        return 0.5 * Rise(t, 0.06) * Fall(t, 0.22, 0.1) * grain * roll.Process(rng.Bipolar()).band;
    });
    Bell(c, 0.12, 0.48, Hz(91), 0.8, 0.3);   // G6
    Ping(c, 0.12, 0.3, Hz(103), 0.2, 0.06);  // G7 shimmer
    return FinishEffect(c, -12.0, 0.001, 0.12);
}

Signal Alarm() {
    Canvas c = EffectCanvas(0.6);
    double phase = 0;
    c.Render(0.0, 0.6, [&](double t) {
        // Starts at 610 Hz, peaks at 950 Hz after 0.15 s and is back at 0.3 s, so the clip holds
        // exactly two cycles.
        const double f = 780.0 - 170.0 * std::cos(kTau * t / 0.3);
        phase += kTau * f / kFxRate;
        // The overtones use multiples of the summed phase, so they stay in tune through the sweep.
        return std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
    });
    return FinishEffect(c, -15.0, 0.02, 0.1);
}

Signal Error() {
    Canvas c = EffectCanvas(0.3);
    const double notes[] = {Hz(57), Hz(53)};  // A3 F3
    for (int i = 0; i < 2; ++i) {
        const double f = notes[i];
        c.Render(0.13 * i, 0.14, [=](double t) {
            double v = 0;
            // Odd harmonics only, for a hollow tone; the power 1.5 softens it, leaving the third
            // at about 0.19 of the fundamental.
            for (int k = 1; k <= 9; k += 2) v += std::sin(kTau * f * k * t) / std::pow(k, 1.5);
            return Rise(t, 0.008) * std::exp(-t / 0.07) * Fall(t, 0.14, 0.03) * v;
        });
    }
    return FinishEffect(c, -12.0, 0.004, 0.04);
}

Signal ArrowShoot() {
    Canvas c = EffectCanvas(0.25);
    Rng rng(0xA770);
    Svf bp;
    c.Render(0.0, 0.2, [&](double t) {
        bp.Set(700.0 * std::pow(5.0, t / 0.18), 3.0, kFxRate);
        return Rise(t, 0.12) * Fall(t, 0.2, 0.06) * bp.Process(rng.Bipolar()).band;
    });
    // Lands as the swish reaches 3500 Hz at 0.18 s; the swish fades out beneath it until 0.2 s.
    c.Render(0.18, 0.07,
             [](double t) { return 0.3 * Rise(t, 0.001) * std::exp(-t / 0.012) * std::sin(kTau * 1900.0 * t); });
    return FinishEffect(c, -13.0, 0.005, 0.03);
}

Signal Success() {
    Canvas c = EffectCanvas(1.4);
    const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) EPiano(c, 0.09 * i, 0.12, notes[i], 0.8);
    for (double m : notes) Vibes(c, 0.38, 0.5, m, 0.5);
    Rng rng(0x5CCE55);
    const double sparkle[] = {96, 100, 103, 108};
    for (int i = 0; i < 6; ++i) {
        // Drawn in its own statement, before the pitch, so the order of random draws is fixed;
        // inside one argument list it would be up to the compiler.
        const double at = 0.42 + 0.09 * i + 0.03 * rng.Uniform();
        Ping(c, at, 1.4 - at, Hz(sparkle[rng.Next() % 4]), 0.12, 0.08);
    }
    AddReverb(c.samples(), kFxRate, 0.75, 0.4, 0.5, false);
    return FinishEffect(c, -12.0, 0.003, 0.35);
}

Signal Failure() {
    Canvas c = EffectCanvas(1.4);
    const double notes[] = {67, 66, 65, 64};  // G4 F#4 F4 E4
    for (int i = 0; i < 4; ++i) {
        const double f = Hz(notes[i]);
        // Notes start every 0.26 s, so the short ones leave a gap of 0.02 s; the last starts at
        // 0.78 s and fills the clip to 1.4 s.
        const double len = i < 3 ? 0.24 : 0.62;
        const double vib = i < 3 ? 0.0 : 1.0;
        c.Render(0.26 * i, len, [=](double t) {
            // A larger value lets more harmonics through the exp(-k / wah) weight below. It opens
            // from 1.5 towards 5.5, then closes to about 3.1, which makes the "wah".
            const double wah = 1.5 + 4.0 * Rise(t, 0.08) * (1.0 - 0.6 * Rise(t - 0.1, len - 0.1));
            const double fm = f * (1.0 + vib * 0.012 * std::sin(kTau * 5.0 * t) * Rise(t, 0.2));
            double v = 0;
            for (int k = 1; k <= 10; ++k) v += std::exp(-k / wah) * std::sin(kTau * fm * k * t) / k;
            return Rise(t, 0.02) * Fall(t, len, 0.06) * v;
        });
    }
    AddReverb(c.samples(), kFxRate, 0.6, 0.5, 0.3, false);
    return FinishEffect(c, -12.0, 0.01, 0.3);
}

Signal CheerVoice(double basePitch, double formantScale, uint64_t seed) {
    Canvas c = EffectCanvas(0.34);
    VoiceShape v{0.34,
                 [=](double t) { return basePitch * (1.0 + 0.3 * Rise(t, 0.12) - 0.1 * Rise(t - 0.2, 0.14)); },
                 [](double t) { return Rise(t - 0.06, 0.2); },
                 kEh,
                 kEe,
                 formantScale,
                 0.0,
                 0.6};
    Voice(c, v, seed);
    return FinishEffect(c, -12.0, 0.01, 0.1);
}

Signal SadVoice(double basePitch, double formantScale, uint64_t seed) {
    Canvas c = EffectCanvas(0.55);
    VoiceShape v{0.55,
                 [=](double t) { return basePitch * (1.0 + 0.05 * Rise(t, 0.08) - 0.4 * Rise(t - 0.08, 0.4)); },
                 [](double t) { return Rise(t - 0.15, 0.35); },
                 kAw,
                 kOo,
                 formantScale,
                 0.25,
                 0.3};
    Voice(c, v, seed);
    return FinishEffect(c, -12.0, 0.02, 0.15);
}

}  // namespace soundgen
