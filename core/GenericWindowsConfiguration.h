#pragma once
// Where the info windows' contents live, from content/config/GenericWindowsConfiguration.json.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/vn/Configuration.h"

namespace orvane {

class GenericWindowsConfiguration : public Configuration {
public:
    static constexpr const char* kName = "GenericWindowsConfiguration";
    static constexpr const char* DefaultPathPrefix = "GenericWindows";

    // The resource loader of the window contents: every asset lies under its path prefix.
    struct LoaderConfiguration {
        std::string PathPrefix = DefaultPathPrefix;
    };

    LoaderConfiguration Loader;
};

void from_json(const nlohmann::json& json, GenericWindowsConfiguration::LoaderConfiguration& loader);
void from_json(const nlohmann::json& json, GenericWindowsConfiguration& configuration);

}  // namespace orvane
