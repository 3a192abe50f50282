/*
 * Advances a 64-bit state linearly and scrambles the old state into 32 output bits, from which
 * ranged integers and floats are derived. The static functions share the current engine's
 * generator, so each draw shifts the ones after it.
 */
#include "platform/engine/Random.h"

#include "platform/engine/Engine.h"

namespace bw {

void Random::Seed(uint64_t seed) {
    _state = 0;
    // The increment must be odd for the state to run through its full period.
    _inc = (seed << 1u) | 1u;
    NextU32();
    _state += seed;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask makes the left shift 0 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::RangeInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    // For span 10 the limit is 4294967290, so the six draws from there up are repeated.
    uint32_t r;
    do r = NextU32();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

float Random::RangeFloat(float min, float max) {
    float unit = static_cast<float>(NextU32() >> 8) / static_cast<float>(1u << 24);
    return min + (max - min) * unit;
}

int Random::Range(int min, int maxExclusive) {
    return Engine::Current().random().RangeInt(min, maxExclusive);
}
float Random::Range(float min, float max) { return Engine::Current().random().RangeFloat(min, max); }
float Random::value() { return Engine::Current().random().Value(); }
void Random::InitState(uint64_t seed) { Engine::Current().random().Seed(seed); }

}  // namespace bw
