/*
 * Converts between calendar fields, Unix time and a tick count in UTC that is stored with an
 * offset in minutes. The offset never changes the stored moment; it is subtracted when local
 * fields come in and added again when they are read out. Shifting by kUnixEpochTicks leads to and
 * from the 1970 epoch that std::chrono uses for its calendar.
 */
#include "platform/engine/DateTime.h"

namespace orvane {

namespace {
using Days = std::chrono::days;
}  // namespace

DateTime DateTime::FromUtc(std::chrono::sys_time<TimeSpan> utc, int offsetMinutes) {
    return DateTime(utc.time_since_epoch().count() + kUnixEpochTicks, offsetMinutes);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, int offsetMinutes) {
    return DateTime(seconds * kTicksPerSecond + kUnixEpochTicks, offsetMinutes);
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                            int64_t subsecondTicks, int offsetMinutes) {
    using namespace std::chrono;
    // Checked before the casts to unsigned below, where a negative month or day would turn into a
    // large number.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // Refuses days their month doesn't have, such as 29 February 2023.
    if (!date.ok()) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (subsecondTicks < 0 || subsecondTicks >= kTicksPerSecond) return std::nullopt;
    const int64_t localTicks = sys_days(date).time_since_epoch().count() * kTicksPerDay + kUnixEpochTicks +
                               (hour * 3600 + minute * 60 + second) * kTicksPerSecond + subsecondTicks;
    // With an offset of 60, 00:30 local time becomes 23:30 UTC on the day before. The range check
    // therefore comes after this step: a valid local date near either end can fall outside it.
    const int64_t utcTicks = localTicks - offsetMinutes * kTicksPerMinute;
    if (utcTicks < 0 || utcTicks > kMaxTicks) return std::nullopt;
    return DateTime(utcTicks, offsetMinutes);
}

std::chrono::sys_time<TimeSpan> DateTime::Utc() const {
    return std::chrono::sys_time<TimeSpan>(TimeSpan(utcTicks_ - kUnixEpochTicks));
}

// Half a second before 1970 gives -1, and so does exactly one second before.
int64_t DateTime::UnixSeconds() const {
    const int64_t ticks = utcTicks_ - kUnixEpochTicks;
    // Rounds towards the past, so a moment before 1970 lands in the second it belongs to.
    return ticks >= 0 ? ticks / kTicksPerSecond : -((-ticks + kTicksPerSecond - 1) / kTicksPerSecond);
}

DateTime::Civil DateTime::Local() const {
    using namespace std::chrono;
    const TimeSpan local(utcTicks_ - kUnixEpochTicks + offsetMinutes_ * kTicksPerMinute);
    // floor rounds down for moments before 1970 too, so the time of day left over is never
    // negative.
    const auto day = floor<Days>(local);
    const year_month_day date(sys_days{day});
    const int64_t ofDay = (local - day).count();

    Civil civil;
    civil.year = static_cast<int>(date.year());
    civil.month = static_cast<int>(static_cast<unsigned>(date.month()));
    civil.day = static_cast<int>(static_cast<unsigned>(date.day()));
    civil.hour = static_cast<int>(ofDay / (3600 * kTicksPerSecond));
    // Whole minutes of the day, less the full hours: 13:45 is minute 825, and 825 % 60 is 45.
    civil.minute = static_cast<int>(ofDay / kTicksPerMinute % 60);
    civil.second = static_cast<int>(ofDay / kTicksPerSecond % 60);
    civil.subsecondTicks = ofDay % kTicksPerSecond;
    // Counts from Sunday as 0 to Saturday as 6.
    civil.dayOfWeek = static_cast<int>(weekday(sys_days{day}).c_encoding());
    const sys_days firstOfYear{date.year() / January / 1};
    // The added one makes 1 January day 1.
    civil.dayOfYear = static_cast<int>((sys_days{day} - firstOfYear).count()) + 1;
    return civil;
}

}  // namespace orvane
