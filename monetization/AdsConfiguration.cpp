/*
 * Reads the ad wait time from JSON; a value that is not a number throws.
 */
#include "monetization/AdsConfiguration.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace orvane {

void from_json(const nlohmann::json& json, AdsConfiguration& configuration) {
    // Without this test an array would pass silently, as contains is false for it.
    if (!json.is_object()) throw std::invalid_argument("The ads configuration is an object");
    if (json.contains("WaitAdTime")) json.at("WaitAdTime").get_to(configuration.WaitAdTime);
}

}  // namespace orvane
