#pragma once
// The player's wallet: the stored amounts of both currencies. Plain arithmetic, no checks, no
// save and no event; the balance service does those.
#include <nlohmann/json_fwd.hpp>

#include "core/CurrencyType.h"

namespace orvane {

struct Balance {
    // -1 for a currency other than the two.
    int GetCurrency(CurrencyType type) const;
    // Other currencies are ignored. The sums stop at the limits of int instead of wrapping.
    void IncreaseCurrency(CurrencyType type, int amount);
    void ReduceCurrency(CurrencyType type, int amount);

    bool operator==(const Balance&) const = default;

    int TimeCurrency = 0;  // seconds
    int SoulCurrency = 0;
};

void to_json(nlohmann::json& json, const Balance& balance);
void from_json(const nlohmann::json& json, Balance& balance);

}  // namespace orvane
