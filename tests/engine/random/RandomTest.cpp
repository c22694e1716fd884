/*
 * Checks the engine's random generator from its raw bits up to points in the unit disk. Sequences
 * must repeat per seed and match pinned values, integer ranges leave out their maximum, and float
 * ranges include both ends. The generators all start from fixed seeds, so the statistical
 * tolerances give the same result on every run. The float ends go through the static conversions
 * with chosen bits, since ordinary draws would hardly ever hit them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "engine/random/Random.h"

using engine::Random;

TEST(RandomTest, SameSeedGivesSameSequenceAndReseedingRestarts) {
    Random a(1234);
    Random b(1234);
    Random other(1235);
    bool differs = false;
    std::array<uint32_t, 16> first{};
    for (uint32_t& bits : first) {
        bits = a.NextBits();
        EXPECT_EQ(bits, b.NextBits());
        // The |= operator does not short-circuit, so `other` advances in step with `a` even after
        // a difference was found.
        differs |= bits != other.NextBits();
    }
    EXPECT_TRUE(differs);

    // By now `a` is 16 draws in, so reseeding has to discard all of that progress.
    a.InitState(1234);
    for (uint32_t bits : first) EXPECT_EQ(bits, a.NextBits());
}

// Pinned outputs: a change of algorithm, seeding or conversion changes every seeded game.
TEST(RandomTest, GoldenValuesForFixedSeeds) {
    Random bits(42);
    for (uint32_t expected : {0x69E85A2Au, 0xF843FAD0u, 0x0105185Fu, 0x8A1F1EA6u})
        EXPECT_EQ(bits.NextBits(), expected);

    Random zero(0);
    EXPECT_EQ(zero.NextBits(), 0xDEC9045Du);
    EXPECT_EQ(zero.NextBits(), 0x9A089D75u);

    Random ints(42);
    // These agree with the bits above scaled to the span: 0x69E85A2A is about 0.4137 of 2^32,
    // which gives 41 out of 100.
    for (int expected : {41, 96, 0, 53, 65, 59}) EXPECT_EQ(ints.Range(0, 100), expected);

    Random floats(42);
    for (float expected : {0.413701683f, 0.9697873f, 0.00398397492f})
        EXPECT_FLOAT_EQ(floats.Value(), expected);
}

TEST(RandomTest, IntRangeExcludesMaxAndReachesMin) {
    struct Case {
        int Min, Max;
    };
    // The cases straddle zero, hold a single value (7 is both first and last) and touch both
    // limits of int.
    for (const Case c :
         {Case{0, 2}, Case{-3, 3}, Case{7, 8}, Case{INT_MAX - 2, INT_MAX}, Case{INT_MIN, INT_MIN + 3}}) {
        Random random(7);
        bool sawMin = false, sawLast = false;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.Min, c.Max);
            ASSERT_GE(v, c.Min);
            ASSERT_LT(v, c.Max);
            sawMin |= v == c.Min;
            sawLast |= v == c.Max - 1;
        }
        EXPECT_TRUE(sawMin && sawLast) << c.Min << ".." << c.Max;
    }
}

// When max is not above min, the first argument comes back even if it is the larger: (5, 3) gives
// 5.
TEST(RandomTest, IntRangeWithEmptyOrInvertedBoundsReturnsMin) {
    Random random(7);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(-1, -10), -1);
}

TEST(RandomTest, IntRangeCoversFullSpanAndIsUniform) {
    Random random(99);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // This span is 2^32 - 1, more than an int can hold, so max - min must not be computed in
        // signed int.
        const int v = random.Range(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);

    std::array<int, 10> counts{};
    constexpr int DRAWS = 100000;
    for (int i = 0; i < DRAWS; ++i) ++counts[static_cast<size_t>(random.Range(0, 10))];
    // Each bucket expects 10000 with 1000 to spare, about ten standard deviations, so only a real
    // bias fails.
    for (int count : counts) EXPECT_NEAR(count, DRAWS / 10, DRAWS / 100);
}

TEST(RandomTest, FloatConversionReachesBothEndsAtExtremeBits) {
    EXPECT_EQ(Random::UnitFromBits(0u), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_LT(Random::UnitFromBits(0xFFFFFEFFu), 1.0f);  // the step below the top

    struct Case {
        float Min, Max;
    };
    for (const Case c : {Case{-1.0f, 1.0f}, Case{0.1f, 0.7f}, Case{3.0f, 6.0f}, Case{-1.0e6f, 3.3f},
                         Case{2.0f, -5.0f}, Case{1.5f, 1.5f}}) {
        EXPECT_EQ(Random::RangeFromBits(0u, c.Min, c.Max), c.Min);
        // Exact equality is deliberate. Plain min + (max - min) * 1 misses it for -1.0e6 and 3.3:
        // the float difference rounds to 1000003.3125, and the sum becomes 3.3125.
        EXPECT_EQ(Random::RangeFromBits(0xFFFFFFFFu, c.Min, c.Max), c.Max);
        // Inverted bounds such as 2 and -5 are legal for floats and run from the first to the
        // second, so they are sorted before comparing.
        const float lo = std::min(c.Min, c.Max), hi = std::max(c.Min, c.Max);
        for (uint32_t bits : {1u << 8, 0x80000000u, 0xFFFFFE00u, 0x12345678u}) {
            const float v = Random::RangeFromBits(bits, c.Min, c.Max);
            EXPECT_GE(v, lo);
            EXPECT_LE(v, hi);
        }
    }
}

TEST(RandomTest, FloatDrawsStayInRange) {
    Random random(5);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = random.Range(0.1f, 0.7f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.7f);
    }
}

TEST(RandomTest, InsideUnitCircleIsUniformOverTheDisk) {
    Random random(11);
    constexpr int DRAWS = 40000;
    int inner = 0;
    std::array<int, 4> quadrants{};
    for (int i = 0; i < DRAWS; ++i) {
        const glm::vec2 p = random.InsideUnitCircle();
        const float squared = p.x * p.x + p.y * p.y;
        ASSERT_LE(squared, 1.0f);
        inner += squared <= 0.25f;
        // The signs pick the index: negative x adds 1 and negative y adds 2, so (-0.3, -0.2)
        // counts in quadrant 3.
        ++quadrants[(p.x < 0 ? 1u : 0u) + (p.y < 0 ? 2u : 0u)];
    }
    // A uniform disk holds a quarter of its points within radius 0.5 (a radius drawn uniformly
    // would put half of them there).
    EXPECT_NEAR(inner, DRAWS / 4, DRAWS / 50);
    for (int count : quadrants) EXPECT_NEAR(count, DRAWS / 4, DRAWS / 50);
}
