#pragma once
// The sets a character wears by default, by set type short name ("NKClothSet" -> "NKCloth_Casual").
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace orvane {

class DefaultSetNames {
public:
    DefaultSetNames() = default;
    explicit DefaultSetNames(std::map<std::string, std::string> defaultNames) : defaultNames_(std::move(defaultNames)) {}

    std::optional<std::string> TryGetValue(const std::string& typeName) const;

private:
    // Content: a JSON object of type name -> set name.
    friend void from_json(const nlohmann::json& json, DefaultSetNames& names);

    std::map<std::string, std::string> defaultNames_;
};

}  // namespace orvane
