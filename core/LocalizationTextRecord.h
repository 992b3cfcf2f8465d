#pragma once
// Names one text record of the script engine, with the text to show when the record has none.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace orvane {

class TextManager;

struct LocalizationTextRecord {
    std::string Category;
    std::string Key;
    std::string DefaultValue;

    // The record's text in the current locale; DefaultValue when it is missing or empty.
    std::string Resolve(const TextManager& text) const;

    bool operator==(const LocalizationTextRecord&) const = default;
};

void to_json(nlohmann::json& json, const LocalizationTextRecord& record);
// Fields left out keep their defaults.
void from_json(const nlohmann::json& json, LocalizationTextRecord& record);

}  // namespace orvane
