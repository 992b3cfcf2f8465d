/*
 * Fetches a web address and turns the `Date` header of the answer into a UTC moment. TryGetTime
 * sends the request and hands the header to ParseDateHeader, which splits off the zone, reads the
 * rest as GMT and then applies the offset that ParseOffset found.
 */
#include "core/WebHeaderTime.h"

#include <stdexcept>

#include "platform/engine/AsciiText.h"
#include "platform/engine/TimeFormat.h"
#include "platform/engine/WebRequest.h"

namespace orvane {

namespace {
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "+0300", "-05:00", "+03": minutes east of UTC; nothing for any other text.
std::optional<int> ParseOffset(std::string_view zone) {
    if (zone.size() < 3 || (zone[0] != '+' && zone[0] != '-')) return std::nullopt;
    const int sign = zone[0] == '-' ? -1 : 1;
    std::string digits;
    for (size_t i = 1; i < zone.size(); ++i) {
        // A colon is passed over only between hours and minutes, so "-05:00" leaves the digits
        // "0500".
        if (zone[i] == ':' && i == 3) continue;
        if (!IsDigit(zone[i])) return std::nullopt;
        digits += zone[i];
    }
    if (digits.size() != 2 && digits.size() != 4) return std::nullopt;
    // Only two or four digits get this far, so stoi cannot throw.
    const int hours = std::stoi(digits.substr(0, 2));
    const int minutes = digits.size() == 4 ? std::stoi(digits.substr(2, 2)) : 0;
    if (hours > 14 || minutes > 59) return std::nullopt;
    // "-05:00" gives -(5 * 60 + 0) = -300.
    return sign * (hours * 60 + minutes);
}
}  // namespace

std::optional<DateTime> WebHeaderTime::ParseDateHeader(std::string_view text) {
    text = Trim(text);
    const auto lastSpace = text.rfind(' ');
    if (lastSpace == std::string_view::npos) return std::nullopt;
    const std::string_view clock = text.substr(0, lastSpace);
    const std::string zone = ToLowerAscii(text.substr(lastSpace + 1));
    int offsetMinutes = 0;
    if (zone != "gmt" && zone != "utc" && zone != "ut" && zone != "z") {
        auto offset = ParseOffset(zone);
        if (!offset) return std::nullopt;
        offsetMinutes = *offset;
    }
    // The clock fields are read as if they were GMT, then moved by the header's own offset.
    auto asGmt = TimeFormat::ParseHttpDate(std::string(clock) + " GMT");
    if (!asGmt) return std::nullopt;
    // A zone east of UTC is ahead of it, so its offset is subtracted: 08:49:37 +0300 becomes
    // 05:49:37 UTC.
    return (*asGmt - std::chrono::minutes(offsetMinutes)).ToUtc();
}

Task<std::optional<DateTime>> WebHeaderTime::TryGetTime(CancellationToken) {
    WebResponse response = co_await WebRequest::GetAsync(address_, kTimeoutSeconds);
    if (!response.Succeeded()) {
        // The status stands in when the response carries no error text, so the exception's message
        // is not empty.
        throw std::runtime_error(response.error.empty() ? "status " + std::to_string(response.status) : response.error);
    }
    auto header = response.Header("date");
    if (!header) co_return std::nullopt;
    co_return ParseDateHeader(*header);
}

}  // namespace orvane
