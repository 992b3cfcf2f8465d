/*
 * Checks DateTime, which holds an instant as ticks since the start of year one together with an
 * offset in minutes, and the WallClock types that supply it. Equality and differences go by the
 * instant, while the civil fields from Local follow the offset. The clock tests cover a manual
 * clock that moves on request and the replaceable process-wide current clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/SystemWallClock.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

// Dereferences the result unchecked, so it may only be given dates that exist.
DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *DateTime::FromCivil(year, month, day, hour, minute, second);
}

TEST(DateTimeTest, TicksCountFromYearOneAndTheDefaultIsTheZeroDate) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0).UtcTicks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(Utc(1970, 1, 1).UnixSeconds(), 0);
    EXPECT_EQ(Utc(2001, 9, 9, 1, 46, 40).UnixSeconds(), 1'000'000'000);
    // One tick before the epoch gives -1 and not 0: seconds round down, not toward zero.
    EXPECT_EQ(DateTime::FromUtcTicks(DateTime::kUnixEpochTicks - 1).UnixSeconds(), -1);
    // The last argument counts ticks within the second. With 10,000,000 to a second, 9,999,999 is
    // the last one, so the maximum is the final tick of year 9999.
    EXPECT_EQ(DateTime::FromCivil(9999, 12, 31, 23, 59, 59, 9'999'999)->UtcTicks(), DateTime::kMaxTicks);

    const auto zero = DateTime().Local();
    EXPECT_EQ(zero.year, 1);
    EXPECT_EQ(zero.month, 1);
    EXPECT_EQ(zero.day, 1);
    EXPECT_EQ(zero.dayOfWeek, 1);  // a Monday
}

TEST(DateTimeTest, CivilFieldsAreThoseOfTheOwnOffset) {
    // 2026-12-27T13:00:00+03:00, 10:00 in UTC.
    const auto moment = DateTime::FromCivil(2026, 12, 27, 13, 0, 0, 0, 180);
    ASSERT_TRUE(moment);
    EXPECT_EQ(*moment, Utc(2026, 12, 27, 10));  // the instant decides equality
    EXPECT_EQ(moment->OffsetMinutes(), 180);
    const auto local = moment->Local();
    EXPECT_EQ(local.hour, 13);
    EXPECT_EQ(local.dayOfWeek, 0);  // a Sunday
    // Days of the year count from 1: 31 December is 365 in 2026, and four days earlier is 361.
    EXPECT_EQ(local.dayOfYear, 361);
    EXPECT_EQ(moment->ToUtc().Local().hour, 10);

    // Crossing midnight and the year backwards.
    const auto early = DateTime::FromCivil(2026, 1, 1, 1, 30, 0, 0, 180)->ToUtc().Local();
    // 01:30 at three hours ahead of UTC is 22:30 UTC on the day before, which changes the day, the
    // month and the year.
    EXPECT_EQ(early.year, 2025);
    EXPECT_EQ(early.month, 12);
    EXPECT_EQ(early.day, 31);
    EXPECT_EQ(early.hour, 22);
    EXPECT_EQ(early.minute, 30);
    EXPECT_EQ(Utc(2024, 12, 31).Local().dayOfYear, 366);
}

TEST(DateTimeTest, FromCivilRejectsTimesThatDoNotExist) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // Each row breaks one limit. 2026 is no leap year, hour 24 is not taken as the next midnight,
    // and second 60 is refused, so leap seconds cannot be expressed.
    const std::vector<Case> bad = {
        {2026, 2, 29, 0, 0, 0}, {2026, 13, 1, 0, 0, 0}, {2026, 0, 1, 0, 0, 0}, {2026, 4, 31, 0, 0, 0},
        {2026, 1, 0, 0, 0, 0},  {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60},
        {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2026, 1, 1, -1, 0, 0},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second), std::nullopt)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
    }
    EXPECT_TRUE(DateTime::FromCivil(2024, 2, 29));
    // Year one at a positive offset would start before the zero date.
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1, 0, 0, 0, 0, 60), std::nullopt);
}

TEST(DateTimeTest, ArithmeticWithSpans) {
    auto moment = Utc(2026, 3, 1, 12);
    // Noon on 1 March plus 36 hours is midnight at the start of 3 March.
    EXPECT_EQ(moment + 36h, Utc(2026, 3, 3, 0));
    // February 2026 ends on the 28th, so the two noons are a single day apart.
    EXPECT_EQ(moment - Utc(2026, 2, 28, 12), TimeSpan(24h));
    moment -= 1s;
    EXPECT_EQ(moment.Local().second, 59);
    EXPECT_LT(Utc(2026, 1, 1), Utc(2026, 1, 2));
    EXPECT_EQ(DateTime::FromUtc(moment.Utc()), moment);
}

TEST(WallClockTest, ManualClockMovesOnlyWhenTold) {
    // The second argument is the local offset in minutes: 08:00 UTC reads as 10:00 locally.
    ManualWallClock clock(Utc(2026, 5, 1, 8), 120);
    EXPECT_EQ(clock.UtcNow(), Utc(2026, 5, 1, 8));
    EXPECT_EQ(clock.UtcNow().OffsetMinutes(), 0);
    EXPECT_EQ(clock.LocalNow().OffsetMinutes(), 120);
    EXPECT_EQ(clock.LocalNow().Local().hour, 10);
    clock.Advance(90min);
    EXPECT_EQ(clock.UtcNow(), Utc(2026, 5, 1, 9, 30));
    clock.SetLocalOffsetMinutes(-300);
    // 09:30 UTC less five hours is 04:30.
    EXPECT_EQ(clock.LocalNow().Local().hour, 4);
    // 03:00 at an offset of 180 minutes is midnight UTC. The clock keeps the instant and drops the
    // offset it was given.
    clock.SetUtcNow(*DateTime::FromCivil(2030, 1, 1, 3, 0, 0, 0, 180));
    EXPECT_EQ(clock.UtcNow(), Utc(2030, 1, 1));
    EXPECT_EQ(clock.UtcNow().OffsetMinutes(), 0);
}

TEST(WallClockTest, CurrentIsReplaceableAndResetsToTheSystemClock) {
    // The test keeps its own pointer, so it can still move the clock after installing it, and
    // Current sees the change.
    auto manual = std::make_shared<ManualWallClock>(Utc(2026, 1, 1));
    WallClock::SetCurrent(manual);
    manual->Advance(1h);
    EXPECT_EQ(WallClock::Current().UtcNow(), Utc(2026, 1, 1, 1));
    StaticState::ResetAll();
    // The system time cannot be predicted, so the type of the clock is checked instead of its
    // value.
    EXPECT_NE(dynamic_cast<const SystemWallClock*>(&WallClock::Current()), nullptr);
}

}  // namespace
}  // namespace orvane
