#pragma once
// A sung vowel: a harmonic series shaped by three formant peaks.
#include <cstdint>
#include <functional>

#include "sound/Canvas.h"

namespace soundgen {

struct Vowel {
    double f1, f2, f3;
};
constexpr Vowel kEh{530, 1840, 2480};
constexpr Vowel kEe{300, 2250, 2950};
constexpr Vowel kAw{600, 900, 2450};
constexpr Vowel kOo{340, 800, 2300};

struct VoiceShape {
    double length;
    std::function<double(double)> pitch;  // Hz at time t
    std::function<double(double)> morph;  // 0 = first vowel, 1 = second
    Vowel from, to;
    double formantScale;  // > 1 for a higher, smaller voice
    double vibrato;       // depth in semitones
    double breath;        // "h" onset and air
};

void Voice(Canvas& c, const VoiceShape& v, uint64_t seed);

}  // namespace soundgen
