/*
 * Compares Easing::Evaluate with a table of independently computed values, one row for each curve,
 * and then with a few well-known points of the back and bounce curves. The table test also checks
 * both ends of each curve and that the number of rows agrees with the Ease enumeration. Tolerances
 * are absolute, as several curves pass through or below zero.
 */
#include <gtest/gtest.h>

#include "engine/tween/Easing.h"

using engine::Ease;
using engine::Easing;

namespace {

// Name only labels failures. Expected goes by position, so its order must stay that of SAMPLES in
// the test below.
struct EaseCase {
    Ease Curve;
    const char* Name;
    float Expected[3];  // at t = 0.2, 0.45, 0.8, from Penner's equations evaluated independently
};

// Rows can be checked by hand: InQuad at 0.45 is 0.45² = 0.2025, and OutQuad is 1 - 0.55² =
// 0.6975. Back and elastic rows leave the range 0 to 1, so the results must not be clamped.
constexpr EaseCase CASES[] = {
    {Ease::Linear, "Linear", {0.200000f, 0.450000f, 0.800000f}},
    {Ease::InSine, "InSine", {0.048943f, 0.239594f, 0.690983f}},
    {Ease::OutSine, "OutSine", {0.309017f, 0.649448f, 0.951057f}},
    {Ease::InOutSine, "InOutSine", {0.095492f, 0.421783f, 0.904508f}},
    {Ease::InQuad, "InQuad", {0.040000f, 0.202500f, 0.640000f}},
    {Ease::OutQuad, "OutQuad", {0.360000f, 0.697500f, 0.960000f}},
    {Ease::InOutQuad, "InOutQuad", {0.080000f, 0.405000f, 0.920000f}},
    {Ease::InCubic, "InCubic", {0.008000f, 0.091125f, 0.512000f}},
    {Ease::OutCubic, "OutCubic", {0.488000f, 0.833625f, 0.992000f}},
    {Ease::InOutCubic, "InOutCubic", {0.032000f, 0.364500f, 0.968000f}},
    {Ease::InQuart, "InQuart", {0.001600f, 0.041006f, 0.409600f}},
    {Ease::OutQuart, "OutQuart", {0.590400f, 0.908494f, 0.998400f}},
    {Ease::InOutQuart, "InOutQuart", {0.012800f, 0.328050f, 0.987200f}},
    {Ease::InQuint, "InQuint", {0.000320f, 0.018453f, 0.327680f}},
    {Ease::OutQuint, "OutQuint", {0.672320f, 0.949672f, 0.999680f}},
    {Ease::InOutQuint, "InOutQuint", {0.005120f, 0.295245f, 0.994880f}},
    {Ease::InExpo, "InExpo", {0.003906f, 0.022097f, 0.250000f}},
    {Ease::OutExpo, "OutExpo", {0.750000f, 0.955806f, 0.996094f}},
    {Ease::InOutExpo, "InOutExpo", {0.007812f, 0.250000f, 0.992188f}},
    {Ease::InCirc, "InCirc", {0.020204f, 0.106971f, 0.400000f}},
    {Ease::OutCirc, "OutCirc", {0.600000f, 0.835165f, 0.979796f}},
    {Ease::InOutCirc, "InOutCirc", {0.041742f, 0.282055f, 0.958258f}},
    {Ease::InBack, "InBack", {-0.046451f, -0.098388f, 0.294198f}},
    {Ease::OutBack, "OutBack", {0.705802f, 1.065253f, 1.046451f}},
    {Ease::InOutBack, "InOutBack", {-0.092556f, 0.259406f, 1.092556f}},
    {Ease::InElastic, "InElastic", {-0.001953f, 0.011049f, -0.125000f}},
    {Ease::OutElastic, "OutElastic", {1.125000f, 1.044194f, 1.001953f}},
    {Ease::InOutElastic, "InOutElastic", {-0.003906f, 0.043412f, 1.003906f}},
    {Ease::InBounce, "InBounce", {0.060000f, 0.249844f, 0.697500f}},
    {Ease::OutBounce, "OutBounce", {0.302500f, 0.818906f, 0.940000f}},
    {Ease::InOutBounce, "InOutBounce", {0.113750f, 0.462188f, 0.886250f}},
};

TEST(EasingTest, EveryCurveMatchesPennersEquations) {
    // Two samples lie before the middle and one after it, so both halves of the InOut curves are
    // exercised.
    constexpr float SAMPLES[] = {0.2f, 0.45f, 0.8f};
    for (const EaseCase& c : CASES) {
        SCOPED_TRACE(c.Name);
        // The ends are held to a tighter tolerance than the samples. The bare exponential formula
        // gives 2^-10, about 0.001, at t = 0, which would fail here, so such curves must meet 0
        // and 1 properly.
        EXPECT_NEAR(Easing::Evaluate(c.Curve, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.Curve, 1.0f), 1.0f, 1e-6f);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Easing::Evaluate(c.Curve, SAMPLES[i]), c.Expected[i], 2e-5f);
    }
    // Counts on Ease numbering its curves from zero with InOutBounce last: 31 rows for a last
    // value of 30. A curve added after it means changing this line too.
    EXPECT_EQ(std::size(CASES), static_cast<size_t>(Ease::InOutBounce) + 1)
        << "a curve is missing from the table";
}

TEST(EasingTest, BackAndBounceLandmarks) {
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f), 1.0877f, 1e-4f);
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutBack, 0.25f), -0.0997f, 1e-4f);
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBounce, 0.5f), 0.7656f, 1e-4f);
    // InBounce mirrors OutBounce: 1 - 0.7656 = 0.2344.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBounce, 0.5f), 0.2344f, 1e-4f);
    // OutBack's overshoot peaks at about 1.1.
    float peak = 0.0f;
    // Scans 1001 points rather than trusting one: the top lies near t = 0.58, between the
    // landmarks above.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 5e-3f);
}

}  // namespace
