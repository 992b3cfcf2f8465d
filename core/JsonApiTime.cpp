/*
 * Requests a JSON time reply and turns its UTC text into a DateTime. TryGetTime sends the request,
 * from_json fills a TimeInfo, and ParseIso8601 reads the one field needed. A caller must expect
 * both an exception and an empty result.
 */
#include "core/JsonApiTime.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/TimeFormat.h"
#include "platform/engine/WebRequest.h"

namespace orvane {

// An absent key gives the default, but a present key of the wrong type makes value() throw, which
// TryGetTime turns into an empty result.
void from_json(const nlohmann::json& json, JsonApiTime::TimeInfo& info) {
    info.abbreviation = json.value("abbreviation", std::string());
    info.client_ip = json.value("client_ip", std::string());
    info.datetime = json.value("datetime", std::string());
    info.day_of_week = json.value("day_of_week", 0);
    info.day_of_year = json.value("day_of_year", 0);
    info.dst = json.value("dst", false);
    // A null or a number here becomes "" instead of failing the whole reply. The string test also
    // proves that the key exists, which operator[] on a const object requires.
    info.dst_from = json.value("dst_from", nlohmann::json()).is_string() ? json["dst_from"].get<std::string>() : "";
    info.dst_offset = json.value("dst_offset", 0);
    info.dst_until = json.value("dst_until", nlohmann::json()).is_string() ? json["dst_until"].get<std::string>() : "";
    info.raw_offset = json.value("raw_offset", 0);
    info.timezone = json.value("timezone", std::string());
    info.unixtime = json.value("unixtime", int64_t{0});
    info.utc_datetime = json.value("utc_datetime", std::string());
    info.utc_offset = json.value("utc_offset", std::string());
    info.week_number = json.value("week_number", 0);
}

Task<std::optional<DateTime>> JsonApiTime::TryGetTime(CancellationToken) {
    WebResponse response = co_await WebRequest::GetAsync(host_ + kPath, kTimeoutSeconds);
    if (!response.Succeeded()) {
        throw std::runtime_error(response.error.empty() ? "status " + std::to_string(response.status) : response.error);
    }
    // With the last argument false, bad JSON gives a discarded value instead of an exception;
    // is_object() rejects that as well as arrays and plain values.
    auto json = nlohmann::json::parse(response.body, nullptr, false);
    if (!json.is_object()) co_return std::nullopt;
    TimeInfo info;
    try {
        json.get_to(info);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
    auto time = TimeFormat::ParseIso8601(info.utc_datetime);
    if (!time) co_return std::nullopt;
    co_return time->ToUtc();
}

}  // namespace orvane
