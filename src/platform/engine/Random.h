#pragma once

#include <cstdint>

namespace bw {

// The engine's one seedable generator (PCG32). Written out rather than taken
// from <random> so that a seed gives the same game on every standard library.
class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int RangeInt(int min, int maxExclusive);
    // Uniform float in [min, max].
    float RangeFloat(float min, float max);
    float Value() { return RangeFloat(0, 1); }

    // Static facade over the current engine's generator.
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float value();
    static void InitState(uint64_t seed);

private:
    uint64_t _state = 0;
    uint64_t _inc = 0;
};

}  // namespace bw
