// The menu clock: the local time as "HH:mm", written when made, after 1 s and every 60 s after.
#include <gtest/gtest.h>

#include <memory>

#include "core/CurrentTime.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/engine/WallClock.h"

namespace orvane {
namespace {

TEST(CurrentTimeTest, ShowsTheLocalMinuteAndCatchesUpWithinAMinute) {
    ManualClock clock;
    FrameLoop loop{clock};
    // 12:59:30 where the device is, three hours ahead of UTC.
    auto wall = std::make_shared<ManualWallClock>(*DateTime::FromCivil(2026, 12, 27, 9, 59, 30), 180);
    WallClock::SetCurrent(wall);
    CurrentTime label("Clock");
    EXPECT_EQ(label.Text(), "12:59");

    wall->Advance(std::chrono::seconds(40));  // 13:00:10, not shown before the timer comes
    loop.AdvanceSeconds(0.5);
    EXPECT_EQ(label.Text(), "12:59");
    loop.AdvanceSeconds(0.55);
    EXPECT_EQ(label.Text(), "13:00");

    wall->Advance(std::chrono::seconds(60));  // 13:01:10
    loop.AdvanceSeconds(59);
    EXPECT_EQ(label.Text(), "13:00") << "the next update is 60 s after the first";
    loop.AdvanceSeconds(1.05);
    EXPECT_EQ(label.Text(), "13:01");

    loop.SetTimeScale(0);  // the timers count game time
    wall->Advance(std::chrono::minutes(5));
    loop.AdvanceSeconds(120);
    EXPECT_EQ(label.Text(), "13:01");
}

TEST(CurrentTimeTest, AClockThatIsGoneStopsItsTimer) {
    ManualClock clock;
    FrameLoop loop{clock};
    WallClock::SetCurrent(std::make_shared<ManualWallClock>(*DateTime::FromCivil(2026, 12, 27, 23, 5), 0));
    {
        CurrentTime label("Clock");
        EXPECT_EQ(label.Text(), "23:05");
    }
    loop.AdvanceSeconds(130);  // nothing left to write into
}

}  // namespace
}  // namespace orvane
