/*
 * Reads the system clock in UTC and derives local time by adding the zone offset that holds at
 * that moment.
 */
#include "platform/engine/SystemWallClock.h"

#include <ctime>

namespace orvane {

namespace {

int LocalOffsetMinutes(const DateTime& utc) {
    const std::time_t seconds = static_cast<std::time_t>(utc.UnixSeconds());
    std::tm local{};
    // If the conversion fails, local time falls back to UTC.
    if (!localtime_r(&seconds, &local)) return 0;
    // tm_gmtoff counts seconds east of UTC: 10800 becomes 180 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

DateTime SystemWallClock::UtcNow() const {
    const auto now = std::chrono::time_point_cast<TimeSpan>(std::chrono::system_clock::now());
    return DateTime::FromUtc(now);
}

DateTime SystemWallClock::LocalNow() const {
    // One reading serves as both moment and offset source, so a daylight-saving change cannot fall
    // between them.
    const DateTime now = UtcNow();
    return now.ToOffset(LocalOffsetMinutes(now));
}

}  // namespace orvane
