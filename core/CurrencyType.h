#pragma once
// The two currencies of the game. Stored and authored as their number or their name.
#include <nlohmann/json_fwd.hpp>

namespace orvane {

enum class CurrencyType : int {
    TimeCurrency = 0,  // seconds of time
    SoulCurrency = 1,  // souls
};

// "TimeCurrency" and "SoulCurrency" are written by name; any other value by number.
void to_json(nlohmann::json& json, const CurrencyType& type);
// A number (any value, as the balance treats unknown ones) or one of the two names.
void from_json(const nlohmann::json& json, CurrencyType& type);

}  // namespace orvane
