/*
 * Converts the currency enum to and from JSON, as a name where one exists. A value without a name
 * survives the round trip: 7 is written as 7 and read back as 7.
 */
#include "core/CurrencyType.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace orvane {

void to_json(nlohmann::json& json, const CurrencyType& type) {
    switch (type) {
        case CurrencyType::TimeCurrency: json = "TimeCurrency"; return;
        case CurrencyType::SoulCurrency: json = "SoulCurrency"; return;
    }
    json = static_cast<int>(type);
}

void from_json(const nlohmann::json& json, CurrencyType& type) {
    if (json.is_number_integer()) {
        type = static_cast<CurrencyType>(json.get<int>());
        return;
    }
    // Throws for anything but a string, so null or 1.0 is rejected.
    const std::string name = json.get<std::string>();
    if (name == "TimeCurrency") {
        type = CurrencyType::TimeCurrency;
    } else if (name == "SoulCurrency") {
        type = CurrencyType::SoulCurrency;
    } else {
        throw std::invalid_argument("Unknown currency type " + name);
    }
}

}  // namespace orvane
