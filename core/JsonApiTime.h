#pragma once
// Network time from a public JSON time service: GET <host>/api/ip, whose reply's `utc_datetime`
// is the time. Kept as a second source; the clock does not use it.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/ITimeGet.h"

namespace orvane {

class JsonApiTime final : public ITimeGet {
public:
    static constexpr double kTimeoutSeconds = 3.0;
    static constexpr const char* kPath = "/api/ip";

    // The reply's fields; only utc_datetime is used.
    struct TimeInfo {
        std::string abbreviation, client_ip, datetime;
        int day_of_week = 0, day_of_year = 0;
        bool dst = false;
        std::string dst_from;
        int dst_offset = 0;
        std::string dst_until;
        int raw_offset = 0;
        std::string timezone;
        int64_t unixtime = 0;
        std::string utc_datetime, utc_offset;
        int week_number = 0;
    };

    // `host` as "https://time.example"; the path is added.
    explicit JsonApiTime(std::string host) : host_(std::move(host)) {}

    // Fails when the request fails; nothing when the reply is no TimeInfo or its utc_datetime
    // does not read.
    Task<std::optional<DateTime>> TryGetTime(CancellationToken token) override;

private:
    std::string host_;
};

void from_json(const nlohmann::json& json, JsonApiTime::TimeInfo& info);

}  // namespace orvane
