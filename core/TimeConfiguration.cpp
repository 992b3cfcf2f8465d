/*
 * Fills the clock's settings from JSON and replaces a window outside the accepted range. A missing
 * `_maxTicksDelta` reads as 0, which is under the minimum, so it too logs the error and gets 60 s.
 */
#include "core/TimeConfiguration.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace orvane {

void from_json(const nlohmann::json& json, TimeConfiguration& configuration) {
    configuration.Address = json.value("Address", configuration.Address);
    // Read in 64 bits so that a value such as 3,000,000,000 reaches the range test whole instead
    // of being narrowed first.
    const int64_t ticks = json.value("_maxTicksDelta", int64_t{0});
    if (ticks < TimeConfiguration::kMinTicksDelta || ticks > std::numeric_limits<int32_t>::max()) {
        Log::Error("TimeConfiguration: _maxTicksDelta " + std::to_string(ticks) + " is outside " +
                   std::to_string(TimeConfiguration::kMinTicksDelta) + ".." +
                   std::to_string(std::numeric_limits<int32_t>::max()) + " ticks; using 60 s");
        configuration._maxTicksDelta = TimeConfiguration::kDefaultTicksDelta;
    } else {
        configuration._maxTicksDelta = static_cast<int32_t>(ticks);
    }
}

}  // namespace orvane
