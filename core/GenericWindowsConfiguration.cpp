/*
 * Reads the configuration from JSON in two nested steps, so that a key left out keeps the value
 * the object already has.
 */
#include "core/GenericWindowsConfiguration.h"

#include <nlohmann/json.hpp>

namespace orvane {

void from_json(const nlohmann::json& json, GenericWindowsConfiguration::LoaderConfiguration& loader) {
    loader.PathPrefix = json.value("PathPrefix", loader.PathPrefix);
}

void from_json(const nlohmann::json& json, GenericWindowsConfiguration& configuration) {
    if (auto found = json.find("Loader"); found != json.end()) found->get_to(configuration.Loader);
}

}  // namespace orvane
