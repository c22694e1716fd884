#include "engine/random/Random.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t RotateLeft(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// 24 bits fill a float's mantissa exactly, so every step of the scale is representable.
constexpr uint32_t UNIT_STEPS = (1u << 24) - 1u;

}  // namespace

Random& Random::Shared() {
    static Random shared;
    return shared;
}

uint32_t Random::EntropySeed() {
    std::random_device device;
    const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Mixed with the clock: random_device may be deterministic on some platforms.
    return device() ^ static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32);
}

void Random::InitState(uint32_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    _state = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
              static_cast<uint32_t>(b >> 32)};
}

uint32_t Random::NextBits() {
    const uint32_t result = RotateLeft(_state[1] * 5u, 7) * 9u;
    const uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 11);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's multiply-and-reject: unbiased, and almost never draws twice.
    uint64_t product = static_cast<uint64_t>(NextBits()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextBits()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<int64_t>(product >> 32));
}

glm::vec2 Random::InsideUnitCircle() {
    // Rejection from the square: uniform, and free of trigonometry that varies between libms.
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

float Random::UnitFromBits(uint32_t bits) {
    return static_cast<float>(bits >> 8) / static_cast<float>(UNIT_STEPS);
}

float Random::RangeFromBits(uint32_t bits, float min, float max) {
    const float t = UnitFromBits(bits);
    // This form returns min at t = 0 and max at t = 1 exactly; the clamp absorbs rounding between.
    const float value = min * (1.0f - t) + max * t;
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

}  // namespace engine
