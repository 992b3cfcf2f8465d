/*
 * Reads the characters' default set names from JSON and finds one character's element by a linear
 * scan. An absent list or name map leaves the field as it was.
 */
#include "wardrobe/WardrobeConfiguration.h"

#include <nlohmann/json.hpp>

namespace orvane {

// The result points into the vector, so it is valid only until DefaultSetNames is changed.
const DefaultSetNamesElement* WardrobeConfiguration::FindDefaultSetNames(const std::string& character) const {
    for (auto& element : DefaultSetNames) {
        if (element.Character == character) return &element;
    }
    return nullptr;
}

void from_json(const nlohmann::json& json, DefaultSetNamesElement& element) {
    element.Character = json.value("Character", std::string());
    if (auto names = json.find("DefaultSetNames"); names != json.end()) names->get_to(element.DefaultSetNames);
}

void from_json(const nlohmann::json& json, WardrobeConfiguration& configuration) {
    if (auto elements = json.find("DefaultSetNames"); elements != json.end()) {
        configuration.DefaultSetNames = elements->get<std::vector<DefaultSetNamesElement>>();
    }
}

}  // namespace orvane
