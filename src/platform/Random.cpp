/*
 * Expands one seed into four state words, then derives integers and floats from the 64-bit steps
 * of Next. Each draw advances the shared state, so the order of calls decides the results.
 */
#include "platform/Random.h"

namespace qm {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    // SplitMix advances seed through its reference, so the four words differ and can't all be
    // zero, a state Next would never leave.
    for (auto& s : s_) s = SplitMix(seed);
}

uint64_t Random::Next() {
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened before subtracting, as b - a can exceed an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do v = Next();
    while (v >= limit);
    return static_cast<int>(a + static_cast<int64_t>(v % span));
}

float Random::Range(float a, float b) {
    // The top 24 bits, divided by 2^24 - 1, so that both ends can come up.
    double u = static_cast<double>(Next() >> 40) / static_cast<double>((1ull << 24) - 1);  // [0, 1]
    return static_cast<float>(a + (b - a) * u);
}

}  // namespace qm
