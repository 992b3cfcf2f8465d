/*
 * Pins down what AnimationCurve::Evaluate returns for linear, smooth, hand-made, constant and
 * empty curves. The main test builds its curves first, then reads them through a table of times
 * and expected values.
 */
#include <gtest/gtest.h>

#include "platform/ui/AnimationCurve.h"

namespace orvane {
namespace {

TEST(AnimationCurveTest, EvaluatesLinearSmoothAndHandMadeCurves) {
    auto linear = AnimationCurve::Linear({{1, 10}, {0, 0}, {3, 0}});  // given out of order
    // The end keys of a smooth curve are flat, so at 0.25 it reads 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625.
    auto ease = AnimationCurve::Smooth({{0, 0}, {1, 1}});
    auto peak = AnimationCurve::Smooth({{-1, 0.5f}, {0, 1}, {1, 0.5f}});
    // The middle key gets slope (2 - 0) / (2 - 0) = 1 and the last stays flat, so time 1.5 reads
    // 1.5 + 0.125 * 1 = 1.625.
    auto ramp = AnimationCurve::Smooth({{0, 0}, {1, 1}, {2, 2}});
    // The leaving slope of 2 adds 0.125 * 2 = 0.25 to the midpoint 0.5, which gives 0.75.
    AnimationCurve slope({{0, 0, 0, 2}, {1, 1, 0, 0}});  // leaves the first key steeply
    auto step = AnimationCurve::Linear({{0, 0}, {1, 0}, {1, 5}, {2, 5}});
    struct Case {
        const char* name;
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    std::vector<Case> cases = {
        {"linear rising", &linear, 0.5f, 5},
        {"linear on a key", &linear, 1, 10},
        {"linear falling", &linear, 2, 5},
        {"linear before the start holds", &linear, -4, 0},
        {"linear after the end holds", &linear, 9, 0},
        {"ease midpoint", &ease, 0.5f, 0.5f},
        {"ease quarter is slow", &ease, 0.25f, 0.15625f},
        {"ease three quarters", &ease, 0.75f, 0.84375f},
        {"peak is flat on top", &peak, 0, 1},
        {"peak is symmetric left", &peak, -0.5f, 0.75f},
        {"peak is symmetric right", &peak, 0.5f, 0.75f},
        {"smooth interior key takes the neighbours' slope", &ramp, 1.5f, 1.625f},
        {"hand-made tangent", &slope, 0.5f, 0.75f},
        {"step takes the later key at its time", &step, 1, 5},
        {"step before it", &step, 0.999f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f);
    }
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurvesAreConstant) {
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_EQ(AnimationCurve::Constant(0.7f).Evaluate(-2), 0.7f);
    EXPECT_EQ(AnimationCurve::Constant(0.7f).Evaluate(5), 0.7f);
}

}  // namespace
}  // namespace orvane
