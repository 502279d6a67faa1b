#pragma once
#include <cstdint>

namespace qm {

// One seeded generator for the whole game (splitmix64 seeding, xoshiro256** steps) so a seed
// reproduces a run on every platform.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();
    // Uniform integer in [a, b); a when the range is empty.
    int Range(int a, int b);
    // Uniform float in [a, b].
    float Range(float a, float b);

private:
    uint64_t s_[4];
};

}  // namespace qm
