#pragma once
// The starting wallet of a new installation and the prices several screens share, from
// content/config/BalanceConfiguration.json. A field missing from the file keeps the default below.
#include <nlohmann/json_fwd.hpp>

#include "core/Price.h"
#include "platform/vn/Configuration.h"

namespace orvane {

class BalanceConfiguration : public Configuration {
public:
    static constexpr const char* kName = "BalanceConfiguration";

    int TimeCurrencyDefault = 600;
    int SoulCurrencyDefault = 30;
    Price PriceChoice{CurrencyType::SoulCurrency, 10};
    Price BasePriceSlot{CurrencyType::SoulCurrency, 10};
    Price RestartMinigamePrice{CurrencyType::SoulCurrency, 5};
    // The currency exchange takes Currency1 and gives Currency2.
    Price Currency1{CurrencyType::SoulCurrency, 10};
    Price Currency2{CurrencyType::TimeCurrency, 600};
};

void from_json(const nlohmann::json& json, BalanceConfiguration& configuration);

}  // namespace orvane
