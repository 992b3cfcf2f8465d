#pragma once
// An amount of one currency: what something costs or what it grants. Valid amounts are 0 or
// more; the balance service refuses the others.
#include <nlohmann/json_fwd.hpp>

#include "core/CurrencyType.h"

namespace orvane {

class Price {
public:
    Price() = default;
    Price(CurrencyType type, int value) : type(type), value(value) {}

    Price Clone() const { return Price(type, value); }

    bool operator==(const Price&) const = default;

    CurrencyType type = CurrencyType::TimeCurrency;
    int value = 0;
};

// {"type": "SoulCurrency", "value": 10}; a missing field keeps its default.
void to_json(nlohmann::json& json, const Price& price);
void from_json(const nlohmann::json& json, Price& price);

}  // namespace orvane
