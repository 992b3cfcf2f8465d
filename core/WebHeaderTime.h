#pragma once
// Network time from the `Date` header of a web site's answer to a plain GET.
#include <optional>
#include <string>
#include <string_view>

#include "core/ITimeGet.h"

namespace orvane {

class WebHeaderTime final : public ITimeGet {
public:
    static constexpr double kTimeoutSeconds = 3.0;

    explicit WebHeaderTime(std::string address) : address_(std::move(address)) {}

    // Fails when the request fails (no connection, time-out, an error status); nothing when the
    // answer has no `Date` header that parses.
    Task<std::optional<DateTime>> TryGetTime(CancellationToken token) override;

    // An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT"), also with the zone written "UTC", "UT",
    // "Z" or as an offset ("+0300", "-05:00"), as the moment in UTC (offset 0). Anything else is
    // no time at all.
    static std::optional<DateTime> ParseDateHeader(std::string_view text);

    const std::string& Address() const { return address_; }

private:
    std::string address_;
};

}  // namespace orvane
