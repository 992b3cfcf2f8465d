/*
 * Looks keys up in the ordered map and converts it to and from a JSON object of two lists, where
 * the same position in both lists makes one entry.
 */
#include "storygraph/SerializableStringDictionary.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace orvane {

const std::string& SerializableStringDictionary::operator[](std::string_view key) const {
    auto found = map_.find(key);
    if (found == map_.end()) throw std::out_of_range("The key '" + std::string(key) + "' is not in the dictionary");
    return found->second;
}

std::optional<std::string> SerializableStringDictionary::TryGetValue(std::string_view key) const {
    auto found = map_.find(key);
    if (found == map_.end()) return std::nullopt;
    return found->second;
}

void from_json(const nlohmann::json& json, SerializableStringDictionary& dictionary) {
    // Emptying first means that input of the wrong shape leaves an empty dictionary, not the
    // earlier entries.
    dictionary.Clear();
    if (!json.is_object()) return;
    auto keys = json.value("keys", nlohmann::json::array());
    auto values = json.value("values", nlohmann::json::array());
    if (!keys.is_array() || !values.is_array()) return;
    const size_t count = std::min(keys.size(), values.size());
    for (size_t i = 0; i < count; ++i) {
        // Skipping by index keeps the later pairs aligned: keys ["a", 3, "b"] with values ["x",
        // "y", "z"] give a=x and b=z.
        if (!keys[i].is_string() || !values[i].is_string()) continue;
        dictionary.Set(keys[i].get<std::string>(), values[i].get<std::string>());
    }
}

void to_json(nlohmann::json& json, const SerializableStringDictionary& dictionary) {
    // Both lists are set up here so that an empty map still writes them.
    json = {{"keys", nlohmann::json::array()}, {"values", nlohmann::json::array()}};
    for (const auto& [key, value] : dictionary) {
        json["keys"].push_back(key);
        json["values"].push_back(value);
    }
}

}  // namespace orvane
