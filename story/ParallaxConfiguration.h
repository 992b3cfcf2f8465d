#pragma once
// The backgrounds that drift with the gyroscope, from content/config/ParallaxConfiguration.json:
//   {"paralaxSettings": [{"NameObjectParalax": "MainBackground", "ShiftModofier": 0.5,
//                         "EditScale": true, "NewScale": [1.1, 1.1, 1]}, ...]}
// Empty by default.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/vn/Configuration.h"
#include "story/ParallaxSettings.h"

namespace orvane {

class ParallaxConfiguration final : public Configuration {
public:
    static constexpr const char* kName = "ParallaxConfiguration";

    std::vector<ParallaxSettings> paralaxSettings;
};

void from_json(const nlohmann::json& json, ParallaxConfiguration& configuration);

}  // namespace orvane
