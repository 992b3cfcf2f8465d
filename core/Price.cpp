/*
 * Converts a price to and from its JSON object.
 */
#include "core/Price.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace orvane {

void to_json(nlohmann::json& json, const Price& price) { json = {{"type", price.type}, {"value", price.value}}; }

void from_json(const nlohmann::json& json, Price& price) {
    if (!json.is_object()) throw std::invalid_argument("A price is an object with a type and a value");
    // Reading into a fresh value leaves the target unchanged if a field throws, and gives missing
    // fields the defaults.
    Price read;
    if (json.contains("type")) json.at("type").get_to(read.type);
    if (json.contains("value")) json.at("value").get_to(read.value);
    price = read;
}

}  // namespace orvane
