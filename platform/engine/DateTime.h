#pragma once
// A moment in time and the clock offset it was read in. The instant is kept as 100-ns ticks of
// UTC since 0001-01-01T00:00:00, so a default DateTime is the zero date and ticks stored as
// decimal text read back exactly. Comparisons look at the instant only: 13:00+03:00 equals
// 10:00Z; use OffsetMinutes() to tell them apart.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>

namespace orvane {

// A span of time in 100-ns ticks; std::chrono durations convert into it.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // 9999-12-31T23:59:59.9999999.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // The fields of the clock time in the moment's own offset.
    struct Civil {
        int year = 1;
        int month = 1;   // 1..12
        int day = 1;     // 1..31
        int hour = 0;
        int minute = 0;
        int second = 0;
        int64_t subsecondTicks = 0;  // 0..9'999'999
        int dayOfWeek = 1;           // 0 = Sunday
        int dayOfYear = 1;           // 1..366
    };

    constexpr DateTime() = default;
    static constexpr DateTime FromUtcTicks(int64_t utcTicks, int offsetMinutes = 0) {
        return DateTime(utcTicks, offsetMinutes);
    }
    static DateTime FromUtc(std::chrono::sys_time<TimeSpan> utc, int offsetMinutes = 0);
    static DateTime FromUnixSeconds(int64_t seconds, int offsetMinutes = 0);
    // The clock time given in the offset; std::nullopt for a date or time that does not exist
    // or a moment outside years 1 to 9999.
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int64_t subsecondTicks = 0, int offsetMinutes = 0);

    constexpr int64_t UtcTicks() const { return utcTicks_; }
    constexpr int OffsetMinutes() const { return offsetMinutes_; }
    std::chrono::sys_time<TimeSpan> Utc() const;
    int64_t UnixSeconds() const;
    // The same instant seen from another offset.
    constexpr DateTime ToOffset(int offsetMinutes) const { return DateTime(utcTicks_, offsetMinutes); }
    constexpr DateTime ToUtc() const { return ToOffset(0); }
    Civil Local() const;

    constexpr DateTime operator+(TimeSpan span) const { return DateTime(utcTicks_ + span.count(), offsetMinutes_); }
    constexpr DateTime operator-(TimeSpan span) const { return DateTime(utcTicks_ - span.count(), offsetMinutes_); }
    constexpr TimeSpan operator-(const DateTime& other) const { return TimeSpan(utcTicks_ - other.utcTicks_); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    constexpr bool operator==(const DateTime& other) const { return utcTicks_ == other.utcTicks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return utcTicks_ <=> other.utcTicks_; }

private:
    constexpr DateTime(int64_t utcTicks, int offsetMinutes) : utcTicks_(utcTicks), offsetMinutes_(offsetMinutes) {}

    int64_t utcTicks_ = 0;
    int offsetMinutes_ = 0;
};

}  // namespace orvane
