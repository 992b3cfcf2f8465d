/*
 * Looks up a set name in a map filled from JSON; parsing replaces the whole map, and a type
 * without an entry gives nullopt.
 */
#include "wardrobe/DefaultSetNames.h"

#include <nlohmann/json.hpp>

namespace orvane {

std::optional<std::string> DefaultSetNames::TryGetValue(const std::string& typeName) const {
    auto found = defaultNames_.find(typeName);
    if (found == defaultNames_.end()) return std::nullopt;
    return found->second;
}

void from_json(const nlohmann::json& json, DefaultSetNames& names) {
    names.defaultNames_ = json.get<std::map<std::string, std::string>>();
}

}  // namespace orvane
