// Writes the game's sound effects and music loops as 16-bit PCM WAV files.
//
//   quill_soundgen <asset dir> [Sound/<name> | Music/<name> ...]
//
// With no names every sound is written. Everything is synthesized from code with
// fixed seeds, so two runs write the same bytes.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;
constexpr int kFxRate = 44100;
// Music is synthesized at the full rate and stored at half of it: the mix has
// little above 10 kHz and the files stay small.
constexpr int kSynthRate = 44100;
constexpr int kMusicRate = 22050;

using Signal = std::vector<double>;

// Note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880 and 57 gives 220. Fractions
// are allowed.
double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
// Amplitude decibels: -20 gives 0.1 and -12 about 0.25.
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Our own generator, so the output does not depend on a library's distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    // One SplitMix64 step: the state moves on by a fixed odd amount and a scrambled copy is
    // returned. The arithmetic relies on unsigned 64-bit wraparound.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 53 bits, as many as a double holds exactly, are scaled into 0 up to but not
    // including 1.
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Bipolar() { return Uniform() * 2.0 - 1.0; }

private:
    uint64_t state_;
};

// Raised-cosine ramp from 0 at t = 0 to 1 at t = len.
double Rise(double t, double len) {
    // These two guards hold the ends flat. They also cover len = 0, where one of them returns
    // before the division.
    if (t <= 0) return 0;
    if (t >= len) return 1;
    return 0.5 - 0.5 * std::cos(kPi * t / len);
}

// 1 until end - len, then a raised-cosine ramp down to 0 at end.
double Fall(double t, double end, double len) { return Rise(end - t, len); }

// Exponential decay that lets go faster once the note is released.
double Held(double t, double len, double tau, double releaseTau) {
    // At t = len the release factor is exactly 1, so the faster decay sets in without a jump.
    double v = std::exp(-t / tau);
    if (t > len) v *= std::exp(-(t - len) / releaseTau);
    return v;
}

// Topology-preserving state-variable filter; stays stable while its cutoff moves.
class Svf {
public:
    // Changes only the coefficients and leaves the filter's memory alone, so a sweep may call it
    // before every sample. It must run before the first Process, since with the initial zeros the
    // low and band outputs stay silent.
    void Set(double cutoff, double q, double rate) {
        // The tangent below grows without bound towards half the sample rate, so the cutoff is
        // kept under it.
        cutoff = std::clamp(cutoff, 10.0, 0.45 * rate);
        const double g = std::tan(kPi * cutoff / rate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    struct Out {
        double low, band, high;
    };
    // v1 is the band output and v2 the low one; the high output is what remains of the input after
    // both are taken away. The two memories are then advanced for the next sample, so samples must
    // come in order.
    Out Process(double v0) {
        const double v3 = v0 - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1, v0 - k_ * v1 - v2};
    }

private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// The output moves a fixed fraction of the way towards the input at each sample, which smooths
// fast changes. The fraction grows with the cutoff and stays between 0 and 1.
class OnePole {
public:
    OnePole(double cutoff, double rate) : a_(1.0 - std::exp(-kTau * cutoff / rate)) {}
    double Low(double x) { return z_ += a_ * (x - z_); }

private:
    double a_;
    double z_ = 0;
};

// A sample buffer that notes are rendered into. A looping canvas wraps anything
// that runs past its end around to the start, so tails of the last bar ring on
// into the first and the loop has no seam.
class Canvas {
public:
    Canvas(int rate, long long samples, bool wrap) : rate_(rate), wrap_(wrap), s_(static_cast<size_t>(samples), 0.0) {}

    int rate() const { return rate_; }
    double seconds() const { return static_cast<double>(s_.size()) / rate_; }
    // Hands out the buffer itself: the reverb works on it in place, and FinishEffect moves it out.
    Signal& samples() { return s_; }

    // Adds f(t) for `length` seconds from `start`; t counts from the start. f is
    // called once per sample in order, so it may keep state.
    template <class F>
    void Render(double start, double length, F&& f) {
        const long long n = static_cast<long long>(s_.size());
        // Rounding up selects the first sample that is not before `start`, so t begins less than
        // one sample past zero.
        const long long first = static_cast<long long>(std::ceil(start * rate_));
        const long long count = static_cast<long long>(std::ceil(length * rate_));
        for (long long i = 0; i < count; ++i) {
            long long idx = first + i;
            // f runs even for a sample that is dropped below, so oscillators and filters inside it
            // keep correct time. Its t comes from the unwrapped index and therefore keeps growing
            // across the seam.
            const double v = f(static_cast<double>(idx) / rate_ - start);
            if (wrap_) {
                // The remainder of a negative index is negative in C++, so n is added to bring it
                // back into the buffer.
                idx %= n;
                if (idx < 0) idx += n;
            } else if (idx < 0 || idx >= n) {
                continue;
            }
            // Adding instead of assigning lets notes overlap on one canvas.
            s_[static_cast<size_t>(idx)] += v;
        }
    }

private:
    int rate_;
    bool wrap_;
    Signal s_;
};

// A small Schroeder-style room: parallel damped combs into series allpasses.
class Reverb {
public:
    // `room` is the share of the sound that each trip round a comb keeps and has to stay below 1
    // for the tail to die away. `damp` sets how much treble is lost on each trip.
    Reverb(int rate, double room, double damp) : feedback_(room), damp_(damp) {
        static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int kAllpasses[] = {556, 441, 341, 225};
        // The delay lengths are given for 44100 Hz and scaled, so the room lasts equally long at
        // another rate.
        const double scale = rate / 44100.0;
        for (int len : kCombs) combs_.push_back({Signal(static_cast<size_t>(len * scale), 0.0), 0, 0.0});
        for (int len : kAllpasses) allpasses_.push_back({Signal(static_cast<size_t>(len * scale), 0.0), 0});
    }

    double Process(double x) {
        // Eight combs are added together, so the input is turned down first.
        const double in = x * 0.06;
        double out = 0;
        for (Comb& c : combs_) {
            // The oldest sample leaves the delay line, is smoothed through `store` and goes back
            // in with the new input. Each repeat is thus quieter and duller than the one before.
            const double y = c.buf[c.pos];
            c.store = y * (1 - damp_) + c.store * damp_;
            c.buf[c.pos] = in + c.store * feedback_;
            if (++c.pos == c.buf.size()) c.pos = 0;
            out += y;
        }
        // Run one after another, these short delays break the separate comb echoes into a denser
        // tail.
        for (Allpass& a : allpasses_) {
            const double b = a.buf[a.pos];
            a.buf[a.pos] = out + b * 0.5;
            if (++a.pos == a.buf.size()) a.pos = 0;
            out = b - out;
        }
        return out;
    }

private:
    // `pos` is both the oldest sample and the next place to write, so the length of the buffer is
    // the length of the delay.
    struct Comb {
        Signal buf;
        size_t pos;
        double store;
    };
    struct Allpass {
        Signal buf;
        size_t pos;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    double feedback_, damp_;
};

// Adds a reverb of `dry` to itself. For a loop the room runs over it twice and
// keeps the second pass, so the tail of the end is heard over the start.
void AddReverb(Signal& s, int rate, double room, double damp, double wet, bool loop) {
    Reverb r(rate, room, damp);
    // The result is collected apart from s, so the second pass over a loop reads the same dry
    // input as the first. Only what the reverb remembers carries over.
    Signal out(s.size());
    const int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < s.size(); ++i) out[i] = r.Process(s[i]);
    for (size_t i = 0; i < s.size(); ++i) s[i] += wet * out[i];
}

// Halves the sample rate of a loop; the low-pass filter wraps around the ends.
Signal HalveLoop(const Signal& x) {
    // An odd number of taps has a middle one, which centres the filter on its sample and shifts
    // nothing in time.
    constexpr int kTaps = 127;
    constexpr int kCenter = kTaps / 2;
    // The cutoff as a fraction of the synthesis rate: 9800 Hz lies below 11025 Hz, the highest
    // frequency the halved rate can carry.
    const double fc = 9800.0 / kSynthRate;
    double h[kTaps];
    double sum = 0;
    for (int k = 0; k < kTaps; ++k) {
        const double m = k - kCenter;
        // At the middle tap the formula would divide zero by zero, so its limit, 2 * fc, is used.
        const double sinc = m == 0 ? 2 * fc : std::sin(kTau * fc * m) / (kPi * m);
        // A Blackman window tapers the cut-off sinc towards its ends, which keeps leakage above
        // the cutoff low.
        const double w = 0.42 - 0.5 * std::cos(kTau * k / (kTaps - 1)) + 0.08 * std::cos(2 * kTau * k / (kTaps - 1));
        h[k] = sinc * w;
        sum += h[k];
    }
    const long long n = static_cast<long long>(x.size());
    // One output sample stands for two input samples, so the loop keeps its length only if x has
    // an even size. Song enforces that.
    Signal y(x.size() / 2);
    for (size_t m = 0; m < y.size(); ++m) {
        double acc = 0;
        for (int k = 0; k < kTaps; ++k) {
            // The filter is centred on input sample 2m. For m = 0 and k = 0 the index is -63,
            // which wraps to n - 63, the end of the loop.
            long long idx = (2 * static_cast<long long>(m) + k - kCenter) % n;
            if (idx < 0) idx += n;
            acc += h[k] * x[static_cast<size_t>(idx)];
        }
        // Dividing by the sum of the taps makes the gain for a constant signal exactly 1.
        y[m] = acc / sum;
    }
    return y;
}

// Scales the largest absolute sample to the given level; at -12 dB it ends near 0.25. Silence is
// returned as it is, because there is no peak to divide by.
void Normalize(Signal& s, double peakDb) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    if (peak <= 0) return;
    const double g = DbToGain(peakDb) / peak;
    for (double& v : s) v *= g;
}

// Takes out a constant offset, which would use up headroom on one side. The signal must not be
// empty.
void RemoveMean(Signal& s) {
    double mean = 0;
    for (double v : s) mean += v;
    mean /= static_cast<double>(s.size());
    for (double& v : s) v -= mean;
}

// Soft start, fade to silence, and the level. Every effect ends here, so none
// clicks in or out.
Signal FinishEffect(Canvas& c, double peakDb, double fadeIn, double fadeOut) {
    // The buffer is moved out, so the canvas must not be rendered to afterwards; its rate can
    // still be read.
    Signal s = std::move(c.samples());
    // Measured to the last sample rather than one past it, so the fade reaches exactly zero there.
    const double end = static_cast<double>(s.size() - 1) / c.rate();
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / c.rate();
        s[i] *= Rise(t, fadeIn) * Fall(t, end, fadeOut);
    }
    // The level comes after the fades, so a peak that they reduce does not leave the effect too
    // quiet.
    Normalize(s, peakDb);
    return s;
}

// This canvas does not wrap: what runs past the end is cut. 0.45 seconds gives 19845 samples.
Canvas EffectCanvas(double seconds) { return Canvas(kFxRate, std::llround(seconds * kFxRate), false); }

// ---------------------------------------------------------------- instruments
// Each adds one note to a canvas: start and lengths in seconds, vel 0..1.

// Electric piano: a 1:1 FM pair whose brightness fades after the hammer, and a
// short tine ping on top.
void EPiano(Canvas& c, double start, double len, double midi, double vel) {
    const double f = Hz(midi);
    // Higher notes die sooner: 1.7 seconds at note 60, and 0.8 times that, 1.36, an octave above.
    const double tau = 1.7 * std::pow(0.8, (midi - 60) / 12.0);
    // Half a second is added for the release, and the last Fall brings it to zero at the very end.
    const double total = len + 0.5;
    c.Render(start, total, [=](double t) {
        const double env = Rise(t, 0.004) * Held(t, len, tau, 0.1) * Fall(t, total, 0.06);
        // The modulation depth sets the brightness. At full velocity it starts at 1.32 and settles
        // towards 0.22, and softer notes stay duller.
        const double index = (1.1 * std::exp(-t / 0.28) + 0.22) * (0.6 + 0.4 * vel);
        const double body = std::sin(kTau * f * t + index * std::sin(kTau * f * t));
        const double tine = 0.1 * vel * std::exp(-t / 0.02) * std::sin(kTau * f * 7.0 * t);
        // Uses the time on the canvas, not the time within the note, so the notes of a chord pulse
        // together.
        const double tremolo = 1.0 + 0.1 * std::sin(kTau * 4.2 * (start + t));
        return vel * env * tremolo * (body + tine);
    });
}

// Round bass: a sine with a few harmonics that soften after the pluck.
void Bass(Canvas& c, double start, double len, double midi, double vel) {
    const double f = Hz(midi);
    const double total = len + 0.15;
    c.Render(start, total, [=](double t) {
        const double env = Rise(t, 0.008) * Held(t, len, 1.1, 0.04) * Fall(t, total, 0.04);
        const double ph = kTau * f * t;
        // The second harmonic lasts as long as the note, while the third and fourth fade within a
        // fraction of a second and leave the tone rounder.
        const double wave = std::sin(ph) + 0.28 * std::sin(2 * ph) + 0.12 * std::exp(-t / 0.15) * std::sin(3 * ph) +
                            0.05 * std::exp(-t / 0.08) * std::sin(4 * ph);
        return vel * env * wave;
    });
}

// Vibraphone: fundamental and its fourth-octave-ish partial, motor tremolo.
void Vibes(Canvas& c, double start, double len, double midi, double vel) {
    const double f = Hz(midi);
    const double total = len + 0.9;
    c.Render(start, total, [=](double t) {
        // No decay is included here because each partial brings its own. Only the fundamental
        // depends on the note length; the upper two are short strike sounds.
        const double env = Rise(t, 0.003) * Fall(t, total, 0.1);
        const double p1 = Held(t, len, 1.5, 0.25) * std::sin(kTau * f * t);
        const double p4 = 0.22 * std::exp(-t / 0.25) * std::sin(kTau * f * 3.93 * t);
        const double p10 = 0.05 * std::exp(-t / 0.04) * std::sin(kTau * f * 9.9 * t);
        const double tremolo = 1.0 + 0.2 * std::sin(kTau * 5.5 * (start + t));
        return vel * env * tremolo * (p1 + p4 + p10);
    });
}

// Marimba: wooden bar, quick decay.
void Marimba(Canvas& c, double start, double len, double midi, double vel) {
    const double f = Hz(midi);
    // The length counts only up to 0.6 seconds, so a note is at most 1.2 seconds long. The decays
    // below do not depend on it.
    const double total = std::min(len, 0.6) + 0.6;
    c.Render(start, total, [=](double t) {
        const double env = Rise(t, 0.002) * Fall(t, total, 0.1);
        const double p1 = std::exp(-t / 0.42) * std::sin(kTau * f * t);
        const double p4 = 0.3 * std::exp(-t / 0.06) * std::sin(kTau * f * 3.99 * t);
        const double p10 = 0.08 * std::exp(-t / 0.018) * std::sin(kTau * f * 9.2 * t);
        return vel * env * (p1 + p4 + p10);
    });
}

// Warm pad: three slightly detuned voices of soft harmonics, slow swell. The
// partials run as rotating phasors; a sine per partial per sample is too slow.
void Pad(Canvas& c, double start, double len, double midi, double vel) {
    const double f = Hz(midi);
    const double total = len + 1.0;
    // Detuning in cents, 1200 to the octave. The offsets differ in size, so the voices beat
    // against each other unevenly.
    static const double kDetune[] = {-7.0, 0.0, 6.0};
    static const double kPhase[] = {0.0, 2.1, 4.3};
    constexpr int kVoices = 3, kHarmonics = 6;
    double re[kVoices * kHarmonics], im[kVoices * kHarmonics], stepRe[kVoices * kHarmonics],
        stepIm[kVoices * kHarmonics], gain[kVoices * kHarmonics];
    for (int d = 0; d < kVoices; ++d) {
        const double fd = f * std::pow(2.0, kDetune[d] / 1200.0);
        for (int k = 1; k <= kHarmonics; ++k) {
            // Voice d owns six neighbouring entries, one per harmonic, in each of the flat arrays.
            const int i = d * kHarmonics + k - 1;
            // The angle by which this partial turns in one sample. Its sine and cosine are
            // computed once here instead of at every sample.
            const double step = kTau * fd * k / c.rate();
            // Different starting angles keep the voices from peaking together at the start.
            re[i] = std::cos(kPhase[d] * k);
            im[i] = std::sin(kPhase[d] * k);
            stepRe[i] = std::cos(step);
            stepIm[i] = std::sin(step);
            gain[i] = 1.0 / std::pow(k, 1.8) / kVoices;
        }
    }
    long long n = 0;
    c.Render(start, total, [&](double t) {
        // The fade takes exactly the extra second after `len`, so it overlaps the slow rise of a
        // chord that follows.
        const double env = Rise(t, 0.8) * Fall(t, total, 1.0);
        double v = 0;
        // True on every 1024th sample, often enough to correct the drift at little cost.
        const bool renormalize = (++n & 1023) == 0;
        for (int i = 0; i < kVoices * kHarmonics; ++i) {
            v += gain[i] * im[i];
            // A complex multiplication that turns the phasor by one step. The new real part waits
            // in r because the next line still needs the old one.
            const double r = re[i] * stepRe[i] - im[i] * stepIm[i];
            im[i] = re[i] * stepIm[i] + im[i] * stepRe[i];
            re[i] = r;
            if (renormalize) {
                // Rounding slowly changes the length of each phasor, which would change its
                // loudness, so it is set back to 1.
                const double m = 1.0 / std::sqrt(re[i] * re[i] + im[i] * im[i]);
                re[i] *= m;
                im[i] *= m;
            }
        }
        return vel * env * v;
    });
}

// Nylon-ish pluck: a Karplus-Strong string, excited with seeded noise.
void Pluck(Canvas& c, double start, double len, double midi, double vel, uint64_t seed) {
    const double f = Hz(midi);
    // One period of the string in samples, less the half sample that averaging two neighbours adds
    // in the loop. At 440 Hz and 44100 samples a second this is 100.23 - 0.5 = 99.73.
    const double delay = c.rate() / f - 0.5;
    // The noise lasts about one period, enough to fill the string once; after that it only
    // recirculates.
    const int excite = static_cast<int>(std::ceil(delay));
    // The oldest sample read lies a little more than delay + 1 back, so the ring needs a few
    // places beyond the delay itself.
    const size_t size = static_cast<size_t>(delay) + 4;
    Signal hist(size, 0.0);
    long long n = 0;
    Rng rng(seed);
    // Harder plucks start brighter: the noise is cut at 1800 Hz for velocity 0 and at 4300 Hz for
    // 1.
    OnePole soften(1800.0 + 2500.0 * vel, c.rate());
    OnePole tone(3800.0, c.rate());
    const double total = len + 0.25;
    auto at = [&](double pos) {
        // Before the first period has passed there is nothing to read back, so the string counts
        // as silent.
        if (pos < 0) return 0.0;
        const long long i0 = static_cast<long long>(pos);
        const double frac = pos - static_cast<double>(i0);
        // The delay is rarely a whole number, so the value is interpolated between two samples.
        // Without that, notes would be out of tune.
        return hist[static_cast<size_t>(i0 % static_cast<long long>(size))] * (1 - frac) +
               hist[static_cast<size_t>((i0 + 1) % static_cast<long long>(size))] * frac;
    };
    c.Render(start, total, [&](double t) {
        const double exc = n < excite ? soften.Low(rng.Bipolar()) : 0.0;
        // Each trip round the string keeps 0.996 while the note is held and 0.93 once it is
        // released, which damps it quickly.
        const double rho = t < len ? 0.996 : 0.93;
        const double pos = static_cast<double>(n) - delay;
        // Averaging two neighbours weakens high frequencies most, so the tone darkens as it rings.
        const double y = exc + rho * 0.5 * (at(pos) + at(pos - 1));
        hist[static_cast<size_t>(n % static_cast<long long>(size))] = y;
        ++n;
        return vel * tone.Low(y) * Rise(t, 0.002) * Fall(t, total, 0.05);
    });
}

void Kick(Canvas& c, double start, double vel) {
    double phase = 0;
    const double total = 0.35;
    c.Render(start, total, [&, vel](double t) {
        // The pitch drops from 130 Hz towards 50 Hz. The phase is added up sample by sample
        // because a moving frequency multiplied by t would give the wrong pitch.
        phase += kTau * (50.0 + 80.0 * std::exp(-t / 0.03)) / c.rate();
        return vel * Rise(t, 0.002) * std::exp(-t / 0.15) * Fall(t, total, 0.05) * std::sin(phase);
    });
}

void Shaker(Canvas& c, double start, double vel, uint64_t seed) {
    Rng rng(seed);
    Svf bp;
    // A band around 7 kHz turns white noise into a thin hiss. Each call starts with a fresh filter
    // and its own seed.
    bp.Set(7000.0, 0.9, c.rate());
    const double total = 0.09;
    c.Render(start, total, [&, vel](double t) {
        const double env = Rise(t, 0.006) * std::exp(-t / 0.022) * Fall(t, total, 0.02);
        return vel * env * bp.Process(rng.Bipolar()).band;
    });
}

// Brush on a snare: a soft swish with a hint of drum body.
void Brush(Canvas& c, double start, double vel, uint64_t seed) {
    Rng rng(seed);
    Svf bp;
    bp.Set(2600.0, 0.7, c.rate());
    const double total = 0.3;
    c.Render(start, total, [&, vel](double t) {
        const double env = Rise(t, 0.008) * std::exp(-t / 0.08) * Fall(t, total, 0.05);
        // The 190 Hz tone is mostly gone after a tenth of a second, while the noise around it dies
        // more slowly.
        const double body = 0.35 * std::exp(-t / 0.035) * std::sin(kTau * 190.0 * t);
        return vel * env * (bp.Process(rng.Bipolar()).band + body);
    });
}

// Rim click of a bossa pattern.
void Rim(Canvas& c, double start, double vel, uint64_t seed) {
    Rng rng(seed);
    Svf bp;
    // A higher q than in the shaker and brush narrows the band, so the noise takes on some pitch.
    bp.Set(3000.0, 2.0, c.rate());
    const double total = 0.07;
    c.Render(start, total, [&, vel](double t) {
        const double env = Rise(t, 0.001) * Fall(t, total, 0.02);
        const double knock = std::exp(-t / 0.012) * std::sin(kTau * 1650.0 * t);
        const double noise = 0.6 * std::exp(-t / 0.008) * bp.Process(rng.Bipolar()).band;
        return vel * env * (knock + noise);
    });
}

// Struck bell with slightly stretched partials.
void Bell(Canvas& c, double start, double length, double f, double vel, double tau) {
    static const double kRatio[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    static const double kGain[] = {1.0, 0.45, 0.25, 0.12, 0.06};
    // Upper partials die sooner: with tau = 0.35 the first fades over 0.35 seconds and the fifth
    // over about 0.05.
    static const double kTauScale[] = {1.0, 0.6, 0.4, 0.25, 0.15};
    c.Render(start, length, [=](double t) {
        double v = 0;
        for (int i = 0; i < 5; ++i)
            v += kGain[i] * std::exp(-t / (tau * kTauScale[i])) * std::sin(kTau * f * kRatio[i] * t);
        return vel * Rise(t, 0.004) * Fall(t, length, 0.03) * v;
    });
}

// Bright metallic ping for coins: a sine with an FM shimmer that dies quickly.
void Ping(Canvas& c, double start, double length, double f, double vel, double tau) {
    c.Render(start, length, [=](double t) {
        // The modulation is nearly gone after a tenth of a second, which leaves an almost pure
        // tone with a faint octave.
        const double index = 1.2 * std::exp(-t / 0.03);
        const double v = std::sin(kTau * f * t + index * std::sin(kTau * f * 2.5 * t)) +
                         0.25 * std::exp(-t / (0.5 * tau)) * std::sin(kTau * f * 2.0 * t);
        return vel * Rise(t, 0.003) * std::exp(-t / tau) * Fall(t, length, 0.02) * v;
    });
}

// ---------------------------------------------------------------- voices
// A sung vowel: a harmonic series shaped by three formant peaks.

struct Vowel {
    // Centres of the three resonance peaks in Hz, before formantScale is applied.
    double f1, f2, f3;
};
constexpr Vowel kEh{530, 1840, 2480};
constexpr Vowel kEe{300, 2250, 2950};
constexpr Vowel kAw{600, 900, 2450};
constexpr Vowel kOo{340, 800, 2300};

// Voice asks for `pitch` and `morph` once per sample, with t counted from the start. The pitch
// must stay above zero, and morph values outside 0 to 1 are clamped.
struct VoiceShape {
    double length;
    std::function<double(double)> pitch;  // Hz at time t
    std::function<double(double)> morph;  // 0 = first vowel, 1 = second
    Vowel from, to;
    double formantScale;  // > 1 for a higher, smaller voice
    double vibrato;       // depth in semitones
    double breath;        // "h" onset and air
};

// Adds up the harmonics of the current pitch, each weighted by its distance from the three peaks,
// then mixes in filtered noise for breath. The peaks do not follow the pitch, which is what makes
// the result sound like a vowel.
void Voice(Canvas& c, const VoiceShape& v, uint64_t seed) {
    Rng rng(seed);
    Svf air;
    double phase = 0;
    const double rate = c.rate();
    c.Render(0.0, v.length, [&](double t) {
        // The vibrato eases in over 0.15 seconds, so the pitch is steady at the onset.
        const double vib = v.vibrato * std::sin(kTau * 5.5 * t) * Rise(t, 0.15);
        const double f0 = v.pitch(t) * std::pow(2.0, vib / 12.0);
        phase += kTau * f0 / rate;
        // Whole cycles are taken off, so every harmonic, being a whole multiple, continues without
        // a jump while the number stays small.
        if (phase > kTau * 1000) phase -= kTau * 1000;
        const double m = std::clamp(v.morph(t), 0.0, 1.0);
        const double s = v.formantScale;
        const double fr[3] = {s * (v.from.f1 + (v.to.f1 - v.from.f1) * m), s * (v.from.f2 + (v.to.f2 - v.from.f2) * m),
                              s * (v.from.f3 + (v.to.f3 - v.from.f3) * m)};
        static const double kBandwidth[3] = {160, 200, 260};
        static const double kFormantGain[3] = {1.0, 0.55, 0.25};
        double sum = 0;
        // Stops at 4500 Hz, well below half the rate: a pitch of 165 Hz gives 27 harmonics. With a
        // pitch of zero or less the loop would not end.
        for (int k = 1; k * f0 < 4500.0; ++k) {
            const double h = k * f0;
            double amp = 0;
            for (int i = 0; i < 3; ++i) {
                // Distance from the peak in half bandwidths: a harmonic one unit away gets half of
                // that peak's gain.
                const double x = (h - fr[i]) / (0.5 * kBandwidth[i] * s);
                amp += kFormantGain[i] / (1.0 + x * x);
            }
            sum += amp / std::pow(k, 0.7) * std::sin(k * phase);
        }
        // The noise follows the second peak, so the breath takes on the colour of the vowel as it
        // glides.
        air.Set(fr[1], 2.0, rate);
        const double noise = air.Process(rng.Bipolar()).band;
        const double voiced = Rise(t, 0.035);
        // Breath is strongest before the voice has risen and gone after 0.035 seconds, which gives
        // the "h". The small constant on the next line keeps some air throughout.
        const double onset = v.breath * (1.0 - voiced) * Rise(t, 0.01);
        return voiced * sum * 0.5 + (onset + 0.015 * v.breath) * noise;
    });
}

// ---------------------------------------------------------------- effects

Signal Click() {
    Canvas c = EffectCanvas(0.07);
    double phase = 0;
    c.Render(0.0, 0.07, [&](double t) {
        // The pitch falls from 1500 Hz towards 900 Hz within a few hundredths of a second, which
        // is heard as a knock rather than a note.
        phase += kTau * (900.0 + 600.0 * std::exp(-t / 0.006)) / kFxRate;
        const double tok = std::exp(-t / 0.011) * std::sin(phase);
        const double body = 0.45 * std::exp(-t / 0.02) * std::sin(kTau * 380.0 * t);
        return tok + body;
    });
    return FinishEffect(c, -14.0, 0.0015, 0.03);
}

// Two quick pings, the second a fourth higher: the sound of one coin.
Signal Coin() {
    Canvas c = EffectCanvas(0.45);
    // The second ping starts at 0.07, just before the first ends at 0.08, and lasts to the end of
    // the canvas.
    Ping(c, 0.0, 0.08, Hz(83), 0.7, 0.1);    // B5
    Ping(c, 0.07, 0.38, Hz(88), 1.0, 0.16);  // E6
    return FinishEffect(c, -12.0, 0.002, 0.12);
}

// Coins stacking up: a fast rising arpeggio of pings.
Signal CoinUp() {
    Canvas c = EffectCanvas(0.55);
    const double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // Notes start 0.055 seconds apart and all run to the end of the canvas. Each is louder than
    // the last, from 0.6 to 0.96, and the top one rings longest.
    for (int i = 0; i < 4; ++i) Ping(c, 0.055 * i, 0.55 - 0.055 * i, Hz(notes[i]), 0.6 + 0.12 * i, i == 3 ? 0.18 : 0.1);
    return FinishEffect(c, -12.0, 0.002, 0.15);
}

// A decoration appears: an airy rising swish with a twinkle of high bells.
Signal Show() {
    Canvas c = EffectCanvas(0.6);
    Rng rng(0x5107);
    Svf bp;
    c.Render(0.0, 0.4, [&](double t) {
        // The band climbs by equal musical steps in equal times, from 500 Hz to 4000 Hz at 0.35
        // seconds.
        bp.Set(500.0 * std::pow(8.0, t / 0.35), 2.5, kFxRate);
        const double env = Rise(t, 0.2) * Fall(t, 0.4, 0.15);
        return 0.5 * env * bp.Process(rng.Bipolar()).band;
    });
    const double twinkle[] = {91, 96, 98, 100, 103};  // G6 C7 D7 E7 G7
    for (int i = 0; i < 5; ++i) Ping(c, 0.08 + 0.055 * i, 0.6 - 0.08 - 0.055 * i, Hz(twinkle[i]), 0.35, 0.09);
    for (double m : {72.0, 76.0, 79.0}) EPiano(c, 0.12, 0.3, m, 0.25);
    // Reverb goes on before FinishEffect, which then fades its tail and sets the level of the
    // whole.
    AddReverb(c.samples(), kFxRate, 0.7, 0.4, 0.5, false);
    return FinishEffect(c, -12.0, 0.004, 0.15);
}

// A reward is collected: a quick upward sweep into a warm chime.
Signal Get() {
    Canvas c = EffectCanvas(0.55);
    double phase = 0;
    c.Render(0.0, 0.13, [&](double t) {
        // Sweeps from 400 Hz to 1200 Hz in 0.12 seconds, about when the chime enters at 0.11.
        phase += kTau * (400.0 * std::pow(3.0, t / 0.12)) / kFxRate;
        return 0.35 * Rise(t, 0.03) * Fall(t, 0.13, 0.04) * std::sin(phase);
    });
    for (double m : {79.0, 83.0, 86.0}) EPiano(c, 0.11, 0.2, m, 0.6);  // G5 B5 D6
    Ping(c, 0.11, 0.44, Hz(91), 0.25, 0.12);
    AddReverb(c.samples(), kFxRate, 0.7, 0.4, 0.4, false);
    return FinishEffect(c, -12.0, 0.003, 0.12);
}

// Shop door bell: ding-dong.
Signal Start() {
    Canvas c = EffectCanvas(0.6);
    Bell(c, 0.0, 0.6, Hz(76), 0.9, 0.35);   // E5
    // Struck while the first bell is still ringing, and it ends with the canvas: 0.22 + 0.38 =
    // 0.6.
    Bell(c, 0.22, 0.38, Hz(72), 1.0, 0.4);  // C5
    AddReverb(c.samples(), kFxRate, 0.6, 0.5, 0.3, false);
    return FinishEffect(c, -12.0, 0.002, 0.15);
}

// Cash register: the key, the drawer rolling out, the bell.
Signal Cashier() {
    Canvas c = EffectCanvas(0.6);
    // The key and the drawer draw from this one generator in turn, so swapping the two Render
    // calls would change both noises.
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
        // Swells the noise between 0.5 and 1.5 times its level 38 times a second, like a drawer
        // running over its rollers.
        const double grain = 1.0 + 0.5 * std::sin(kTau * 38.0 * t);
        return 0.5 * Rise(t, 0.06) * Fall(t, 0.22, 0.1) * grain * roll.Process(rng.Bipolar()).band;
    });
    Bell(c, 0.12, 0.48, Hz(91), 0.8, 0.3);   // G6
    Ping(c, 0.12, 0.3, Hz(103), 0.2, 0.06);  // G7 shimmer
    return FinishEffect(c, -12.0, 0.001, 0.12);
}

// Alert for trouble at the counter: a rounded two-cycle siren.
Signal Alarm() {
    Canvas c = EffectCanvas(0.6);
    double phase = 0;
    c.Render(0.0, 0.6, [&](double t) {
        // Starts at 610 Hz, peaks at 950 Hz and returns every 0.3 seconds, which makes two cycles
        // on this canvas.
        const double f = 780.0 - 170.0 * std::cos(kTau * t / 0.3);
        phase += kTau * f / kFxRate;
        return std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
    });
    return FinishEffect(c, -15.0, 0.02, 0.1);
}

// Refusal: two soft low bonks, the second lower.
Signal Error() {
    Canvas c = EffectCanvas(0.3);
    const double notes[] = {Hz(57), Hz(53)};  // A3 F3
    for (int i = 0; i < 2; ++i) {
        const double f = notes[i];
        c.Render(0.13 * i, 0.14, [=](double t) {
            double v = 0;
            // Only odd harmonics, 1 to 9, which gives a hollow tone; higher ones are weaker.
            for (int k = 1; k <= 9; k += 2) v += std::sin(kTau * f * k * t) / std::pow(k, 1.5);
            return Rise(t, 0.008) * std::exp(-t / 0.07) * Fall(t, 0.14, 0.03) * v;
        });
    }
    return FinishEffect(c, -12.0, 0.004, 0.04);
}

// A piece flies into the drawer: a quick rising swish and a light tap on arrival.
Signal ArrowShoot() {
    Canvas c = EffectCanvas(0.25);
    Rng rng(0xA770);
    Svf bp;
    c.Render(0.0, 0.2, [&](double t) {
        // Rises from 700 Hz to 3500 Hz at 0.18 seconds, the moment the tap starts.
        bp.Set(700.0 * std::pow(5.0, t / 0.18), 3.0, kFxRate);
        return Rise(t, 0.12) * Fall(t, 0.2, 0.06) * bp.Process(rng.Bipolar()).band;
    });
    c.Render(0.18, 0.07,
             [](double t) { return 0.3 * Rise(t, 0.001) * std::exp(-t / 0.012) * std::sin(kTau * 1900.0 * t); });
    return FinishEffect(c, -13.0, 0.005, 0.03);
}

// Repair succeeded: a rising arpeggio into a held major chord.
Signal Success() {
    Canvas c = EffectCanvas(1.4);
    const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) EPiano(c, 0.09 * i, 0.12, notes[i], 0.8);
    for (double m : notes) Vibes(c, 0.38, 0.5, m, 0.5);
    Rng rng(0x5CCE55);
    const double sparkle[] = {96, 100, 103, 108};
    for (int i = 0; i < 6; ++i) {
        // The spacing of 0.09 gets up to 0.03 of random delay, so the pings stay in order and the
        // last begins before 0.9. Each one is cut at the end of the canvas.
        const double at = 0.42 + 0.09 * i + 0.03 * rng.Uniform();
        Ping(c, at, 1.4 - at, Hz(sparkle[rng.Next() % 4]), 0.12, 0.08);
    }
    AddReverb(c.samples(), kFxRate, 0.75, 0.4, 0.5, false);
    return FinishEffect(c, -12.0, 0.003, 0.35);
}

// Repair failed: a soft muted horn sliding down, wah, wah, wah, waaah.
Signal Failure() {
    Canvas c = EffectCanvas(1.4);
    const double notes[] = {67, 66, 65, 64};  // G4 F#4 F4 E4
    for (int i = 0; i < 4; ++i) {
        const double f = Hz(notes[i]);
        // Three short notes and a long one with vibrato. They start 0.26 seconds apart and the
        // short ones last 0.24, so a small gap separates them.
        const double len = i < 3 ? 0.24 : 0.62;
        const double vib = i < 3 ? 0.0 : 1.0;
        c.Render(0.26 * i, len, [=](double t) {
            // A larger value lets more harmonics through. It opens from 1.5 to 5.5 in 0.08 seconds
            // and closes to 3.1 by the end of the note.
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

// Pleased customer, "hey!": pitch rises, vowel glides from e to ee.
Signal CheerVoice(double basePitch, double formantScale, uint64_t seed) {
    Canvas c = EffectCanvas(0.34);
    // The pitch climbs to 1.3 times the base by 0.12 seconds and eases to 1.2 at the end: 165 Hz
    // goes to 214.5 and then 198. The vowel glides between 0.06 and 0.26 seconds.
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

// Disappointed customer, "aww": pitch sinks, vowel rounds from aw to oo.
Signal SadVoice(double basePitch, double formantScale, uint64_t seed) {
    Canvas c = EffectCanvas(0.55);
    // The pitch lifts slightly, then sinks to 0.65 of the base by 0.48 seconds: 185 Hz ends near
    // 120. It never comes near zero, as Voice requires.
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

// ---------------------------------------------------------------- music

struct Chord {
    int bass;                  // root, in the bass register
    int fifth;                 // the bass's second note
    std::vector<int> voicing;  // for the keys or pad
};

// Position and length are in beats from the start of the loop; Song::Sec turns them into seconds.
struct Note {
    double beat, len;
    int midi;
    double vel;
};

// A loop of whole bars; its length in samples is an exact number of beats.
class Song {
public:
    // Throws unless the loop is a whole, even number of samples: anything else
    // would drift against the beat at the seam or break the rate halving.
    Song(double bpm, int bars) : bpm_(bpm), bars_(bars) {
        // Four beats a bar: 8 bars at 100 beats a minute last 19.2 seconds, or 846720 samples.
        const double exact = bars * 4 * 60.0 / bpm * kSynthRate;
        samples_ = std::llround(exact);
        // The small tolerance absorbs rounding in the division, so tempos such as 112, with
        // exactly 756000 samples, are accepted.
        if (std::abs(exact - static_cast<double>(samples_)) > 1e-6 || samples_ % 2 != 0)
            throw std::runtime_error("tempo " + std::to_string(bpm) + " gives no whole-sample loop");
    }
    double Sec(double beat) const { return beat * 60.0 / bpm_; }
    long long samples() const { return samples_; }
    int bars() const { return bars_; }

private:
    double bpm_;
    int bars_;
    long long samples_ = 0;
};

// Swung eighths: the off-beat eighth comes late.
double Swing(double beat, double amount) {
    // Moves only beats that end in exactly one half: with 0.1, beat 1.5 becomes 1.6 while 1 and
    // 1.25 stay. At 100 beats a minute that is 0.06 seconds.
    const double whole = std::floor(beat);
    const double frac = beat - whole;
    return std::abs(frac - 0.5) < 1e-9 ? whole + 0.5 + amount : beat;
}

// Swing shifts only the start of a note, not its length. `play` is any instrument taking start,
// length, note and velocity, such as Vibes or Marimba.
void Melody(Canvas& c, const Song& song, const std::vector<Note>& notes, double swing,
            const std::function<void(Canvas&, double, double, double, double)>& play) {
    for (const Note& n : notes) play(c, song.Sec(Swing(n.beat, swing)), song.Sec(n.len), n.midi, n.vel);
}

// Mixes in the reverb, then halves the rate, centres the signal and sets the level. The level
// comes last because the filter and the centring both move the peak.
Signal MasterLoop(Signal dry, Signal send, double room, double wet) {
    // With a wet level of 1 the send keeps its dry part too, so `wet` below scales the direct
    // sound and the room together.
    AddReverb(send, kSynthRate, room, 0.45, 1.0, true);
    for (size_t i = 0; i < dry.size(); ++i) dry[i] += wet * send[i];
    Signal out = HalveLoop(dry);
    RemoveMean(out);
    Normalize(out, -10.0);
    return out;
}

// Relaxed swing in F: keys, bass, vibraphone tune, brushes.
Signal ShopMusic() {
    const Song song(100, 8);
    const std::vector<Chord> chords = {
        {41, 48, {57, 60, 64}},      // Fmaj7
        {38, 45, {53, 57, 60, 64}},  // Dm9
        {43, 50, {53, 58, 62}},      // Gm7
        {36, 43, {52, 58, 62}},      // C9
        {41, 48, {57, 60, 64}},      // Fmaj7
        {45, 50, {55, 60, 64}},      // Am7 (into D7)
        {43, 50, {53, 58, 62}},      // Gm7
        {36, 43, {52, 58, 62}},      // C7
    };
    // Each instrument gets a canvas of its own, so its level and its share of reverb can be chosen
    // at the mix. All of them wrap, so tails cross the seam.
    Canvas keys(kSynthRate, song.samples(), true);
    Canvas low(kSynthRate, song.samples(), true);
    Canvas drums(kSynthRate, song.samples(), true);
    Canvas lead(kSynthRate, song.samples(), true);
    const double swing = 0.1;
    // Raised before each noisy hit, so no two hits in the loop share a seed and each run still
    // repeats the same ones.
    uint64_t hit = 0x5409;
    for (int bar = 0; bar < song.bars(); ++bar) {
        const Chord& ch = chords[bar];
        const double b = bar * 4.0;
        // Bar 6 turns to D7 for its second half.
        static const std::vector<int> kD7 = {54, 60, 64};
        const std::vector<int>& late = bar == 5 ? kD7 : ch.voicing;
        // The notes of a chord start 12 milliseconds apart, like a hand rolling over the keys.
        for (size_t i = 0; i < ch.voicing.size(); ++i)
            EPiano(keys, song.Sec(b) + 0.012 * i, song.Sec(1.4), ch.voicing[i], 0.55);
        for (size_t i = 0; i < late.size(); ++i)
            EPiano(keys, song.Sec(Swing(b + 2.5, swing)) + 0.012 * i, song.Sec(1.2), late[i], 0.42);
        // The last bar looks ahead to the first, so the walk-up also fits when the loop repeats.
        const int next = chords[(bar + 1) % chords.size()].bass;
        Bass(low, song.Sec(b), song.Sec(1.4), ch.bass, 0.9);
        Bass(low, song.Sec(Swing(b + 1.5, swing)), song.Sec(0.4), ch.bass, 0.55);
        Bass(low, song.Sec(b + 2), song.Sec(1.0), ch.fifth, 0.8);
        // Leads in from a semitone below the next root: bar 8 ends on 40 before the 41 of bar 1.
        Bass(low, song.Sec(Swing(b + 3.5, swing)), song.Sec(0.45), next - 1, 0.6);
        Kick(drums, song.Sec(b), 0.7);
        Kick(drums, song.Sec(b + 2), 0.55);
        Brush(drums, song.Sec(b + 1), 0.35, ++hit);
        Brush(drums, song.Sec(b + 3), 0.4, ++hit);
        // Odd steps are the off-beats. They are played louder, and swing delays them.
        for (int e = 0; e < 8; ++e) Shaker(drums, song.Sec(Swing(b + 0.5 * e, swing)), e % 2 ? 0.3 : 0.18, ++hit);
    }
    const std::vector<Note> tune = {
        {0.5, 0.5, 72, 0.8},  {1, 0.5, 69, 0.7},    {1.5, 1.0, 72, 0.8},   {3, 0.5, 74, 0.7},    {3.5, 0.5, 72, 0.7},
        {4, 1.5, 69, 0.8},    {6, 0.5, 65, 0.7},    {6.5, 0.5, 67, 0.7},   {7, 1.0, 69, 0.8},    {8.5, 0.5, 70, 0.7},
        {9, 0.5, 74, 0.75},   {9.5, 1.0, 77, 0.85}, {11, 0.5, 76, 0.7},    {11.5, 0.5, 74, 0.7}, {12, 2.0, 72, 0.8},
        {14.5, 0.5, 70, 0.6}, {15, 1.0, 67, 0.7},   {16.5, 0.5, 72, 0.8},  {17, 0.5, 69, 0.7},   {17.5, 0.5, 72, 0.75},
        {18, 1.0, 77, 0.85},  {19, 0.5, 76, 0.7},   {19.5, 0.5, 72, 0.7},  {20, 1.0, 76, 0.8},   {21, 0.5, 74, 0.7},
        {21.5, 0.5, 72, 0.7}, {22, 0.5, 69, 0.7},   {22.5, 0.5, 72, 0.7},  {23, 1.0, 74, 0.8},   {24, 1.0, 70, 0.8},
        {25, 0.5, 69, 0.7},   {25.5, 0.5, 67, 0.7}, {26, 0.5, 65, 0.7},    {26.5, 0.5, 67, 0.7}, {27, 1.0, 69, 0.8},
        {28, 2.0, 67, 0.75},  {31, 0.5, 64, 0.6},   {31.5, 0.5, 67, 0.65},
    };
    Melody(lead, song, tune, swing, Vibes);

    Signal dry(static_cast<size_t>(song.samples()));
    Signal send(dry.size());
    for (size_t i = 0; i < dry.size(); ++i) {
        const double k = keys.samples()[i] * 0.28, l = low.samples()[i] * 0.34, d = drums.samples()[i] * 0.4,
                     m = lead.samples()[i] * 0.3;
        dry[i] = k + l + d + m;
        // The bass gets no reverb, which keeps the low end clear, and the drums send only 0.4 of
        // their level.
        send[i] = k + 0.4 * d + m;
    }
    return MasterLoop(std::move(dry), std::move(send), 0.8, 0.35);
}

// Light bossa in C: nylon guitar, bass, marimba tune, rim and shaker.
Signal StreetMusic() {
    const Song song(112, 8);
    const std::vector<Chord> chords = {
        {36, 43, {52, 55, 59, 64}},  // Cmaj7
        {45, 40, {55, 60, 64, 67}},  // Am7
        {38, 45, {53, 57, 60, 65}},  // Dm7
        {43, 38, {53, 59, 62, 67}},  // G7
        {40, 47, {55, 59, 62, 64}},  // Em7
        {45, 40, {55, 61, 64, 67}},  // A7
        {38, 45, {53, 57, 60, 65}},  // Dm7
        {43, 38, {53, 59, 62, 67}},  // G7
    };
    Canvas guitar(kSynthRate, song.samples(), true);
    Canvas low(kSynthRate, song.samples(), true);
    Canvas drums(kSynthRate, song.samples(), true);
    Canvas lead(kSynthRate, song.samples(), true);
    uint64_t hit = 0x57EE7;
    for (int bar = 0; bar < song.bars(); ++bar) {
        const Chord& ch = chords[bar];
        const double b = bar * 4.0;
        // The strum pattern alternates between even and odd bars and so repeats every two bars.
        const std::vector<double> strums =
            bar % 2 ? std::vector<double>{0.5, 1.5, 3.0} : std::vector<double>{0, 1.5, 2.5};
        for (double s : strums) {
            const double vel = s == 0 ? 0.75 : 0.6;
            // Strings start 8 milliseconds apart from low to high, and each draws its own seed
            // because equal noise would sound mechanical.
            for (size_t i = 0; i < ch.voicing.size(); ++i)
                Pluck(guitar, song.Sec(b + s) + 0.008 * i, song.Sec(0.9), ch.voicing[i], vel, ++hit);
        }
        Bass(low, song.Sec(b), song.Sec(1.4), ch.bass, 0.9);
        Bass(low, song.Sec(b + 1.5), song.Sec(0.45), ch.fifth, 0.6);
        Bass(low, song.Sec(b + 2), song.Sec(1.4), ch.fifth, 0.8);
        Bass(low, song.Sec(b + 3.5), song.Sec(0.45), ch.bass, 0.6);
        Kick(drums, song.Sec(b), 0.6);
        Kick(drums, song.Sec(b + 2), 0.5);
        // Three clicks in one bar and two in the next form a two-bar figure, so the loop needs an
        // even number of bars.
        const std::vector<double> clave = bar % 2 ? std::vector<double>{1, 2} : std::vector<double>{0, 1.5, 3};
        for (double r : clave) Rim(drums, song.Sec(b + r), 0.3, ++hit);
        for (int e = 0; e < 8; ++e) Shaker(drums, song.Sec(b + 0.5 * e), e % 2 ? 0.32 : 0.2, ++hit);
    }
    const std::vector<Note> tune = {
        {0, 1.0, 76, 0.8},    {1, 0.5, 79, 0.75},    {1.5, 0.5, 76, 0.7}, {2, 1.0, 74, 0.75},   {3, 1.0, 72, 0.7},
        {4, 1.5, 69, 0.8},    {5.5, 0.5, 72, 0.7},   {6, 1.5, 76, 0.8},   {7.5, 0.5, 74, 0.7},  {8, 1.0, 77, 0.8},
        {9, 0.5, 76, 0.7},    {9.5, 0.5, 74, 0.7},   {10, 1.0, 72, 0.75}, {11, 1.0, 69, 0.7},   {12, 1.5, 71, 0.8},
        {13.5, 0.5, 74, 0.7}, {14, 2.0, 67, 0.75},   {16, 1.0, 79, 0.8},  {17, 0.5, 76, 0.7},   {17.5, 0.5, 74, 0.7},
        {18, 1.0, 71, 0.75},  {19, 1.0, 74, 0.7},    {20, 1.5, 73, 0.8},  {21.5, 0.5, 76, 0.7}, {22, 1.0, 79, 0.8},
        {23, 1.0, 76, 0.7},   {24, 1.0, 77, 0.8},    {25, 0.5, 74, 0.7},  {25.5, 0.5, 69, 0.7}, {26, 1.0, 72, 0.75},
        {27, 0.5, 74, 0.7},   {27.5, 0.5, 72, 0.65}, {28, 1.0, 71, 0.75}, {29, 1.0, 74, 0.7},   {30, 1.0, 67, 0.7},
        {31, 0.5, 71, 0.65},  {31.5, 0.5, 74, 0.7},
    };
    // No swing here: off-beats fall exactly halfway.
    Melody(lead, song, tune, 0.0, Marimba);

    Signal dry(static_cast<size_t>(song.samples()));
    Signal send(dry.size());
    for (size_t i = 0; i < dry.size(); ++i) {
        const double g = guitar.samples()[i] * 0.75, l = low.samples()[i] * 0.34, d = drums.samples()[i] * 0.38,
                     m = lead.samples()[i] * 0.34;
        dry[i] = g + l + d + m;
        // As in the shop loop, the bass stays out of the reverb.
        send[i] = g + 0.3 * d + m;
    }
    return MasterLoop(std::move(dry), std::move(send), 0.75, 0.3);
}

// Slow and warm in E flat: pad, keys arpeggio, soft bass, vibraphone.
Signal EveningMusic() {
    const Song song(75, 8);
    const std::vector<Chord> chords = {
        {39, 46, {51, 55, 58, 62}},  // Ebmaj7
        {36, 43, {55, 58, 60, 63}},  // Cm7
        {44, 39, {56, 60, 63, 67}},  // Abmaj7
        {46, 41, {53, 56, 58, 63}},  // Bb7sus4
        {39, 46, {51, 55, 58, 62}},  // Ebmaj7
        {43, 38, {53, 58, 62, 65}},  // Gm7
        {44, 39, {56, 60, 63, 67}},  // Abmaj7
        {46, 41, {53, 56, 58, 62}},  // Bb7
    };
    Canvas pad(kSynthRate, song.samples(), true);
    Canvas keys(kSynthRate, song.samples(), true);
    Canvas low(kSynthRate, song.samples(), true);
    Canvas drums(kSynthRate, song.samples(), true);
    Canvas lead(kSynthRate, song.samples(), true);
    uint64_t hit = 0xE7E;
    for (int bar = 0; bar < song.bars(); ++bar) {
        const Chord& ch = chords[bar];
        const double b = bar * 4.0;
        // Each chord lasts its full bar of 3.2 seconds plus a second of fade, so it melts into the
        // next, and the last one into the first.
        for (int m : ch.voicing) Pad(pad, song.Sec(b), song.Sec(4.0), m, 0.5);
        // Positions within the chord, up to index 3. Each chord of this song has four notes; one
        // with three would be read past its end.
        static const int kArp[] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e)
            EPiano(keys, song.Sec(b + 0.5 * e), song.Sec(0.9), ch.voicing[kArp[e]] + 12, e == 0 ? 0.5 : 0.35);
        Bass(low, song.Sec(b), song.Sec(1.9), ch.bass, 0.85);
        Bass(low, song.Sec(b + 2), song.Sec(1.4), ch.fifth, 0.65);
        Bass(low, song.Sec(b + 3.5), song.Sec(0.45), ch.bass, 0.5);
        Kick(drums, song.Sec(b), 0.5);
        Brush(drums, song.Sec(b + 1), 0.3, ++hit);
        Brush(drums, song.Sec(b + 3), 0.34, ++hit);
        for (int e = 0; e < 8; ++e) Shaker(drums, song.Sec(b + 0.5 * e), e % 2 ? 0.16 : 0.1, ++hit);
    }
    const std::vector<Note> tune = {
        {1, 1.5, 74, 0.7},   {2.5, 0.5, 75, 0.6}, {3, 1.0, 79, 0.75},   {4, 2.0, 77, 0.75},  {6, 1.0, 75, 0.65},
        {7, 1.0, 72, 0.65},  {8, 1.5, 75, 0.7},   {9.5, 0.5, 72, 0.6},  {10, 1.5, 79, 0.75}, {11.5, 0.5, 77, 0.6},
        {12, 2.0, 77, 0.7},  {14, 1.0, 75, 0.65}, {15, 1.0, 72, 0.6},   {17, 1.0, 79, 0.7},  {18, 1.0, 82, 0.75},
        {19, 1.0, 79, 0.65}, {20, 1.5, 77, 0.7},  {21.5, 0.5, 74, 0.6}, {22, 2.0, 70, 0.7},  {24, 1.0, 72, 0.65},
        {25, 1.0, 75, 0.65}, {26, 1.0, 79, 0.7},  {27, 1.0, 77, 0.65},  {28, 1.5, 77, 0.7},  {29.5, 0.5, 75, 0.6},
        {30, 2.0, 74, 0.7},
    };
    Melody(lead, song, tune, 0.0, Vibes);

    Signal dry(static_cast<size_t>(song.samples()));
    Signal send(dry.size());
    for (size_t i = 0; i < dry.size(); ++i) {
        const double p = pad.samples()[i] * 0.12, k = keys.samples()[i] * 0.2, l = low.samples()[i] * 0.32,
                     d = drums.samples()[i] * 0.4, m = lead.samples()[i] * 0.28;
        dry[i] = p + k + l + d + m;
        // The pad and keys go to the room at full mix level and the bass not at all.
        send[i] = p + k + 0.4 * d + m;
    }
    return MasterLoop(std::move(dry), std::move(send), 0.84, 0.45);
}

// ---------------------------------------------------------------- output

struct Sound {
    // Samples are expected within -1 to 1, which CheckSound verifies before anything is written.
    Signal samples;
    int rate;
};

struct Entry {
    const char* name;  // resource name, as the game loads it
    std::function<Sound()> make;
};

std::vector<Entry> Catalogue() {
    // Wraps a generator so that it runs only when `make` is called. Asking for one sound therefore
    // does not synthesize the rest.
    auto fx = [](Signal (*f)()) { return [f] { return Sound{f(), kFxRate}; }; };
    // The music functions return samples already halved by MasterLoop, so they are labelled with
    // the lower rate. With the other one they would play twice as fast.
    auto music = [](Signal (*f)()) { return [f] { return Sound{f(), kMusicRate}; }; };
    return {
        {"Sound/click", fx(Click)},
        {"Sound/coin", fx(Coin)},
        {"Sound/coinUp", fx(CoinUp)},
        {"Sound/show", fx(Show)},
        {"Sound/get", fx(Get)},
        {"Sound/start", fx(Start)},
        {"Sound/cashier", fx(Cashier)},
        {"Sound/alarm", fx(Alarm)},
        {"Sound/error", fx(Error)},
        {"Sound/arrowShoot", fx(ArrowShoot)},
        {"Sound/Success", fx(Success)},
        {"Sound/Failure", fx(Failure)},
        {"Sound/boy",
         [] {
             return Sound{CheerVoice(165.0, 1.0, 0xB0), kFxRate};
         }},
        {"Sound/girl",
         [] {
             // The same phrase as the boy's with a higher pitch and peaks moved up by 1.18, as in
             // a smaller mouth.
             return Sound{CheerVoice(290.0, 1.18, 0x61), kFxRate};
         }},
        {"Sound/sadBoy",
         [] {
             return Sound{SadVoice(185.0, 1.0, 0x5B), kFxRate};
         }},
        {"Sound/sadGirl",
         [] {
             return Sound{SadVoice(320.0, 1.18, 0x56), kFxRate};
         }},
        {"Music/Shop", music(ShopMusic)},
        {"Music/Street", music(StreetMusic)},
        {"Music/Evening", music(EveningMusic)},
    };
}

// Lowest byte first, whatever the byte order of the machine: 44100 is 0xAC44 and is written in 4
// bytes as 44 AC 00 00.
void PutLE(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// 16-bit mono PCM. Written under a temporary name and renamed, so a failed run
// never leaves a truncated file that looks finished.
bool WriteWav(const std::filesystem::path& path, const Sound& sound, std::string& error) {
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus the
    // data.
    PutLE(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLE(bytes, 16, 4);
    PutLE(bytes, 1, 2);  // PCM
    PutLE(bytes, 1, 2);  // mono
    PutLE(bytes, static_cast<uint32_t>(sound.rate), 4);
    // Bytes per second: two per sample for one channel. The next two fields give the bytes per
    // sample and the bits per sample.
    PutLE(bytes, static_cast<uint32_t>(sound.rate * 2), 4);
    PutLE(bytes, 2, 2);
    PutLE(bytes, 16, 2);
    bytes += "data";
    PutLE(bytes, dataBytes, 4);
    for (double v : sound.samples) {
        // Scaling by 32767 both ways keeps the result symmetrical and inside 16 bits: 1.0 gives
        // 32767 and -1.0 gives -32767.
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        PutLE(bytes, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))), 2);
    }

    std::error_code ec;
    // A folder that already exists is not an error here, and the error code overload reports
    // trouble without throwing.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    // The temporary file lies beside the target, so the rename stays within one folder and does
    // not have to copy data.
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        // The flush is checked as well, because a full disk may show up only when buffered bytes
        // are written out. The block ends before the rename so that the file is closed by then.
        if (!f.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !f.flush()) {
            error = "cannot write " + tmp.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    // Replaces an older file of the same name.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot rename " + tmp.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Rejects an empty buffer, infinities, NaN and values beyond 1, so a mistake in the synthesis
// stops the run instead of being clamped unnoticed by WriteWav.
bool CheckSound(const Sound& s, std::string& error) {
    if (s.samples.empty()) {
        error = "no samples";
        return false;
    }
    for (double v : s.samples) {
        if (!std::isfinite(v) || std::abs(v) > 1.0) {
            error = "sample out of range";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: quill_soundgen <asset dir> [Sound/<name> | Music/<name> ...]\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::vector<Entry> all = Catalogue();
    // These pointers refer into `all`, which must stay unchanged while they are in use.
    std::vector<const Entry*> wanted;
    if (argc == 2) {
        for (const Entry& e : all) wanted.push_back(&e);
    } else {
        for (int i = 2; i < argc; ++i) {
            const std::string name = argv[i];
            auto it = std::find_if(all.begin(), all.end(), [&](const Entry& e) { return name == e.name; });
            if (it == all.end()) {
                std::cerr << "quill_soundgen: unknown sound \"" << name << "\"\n";
                // Names are checked before anything is synthesized, so one misspelt name leaves no
                // file written.
                return 2;
            }
            wanted.push_back(&*it);
        }
    }
    for (const Entry* e : wanted) {
        std::string error;
        try {
            const Sound sound = e->make();
            // Success goes on to the next sound. A failed check, a failed write or an exception
            // reaches the message below, and the run ends there with the files finished so far
            // kept.
            if (CheckSound(sound, error) && WriteWav(dir / (std::string(e->name) + ".wav"), sound, error)) continue;
        } catch (const std::exception& ex) {
            error = ex.what();
        }
        std::cerr << "quill_soundgen: " << e->name << ": " << error << "\n";
        return 1;
    }
    return 0;
}
