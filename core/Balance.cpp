#include "core/Balance.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace orvane {

namespace {

int SaturatingAdd(int current, int64_t amount) {
    const int64_t sum = static_cast<int64_t>(current) + amount;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int Balance::GetCurrency(CurrencyType type) const {
    switch (type) {
        case CurrencyType::TimeCurrency: return TimeCurrency;
        case CurrencyType::SoulCurrency: return SoulCurrency;
    }
    return -1;
}

void Balance::IncreaseCurrency(CurrencyType type, int amount) {
    switch (type) {
        case CurrencyType::TimeCurrency: TimeCurrency = SaturatingAdd(TimeCurrency, amount); break;
        case CurrencyType::SoulCurrency: SoulCurrency = SaturatingAdd(SoulCurrency, amount); break;
    }
}

void Balance::ReduceCurrency(CurrencyType type, int amount) {
    switch (type) {
        case CurrencyType::TimeCurrency: TimeCurrency = SaturatingAdd(TimeCurrency, -static_cast<int64_t>(amount)); break;
        case CurrencyType::SoulCurrency: SoulCurrency = SaturatingAdd(SoulCurrency, -static_cast<int64_t>(amount)); break;
    }
}

void to_json(nlohmann::json& json, const Balance& balance) {
    json = {{"TimeCurrency", balance.TimeCurrency}, {"SoulCurrency", balance.SoulCurrency}};
}

void from_json(const nlohmann::json& json, Balance& balance) {
    Balance read;
    json.at("TimeCurrency").get_to(read.TimeCurrency);
    json.at("SoulCurrency").get_to(read.SoulCurrency);
    balance = read;
}

}  // namespace orvane
