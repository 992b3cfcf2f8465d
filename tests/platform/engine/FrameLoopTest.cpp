#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/FrameLoop.h"

namespace orvane {
namespace {

class StepCounter : public FrameListener {
public:
    void OnFixedUpdate(double) override { ++steps; }
    int steps = 0;
};

struct CatchUpCase {
    const char* name;
    double timeScale;
    std::vector<double> frames;  // seconds of each frame
    int steps;                   // fixed steps over all frames
    int stepsOfLastFrame;
};

// A frame long after the last one (a stall, a skipped day in the headless driver) may run only a
// bounded number of fixed steps, but its time still counts in full.
TEST(FrameLoopTest, FixedStepsCatchUpToTheCapAndTimeStillAdvancesInFull) {
    constexpr auto cap = FrameLoop::kMaxFixedStepsPerFrame;
    const std::vector<CatchUpCase> cases = {
        {"one_step_frame", 1, {0.02}, 1, 1},
        {"half_steps_add_up", 1, {0.01, 0.01, 0.01}, 1, 0},
        {"exactly_the_cap", 1, {0.02 * cap}, cap, cap},
        {"a_long_stall", 1, {5}, cap, cap},
        {"a_huge_frame", 1, {1e7}, cap, cap},
        {"the_backlog_is_dropped", 1, {1e7, 0.02}, cap + 1, 1},
        {"the_cap_counts_scaled_time", 10, {1}, cap, cap},
        {"time_scale_zero", 0, {1e7}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        FrameLoop loop(clock);
        StepCounter counter;
        loop.AddListener(&counter);
        loop.SetTimeScale(c.timeScale);
        double total = 0;
        int before = 0;
        for (double frame : c.frames) {
            before = counter.steps;
            loop.Advance(1, frame);
            total += frame;
        }
        EXPECT_EQ(counter.steps, c.steps);
        EXPECT_EQ(counter.steps - before, c.stepsOfLastFrame);
        EXPECT_DOUBLE_EQ(loop.UnscaledTime(), total);
        EXPECT_DOUBLE_EQ(loop.Time(), total * c.timeScale);
        EXPECT_DOUBLE_EQ(loop.DeltaTime(), c.frames.back() * c.timeScale);
        loop.RemoveListener(&counter);
    }
}

}  // namespace
}  // namespace orvane
