/*
 * Checks how amounts of seconds and time spans are turned into clock text. Tables run each input
 * through the minutes and hours forms, and spans through the days form too. The largest unit of
 * the minutes form keeps growing, whereas the hours form drops whole days.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/CurrencyConversion.h"

namespace orvane::balancetest {

using namespace std::chrono_literals;

// 86400 + 3600 + 60 + 1 = 90061 seconds, the same amount as a row of the float table, so both
// overloads can be compared.
constexpr TimeSpan kDayHourMinuteSecond = std::chrono::days(1) + 1h + 1min + 1s;

TEST(CurrencyConversionTest, SecondsAsText) {
    struct Case {
        float seconds;
        const char* minutes;  // ConversionTime
        const char* hours;    // ConversionTimeHours
    };
    // The sign is written once, in front of parts taken from the magnitude: -61 gives -01:01.
    // Fractions are cut towards zero, so -0.5 shows no sign, and NaN and infinity read as zero.
    const std::vector<Case> cases = {
        {3725, "62:05", "01:02:05"},
        {59, "00:59", "00:00:59"},
        {0, "00:00", "00:00:00"},
        {90061, "1501:01", "01:01:01"},  // one day, one hour, one minute, one second: the day in the minutes
        {59.9f, "00:59", "00:00:59"},  // whole seconds only
        {360000, "6000:00", "04:00:00"},  // 100 hours: the minutes keep them, the hours form drops four days
        {86401, "1440:01", "00:00:01"},
        {-61, "-01:01", "-00:01:01"},
        {-90061, "-1501:01", "-01:01:01"},
        {-0.5f, "00:00", "00:00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00", "00:00:00"},
        {std::numeric_limits<float>::infinity(), "00:00", "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CurrencyConversion::ConversionTime(c.seconds), c.minutes);
        EXPECT_EQ(CurrencyConversion::ConversionTimeHours(c.seconds), c.hours);
    }
}

TEST(CurrencyConversionTest, SpansAsText) {
    struct Case {
        TimeSpan span;
        const char* minutes;
        const char* hours;
        const char* days;
    };
    // In the last row 10675199 days and 2:48 make 10675199 * 1440 + 168 = 15372286728 minutes,
    // more than a 32-bit int can hold.
    const std::vector<Case> cases = {
        {3725s, "62:05", "01:02:05", "00:01:02:05"},
        {kDayHourMinuteSecond, "1501:01", "01:01:01", "01:01:01:01"},
        {std::chrono::days(1) + 2h + 3min + 4s, "1563:04", "02:03:04", "01:02:03:04"},
        {std::chrono::days(123) + 1500ms, "177120:01", "00:00:01", "123:00:00:01"},
        {TimeSpan::min(), "-15372286728:05", "-02:48:05", "-10675199:02:48:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(CurrencyConversion::ConversionTime(c.span), c.minutes);
        EXPECT_EQ(CurrencyConversion::ConversionTimeHours(c.span), c.hours);
        EXPECT_EQ(CurrencyConversion::ConversionTimeDays(c.span), c.days);
    }
}

}  // namespace orvane::balancetest
