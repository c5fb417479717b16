// Angle arithmetic the transforms and tweens rely on.

#include "engine/Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qt {
namespace {

TEST(MathTest, NormalizeAngleLandsInZeroTo360AndKeepsAnglesAlreadyThere) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {0, 0},           {359.5f, 359.5f}, {123.456f, 123.456f}, {360, 0},   {725, 5},
        {-90, 270},       {-360, 0},        {-720.25f, 359.75f},  {1e-30f, 1e-30f},
        {-1e-6f, 0}, // just below 0 rounds up to 360, which is 0 again
    };
    for (const Case& c : cases) {
        const float got = Mathf::NormalizeAngle(c.in);
        EXPECT_EQ(got, c.out) << c.in;
        EXPECT_TRUE(got >= 0 && got < 360) << c.in;
    }
    EXPECT_TRUE(std::signbit(Mathf::NormalizeAngle(-0.0f))) << "-0 passes through as fmod leaves it";
}

} // namespace
} // namespace qt
