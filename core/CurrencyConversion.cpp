/*
 * Turns durations into colon-separated text. Float seconds become ticks first, then every
 * formatter splits the span into a sign and whole parts and joins the ones it shows. Fractions of
 * a second are cut off, not rounded up.
 */
#include "core/CurrencyConversion.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/TimeFormat.h"

namespace orvane {

namespace {

struct Parts {
    bool negative = false;
    int64_t days = 0;
    int64_t hours = 0;  // 0 to 23
    int64_t minutes = 0;
    int64_t seconds = 0;
};

// Works on the magnitude and keeps the sign apart: -90061 seconds gives negative, 1 day, 1 hour, 1
// minute and 1 second.
Parts Split(TimeSpan time) {
    constexpr int64_t kTicksPerHour = 60 * DateTime::kTicksPerMinute;
    Parts parts;
    int64_t ticks = time.count();
    parts.negative = ticks < 0;
    // The most negative count has no positive twin; one tick less changes no whole second.
    if (ticks == std::numeric_limits<int64_t>::min()) ++ticks;
    if (ticks < 0) ticks = -ticks;
    parts.days = ticks / DateTime::kTicksPerDay;
    parts.hours = ticks % DateTime::kTicksPerDay / kTicksPerHour;
    parts.minutes = ticks % kTicksPerHour / DateTime::kTicksPerMinute;
    parts.seconds = ticks % DateTime::kTicksPerMinute / DateTime::kTicksPerSecond;
    // Half a second below zero thus reads "00:00" and not "-00:00".
    if (ticks < DateTime::kTicksPerSecond) parts.negative = false;  // nothing shown to be negative
    return parts;
}

// Seconds that are not a number count as none; amounts past what a span holds stop at its limit.
TimeSpan FromSeconds(float seconds) {
    // Infinity counts as zero too; only finite amounts stop at the limit.
    if (!std::isfinite(seconds)) return TimeSpan::zero();
    const double ticks = static_cast<double>(seconds) * DateTime::kTicksPerSecond;
    // Slightly under the int64_t maximum of about 9.22e18, so the casts and llround stay in range.
    constexpr double kLimit = 9.2e18;
    if (ticks >= kLimit) return TimeSpan(static_cast<int64_t>(kLimit));
    if (ticks <= -kLimit) return TimeSpan(-static_cast<int64_t>(kLimit));
    return TimeSpan(std::llround(ticks));
}

std::string Two(int64_t value) { return TimeFormat::FormatTwoDigits(value); }

std::string Sign(const Parts& parts) { return parts.negative ? "-" : ""; }

}  // namespace

std::string CurrencyConversion::ConversionTime(float seconds) { return ConversionTime(FromSeconds(seconds)); }

std::string CurrencyConversion::ConversionTime(TimeSpan time) {
    const Parts parts = Split(time);
    // Days and hours are folded into the minutes: 1 day, 1 hour and 1 minute make (1 * 24 + 1) *
    // 60 + 1 = 1501.
    return Sign(parts) + Two((parts.days * 24 + parts.hours) * 60 + parts.minutes) + ":" + Two(parts.seconds);
}

std::string CurrencyConversion::ConversionTimeHours(float seconds) {
    return ConversionTimeHours(FromSeconds(seconds));
}

std::string CurrencyConversion::ConversionTimeHours(TimeSpan time) {
    const Parts parts = Split(time);
    // Whole days are not shown: 25 hours read "01:00:00".
    return Sign(parts) + Two(parts.hours) + ":" + Two(parts.minutes) + ":" + Two(parts.seconds);
}

std::string CurrencyConversion::ConversionTimeDays(TimeSpan time) {
    const Parts parts = Split(time);
    return Sign(parts) + Two(parts.days) + ":" + Two(parts.hours) + ":" + Two(parts.minutes) + ":" + Two(parts.seconds);
}

}  // namespace orvane
