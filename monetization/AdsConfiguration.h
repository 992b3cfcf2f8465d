#pragma once
// Ad settings from content/config/AdsConfiguration.json. A field missing from the file keeps the
// default below.
#include <nlohmann/json_fwd.hpp>

#include "platform/vn/Configuration.h"

namespace orvane {

class AdsConfiguration : public Configuration {
public:
    static constexpr const char* kName = "AdsConfiguration";

    // How long a show call waits for an ad to become ready, in seconds of scaled game time.
    float WaitAdTime = 5.0f;
};

void from_json(const nlohmann::json& json, AdsConfiguration& configuration);

}  // namespace orvane
