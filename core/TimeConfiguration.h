#pragma once
// The network clock's settings (content/config/TimeConfiguration.json): the largest accepted age
// of the last server reading, in 100-ns ticks, and the address whose `Date` header is read.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/vn/Configuration.h"

namespace orvane {

class TimeConfiguration final : public Configuration {
public:
    static constexpr const char* kName = "TimeConfiguration";
    // One polling cycle: a 3 s request and a 5 s wait. A shorter window fails between readings.
    static constexpr int64_t kMinTicksDelta = 8 * 10'000'000LL;
    static constexpr int32_t kDefaultTicksDelta = 60 * 10'000'000;

    int32_t _maxTicksDelta = kDefaultTicksDelta;
    std::string Address = "https://www.example.com/";

    int32_t MaxTicksDelta() const { return _maxTicksDelta; }

    // A window under one cycle or outside 32 bits is refused with an error line; 60 s apply.
    friend void from_json(const nlohmann::json& json, TimeConfiguration& configuration);
};

}  // namespace orvane
