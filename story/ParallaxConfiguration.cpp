/*
 * Reads the parallax entries from JSON, giving a missing field its default, while a present field
 * of the wrong type makes nlohmann's value() throw.
 */
#include "story/ParallaxConfiguration.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace orvane {

void from_json(const nlohmann::json& json, ParallaxSettings& settings) {
    settings.NameObjectParalax = json.value("NameObjectParalax", std::string());
    settings.ShiftModofier = json.value("ShiftModofier", 1.0f);
    settings.EditScale = json.value("EditScale", false);
    auto scale = json.value("NewScale", std::vector<float>{1, 1, 1});
    if (scale.size() == 3) {
        settings.NewScale = {scale[0], scale[1], scale[2]};
    } else {
        // Two values such as [1.1, 1.1] end here, and the scale already in the struct stays, which
        // is 1 on each axis in a new one.
        Log::Warning("[Parallax] NewScale of '" + settings.NameObjectParalax + "' needs three values; using 1");
    }
}

void from_json(const nlohmann::json& json, ParallaxConfiguration& configuration) {
    configuration.paralaxSettings = json.value("paralaxSettings", std::vector<ParallaxSettings>{});
}

}  // namespace orvane
