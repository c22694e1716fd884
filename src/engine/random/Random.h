#pragma once
#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

// Pseudo-random generator (xoshiro128**, seeded through splitmix64) with its own conversions, so a
// seed gives the same draws on every compiler and standard library. The game shares one instance;
// tests and the simulator make their own.
class Random {
public:
    static constexpr uint32_t DEFAULT_SEED = 0x5EED5EEDu;

    // The game's shared generator. It starts from DEFAULT_SEED, so nothing is random until the
    // application seeds it (e.g. with EntropySeed()) at start-up; tests stay reproducible.
    static Random& Shared();
    // A seed that differs between runs, for the application's start-up.
    static uint32_t EntropySeed();

    explicit Random(uint32_t seed = DEFAULT_SEED) { InitState(seed); }

    void InitState(uint32_t seed);

    // Integer in [min, maxExclusive), without modulo bias; min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // Float between min and max, both ends possible (the bounds may come in either order).
    float Range(float min, float max) { return RangeFromBits(NextBits(), min, max); }
    // Float in [0, 1], both ends possible.
    float Value() { return UnitFromBits(NextBits()); }
    // Uniform point of the disk of radius 1.
    glm::vec2 InsideUnitCircle();

    uint32_t NextBits();

    // The conversions from 32 raw bits, public so their extremes can be checked directly.
    static float UnitFromBits(uint32_t bits);
    static float RangeFromBits(uint32_t bits, float min, float max);

private:
    std::array<uint32_t, 4> _state{};
};

}  // namespace engine
