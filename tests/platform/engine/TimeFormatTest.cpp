/*
 * Checks printing and strict parsing of HTTP dates, ISO 8601 times and time spans, plus zero
 * padding of numbers. Accepted inputs sit in tables beside their expected values, and most are
 * also run in the opposite direction to prove the round trip. Rejected inputs must give nullopt.
 * Fractions are counted in ticks of 100 nanoseconds, ten million to the second.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/engine/TimeFormat.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

// The offset is in minutes. The arguments must name a real moment, because the result is
// dereferenced without a check.
DateTime At(int year, int month, int day, int hour, int minute, int second, int64_t ticks = 0, int offset = 0) {
    return *DateTime::FromCivil(year, month, day, hour, minute, second, ticks, offset);
}

TEST(TimeFormatTest, HttpDatesPrintInGmtAndReadBack) {
    const auto moment = At(1994, 11, 6, 8, 49, 37);
    EXPECT_EQ(TimeFormat::FormatHttpDate(moment), "Sun, 06 Nov 1994 08:49:37 GMT");
    // Another offset prints the same instant in GMT.
    EXPECT_EQ(TimeFormat::FormatHttpDate(moment.ToOffset(180)), "Sun, 06 Nov 1994 08:49:37 GMT");
    // The day and the time parts are padded to two digits.
    EXPECT_EQ(TimeFormat::FormatHttpDate(At(2026, 1, 2, 0, 0, 5)), "Fri, 02 Jan 2026 00:00:05 GMT");

    // Surrounding whitespace is ignored, and the day, month and zone names match in any letter
    // case.
    const std::vector<std::pair<std::string, DateTime>> cases = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", moment},
        {"  Sun, 06 Nov 1994 08:49:37 GMT\r\n", moment},
        {"sun, 06 nov 1994 08:49:37 gmt", moment},
        {"Thu, 31 Dec 2026 23:59:59 GMT", At(2026, 12, 31, 23, 59, 59)},
    };
    for (const auto& [text, expected] : cases) {
        const auto parsed = TimeFormat::ParseHttpDate(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, expected) << text;
        EXPECT_EQ(parsed->OffsetMinutes(), 0);
    }
}

TEST(TimeFormatTest, HttpDateRejectsOtherForms) {
    // The form is fixed: a weekday that fits the date, a two-digit day and the literal zone GMT.
    // An equivalent zone such as UTC or +0000 is refused too.
    for (const char* text : {
             "",
             "Mon, 06 Nov 1994 08:49:37 GMT",   // wrong weekday
             "06 Nov 1994 08:49:37 GMT",        // no weekday
             "Sunday, 06-Nov-94 08:49:37 GMT",  // the obsolete form
             "Sun Nov  6 08:49:37 1994",        // the C library's form
             "Sun, 06 Nov 1994 08:49:37 UTC",
             "Sun, 06 Nov 1994 08:49:37 +0000",
             "Sun, 6 Nov 1994 08:49:37 GMT",
             "Sun, 06 Foo 1994 08:49:37 GMT",
             "Tue, 29 Feb 2026 08:49:37 GMT",   // no such day
             "Sun, 06 Nov 1994 24:00:00 GMT",
             "Sun, 06 Nov 1994 08:49:37 GMT x",
         }) {
        EXPECT_EQ(TimeFormat::ParseHttpDate(text), std::nullopt) << text;
    }
}

struct IsoCase {
    std::string text;
    // Given in UTC, while offset below holds the minutes that the text itself carried.
    DateTime expected;
    int offset;
    std::string printed;  // what FormatIso8601 gives back
};

TEST(TimeFormatTest, Iso8601ReadsOffsetsAndFractions) {
    // 13:00 at +03:00 is 10:00 UTC with an offset of 180, and 10:00:00.5 at -05:30 is 15:30 UTC
    // plus 5,000,000 ticks. Nine fraction digits are cut to seven, not rounded: .123456789 becomes
    // .1234567. Printing normalizes the variants, so Z comes back as +00:00.
    const std::vector<IsoCase> cases = {
        {"2026-12-27T13:00:00+03:00", At(2026, 12, 27, 10, 0, 0), 180, "2026-12-27T13:00:00+03:00"},
        {"2026-12-27T10:00:00Z", At(2026, 12, 27, 10, 0, 0), 0, "2026-12-27T10:00:00+00:00"},
        {"2026-12-27T10:00:00.5-05:30", At(2026, 12, 27, 15, 30, 0, 5'000'000), -330,
         "2026-12-27T10:00:00.5-05:30"},
        {"2026-12-27T10:00:00.123456789+00:00", At(2026, 12, 27, 10, 0, 0, 1'234'567), 0,
         "2026-12-27T10:00:00.1234567+00:00"},
        {"2026-12-27 13:00:00+0300", At(2026, 12, 27, 10, 0, 0), 180, "2026-12-27T13:00:00+03:00"},
        {"2026-12-27t13:00:00+03", At(2026, 12, 27, 10, 0, 0), 180, "2026-12-27T13:00:00+03:00"},
        {"2026-01-01T01:00:00+03:00", At(2025, 12, 31, 22, 0, 0), 180, "2026-01-01T01:00:00+03:00"},
        {"2026-06-01T00:00:00.0000001z", At(2026, 6, 1, 0, 0, 0, 1), 0, "2026-06-01T00:00:00.0000001+00:00"},
        {" 2024-02-29T12:00:00+14:00 ", At(2024, 2, 28, 22, 0, 0), 840, "2024-02-29T12:00:00+14:00"},
    };
    for (const auto& c : cases) {
        const auto parsed = TimeFormat::ParseIso8601(c.text);
        ASSERT_TRUE(parsed) << c.text;
        // Equality compares the instant and ignores the offset: the expected value has offset 0
        // even where the parsed one has 180. That is why the offset is checked separately.
        EXPECT_EQ(*parsed, c.expected) << c.text;
        EXPECT_EQ(parsed->OffsetMinutes(), c.offset) << c.text;
        EXPECT_EQ(TimeFormat::FormatIso8601(*parsed), c.printed) << c.text;
        EXPECT_EQ(TimeFormat::ParseIso8601(c.printed)->UtcTicks(), parsed->UtcTicks()) << c.printed;
    }
}

TEST(TimeFormatTest, Iso8601RejectsIncompleteOrImpossibleTimes) {
    // +15:00 is refused although +14:00 is accepted above. The last case is a valid local time
    // whose UTC instant would fall an hour before the earliest date.
    for (const char* text : {
             "",
             "garbage",
             "2026-12-27T10:00:00",        // no offset
             "2026-12-27",                 // no time
             "2026-12-27T10:00Z",          // no seconds
             "2026-13-01T00:00:00Z",
             "2026-02-29T00:00:00Z",
             "2026-12-27T24:00:00Z",
             "2026-12-27T10:60:00Z",
             "2026-12-27T10:00:60Z",
             "2026-12-27T10:00:00+15:00",
             "2026-12-27T10:00:00+03:60",
             "2026-12-27T10:00:00.Z",
             "2026-12-27T10:00:00+3:00",
             "2026-12-27T10:00:00Z trailing",
             "26-12-27T10:00:00Z",
             "0001-01-01T00:00:00+01:00",  // before the zero date
         }) {
        EXPECT_EQ(TimeFormat::ParseIso8601(text), std::nullopt) << text;
    }
}

TEST(TimeFormatTest, TimeSpansUseTheConstantForm) {
    const TimeSpan max(INT64_MAX);
    // The minimum is one tick further from zero than the maximum, so its magnitude does not fit
    // int64_t and it cannot simply be negated for printing.
    const TimeSpan min(INT64_MIN);
    // Days appear only when they are not zero. A fraction is printed with all seven digits, so
    // -1500ms ends in .5000000, unlike the ISO form, which drops trailing zeros.
    const std::vector<std::pair<TimeSpan, std::string>> cases = {
        {0s, "00:00:00"},
        {1h, "01:00:00"},
        {2h, "02:00:00"},
        {24h, "1.00:00:00"},
        {24h * 12 + 3h + 4min + 5s, "12.03:04:05"},
        {-1500ms, "-00:00:01.5000000"},
        {TimeSpan(1), "00:00:00.0000001"},
        {-(24h + 1s), "-1.00:00:01"},
        {max, "10675199.02:48:05.4775807"},
        {min, "-10675199.02:48:05.4775808"},
    };
    for (const auto& [span, text] : cases) {
        EXPECT_EQ(TimeFormat::FormatTimeSpan(span), text);
        EXPECT_EQ(TimeFormat::ParseTimeSpan(text), span) << text;
    }
}

TEST(TimeFormatTest, TimeSpanParseTakesShortFormsAndRejectsOutOfRangeParts) {
    // A lone number means days and two parts mean hours and minutes, so "5" is five days and "1:2"
    // is 62 minutes. Fraction digits count from the left: .5 is 500 ms.
    const std::vector<std::pair<std::string, TimeSpan>> good = {
        {"5", 24h * 5},
        {"-2", -48h},
        {"1:2", 1h + 2min},
        {"  01:00:00 ", 1h},
        {"00:00:00.5", 500ms},
        {"0:0:1.25", 1250ms},
        {"3.4:05:06", 24h * 3 + 4h + 5min + 6s},
        {"-00:00:00", 0s},
    };
    for (const auto& [text, span] : good) EXPECT_EQ(TimeFormat::ParseTimeSpan(text), span) << text;

    // Each part must stay in its range, so 24 hours has to be written as one day.
    // 10675199.02:48:05.4775808 is one tick above the maximum, although the same digits with a
    // minus sign are the valid minimum.
    for (const char* text : {
             "", "-", "abc", "24:00:00", "00:60:00", "00:00:60", "1.24:00:00", "1.", "1.00", "00:00:00.",
             "00:00:00.12345678", "10675200.00:00:00", "10675199.02:48:05.4775808", "01:00:00 x", "+01:00:00",
             "01::00", "1.2.03:00:00",
         }) {
        EXPECT_EQ(TimeFormat::ParseTimeSpan(text), std::nullopt) << text;
    }
}

TEST(TimeFormatTest, TwoDigitNumbers) {
    // The sign does not count towards the two digits, so -5 becomes -05, and longer numbers are
    // not cut. LLONG_MIN is included because it has no positive counterpart in long long.
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "00"}, {5, "05"}, {10, "10"}, {59, "59"}, {123, "123"},
        {-5, "-05"}, {-123, "-123"}, {INT_MIN, "-2147483648"}, {LLONG_MIN, "-9223372036854775808"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(TimeFormat::FormatTwoDigits(value), text);
}

}  // namespace
}  // namespace orvane
