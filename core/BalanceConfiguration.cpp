/*
 * Overlays the fields found in a JSON object on the values the configuration already holds.
 */
#include "core/BalanceConfiguration.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace orvane {

namespace {

template <class T>
void ReadIfPresent(const nlohmann::json& json, const char* key, T& field) {
    // Only an absent key is skipped; a present one of the wrong type makes get_to throw, with the
    // earlier fields already replaced.
    if (json.contains(key)) json.at(key).get_to(field);
}

}  // namespace

void from_json(const nlohmann::json& json, BalanceConfiguration& configuration) {
    // Without this test an array or string would pass as a file with every field missing, since
    // contains is false for them.
    if (!json.is_object()) throw std::invalid_argument("The balance configuration is an object");
    ReadIfPresent(json, "TimeCurrencyDefault", configuration.TimeCurrencyDefault);
    ReadIfPresent(json, "SoulCurrencyDefault", configuration.SoulCurrencyDefault);
    ReadIfPresent(json, "PriceChoice", configuration.PriceChoice);
    ReadIfPresent(json, "BasePriceSlot", configuration.BasePriceSlot);
    ReadIfPresent(json, "RestartMinigamePrice", configuration.RestartMinigamePrice);
    ReadIfPresent(json, "Currency1", configuration.Currency1);
    ReadIfPresent(json, "Currency2", configuration.Currency2);
}

}  // namespace orvane
