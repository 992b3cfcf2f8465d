#pragma once
// The date, time-span and number texts the game writes and reads. Every form is culture-free.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/DateTime.h"

namespace orvane {

class TimeFormat {
public:
    // HTTP date, always in GMT: "Sun, 06 Nov 1994 08:49:37 GMT". Parsing wants exactly that form
    // (surrounding blanks allowed, names in any case); a weekday that does not match the date is
    // rejected. The result has offset 0.
    static std::string FormatHttpDate(const DateTime& moment);
    static std::optional<DateTime> ParseHttpDate(std::string_view text);

    // ISO 8601 in the moment's own offset: "2026-12-27T13:00:00+03:00", with ".fffffff" only when
    // the seconds have a fraction (trailing zeros dropped); offset 0 prints "+00:00".
    // Parsing takes "T" or a blank between date and time, an optional fraction of any length
    // (ticks past the seventh digit are dropped), and "Z", "+hh:mm", "+hhmm" or "+hh" (at most
    // 14 hours). A text without an offset is rejected: the moment it means would be a guess.
    static std::string FormatIso8601(const DateTime& moment);
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    // The invariant constant form "[-][d.]hh:mm:ss[.fffffff]": "01:00:00", "1.00:00:00",
    // "-00:00:01.5000000". Parsing also takes "d" (whole days), "hh:mm", and one to seven digits
    // of fraction; hours above 23, minutes or seconds above 59, or an overflow give std::nullopt.
    static std::string FormatTimeSpan(TimeSpan span);
    static std::optional<TimeSpan> ParseTimeSpan(std::string_view text);

    // "{0:00}": at least two digits, the sign before them ("05", "123", "-05").
    static std::string FormatTwoDigits(long long value);
};

}  // namespace orvane
