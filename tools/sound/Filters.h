/*
 * Supplies the filters behind the noise and string sounds: Set turns a cutoff into coefficients,
 * and Process or Low advances the stored state, so each sound needs its own object.
 */
#pragma once
// Filters that run one sample at a time.
#include <algorithm>
#include <cmath>

#include "sound/Dsp.h"

namespace soundgen {

// Topology-preserving state-variable filter; stays stable while its cutoff moves.
class Svf {
public:
    void Set(double cutoff, double q, double rate) {
        // Keeps the cutoff below half the rate, where tan would blow up. q must not be zero.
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
    Out Process(double v0) {
        const double v3 = v0 - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        // Only the memories carry over between samples, so Set may be called mid-sound.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1, v0 - k_ * v1 - v2};
    }

private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

class OnePole {
public:
    OnePole(double cutoff, double rate) : a_(1.0 - std::exp(-kTau * cutoff / rate)) {}
    double Low(double x) { return z_ += a_ * (x - z_); }

private:
    double a_;
    double z_ = 0;
};

}  // namespace soundgen
