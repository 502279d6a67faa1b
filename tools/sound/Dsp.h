#pragma once
// The sample-level basics every sound is made of: rates, notes, envelopes, levels.
#include <cmath>
#include <vector>

namespace soundgen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;
constexpr int kFxRate = 44100;
// Music is synthesized at the full rate and stored at half of it: the mix has
// little above 10 kHz and the files stay small.
constexpr int kSynthRate = 44100;
constexpr int kMusicRate = 22050;

using Signal = std::vector<double>;

inline double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Raised-cosine ramp from 0 at t = 0 to 1 at t = len.
inline double Rise(double t, double len) {
    if (t <= 0) return 0;
    if (t >= len) return 1;
    return 0.5 - 0.5 * std::cos(kPi * t / len);
}

// 1 until end - len, then a raised-cosine ramp down to 0 at end.
inline double Fall(double t, double end, double len) { return Rise(end - t, len); }

// Exponential decay that lets go faster once the note is released.
inline double Held(double t, double len, double tau, double releaseTau) {
    double v = std::exp(-t / tau);
    if (t > len) v *= std::exp(-(t - len) / releaseTau);
    return v;
}

// Halves the sample rate of a loop; the low-pass filter wraps around the ends.
Signal HalveLoop(const Signal& x);
void Normalize(Signal& s, double peakDb);
void RemoveMean(Signal& s);

}  // namespace soundgen
