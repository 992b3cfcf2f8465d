/*
 * Holds the wallet's arithmetic and its conversion to and from JSON. Both changing methods add in
 * 64 bits and store a result kept within int. Reading a saved wallet is stricter, since it also
 * raises negative amounts to 0. Funds are not tested here, so a deduction may leave an amount
 * below zero; it is written out as it stands and becomes 0 when read back.
 */
#include "core/Balance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace orvane {

namespace {

// Two ints, one possibly negated, always sum exactly in 64 bits, so the clamp sees the true total:
// 2147483647 + 1 is 2147483648 and comes back as 2147483647.
int SaturatingAdd(int current, int64_t amount) {
    const int64_t sum = static_cast<int64_t>(current) + amount;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A stored amount within 0..INT_MAX. Anything else (a damaged or edited file; a wallet that a
// deduction without a check took below zero) is clamped with a log line instead of wrapping.
int StoredAmount(const nlohmann::json& stored, const char* currency) {
    constexpr int kMax = std::numeric_limits<int>::max();
    auto clamped = [&](int value, bool negative) {
        const std::string line = std::string("The stored ") + currency + " balance " + stored.dump() + " is " +
                                 (negative ? "negative" : "out of range") + "; using " + std::to_string(value);
        if (negative) {
            Log::Warning(line);
        } else {
            Log::Error(line);
        }
        return value;
    };
    // Unsigned must be tested first: is_number_integer is true for unsigned values too, and
    // reading one above the int64_t maximum as signed would not keep its value.
    if (stored.is_number_unsigned()) {
        const auto value = stored.get<uint64_t>();
        return value > static_cast<uint64_t>(kMax) ? clamped(kMax, false) : static_cast<int>(value);
    }
    if (stored.is_number_integer()) {
        const auto value = stored.get<int64_t>();
        if (value < 0) return clamped(0, true);
        return value > kMax ? clamped(kMax, false) : static_cast<int>(value);
    }
    if (stored.is_number_float()) {
        const double value = stored.get<double>();
        // NaN fails every comparison below and would reach the cast to int, which is undefined for
        // it.
        if (std::isnan(value)) return clamped(0, false);
        if (value < 0) return clamped(0, true);
        // Comparing with kMax + 1 lets a fraction truncate quietly: 2147483647.5 becomes
        // 2147483647 without a log line.
        return value >= static_cast<double>(kMax) + 1 ? clamped(kMax, false) : static_cast<int>(value);
    }
    throw std::invalid_argument(std::string("the ") + currency + " balance is not a number");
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
        // Widened before negating, because the lowest int has no positive twin in 32 bits.
        case CurrencyType::TimeCurrency: TimeCurrency = SaturatingAdd(TimeCurrency, -static_cast<int64_t>(amount)); break;
        case CurrencyType::SoulCurrency: SoulCurrency = SaturatingAdd(SoulCurrency, -static_cast<int64_t>(amount)); break;
    }
}

void to_json(nlohmann::json& json, const Balance& balance) {
    json = {{"TimeCurrency", balance.TimeCurrency}, {"SoulCurrency", balance.SoulCurrency}};
}

// Reads into a local first, so a missing key or a non-numeric amount throws and leaves the
// caller's wallet unchanged.
void from_json(const nlohmann::json& json, Balance& balance) {
    Balance read;
    read.TimeCurrency = StoredAmount(json.at("TimeCurrency"), "time");
    read.SoulCurrency = StoredAmount(json.at("SoulCurrency"), "soul");
    balance = read;
}

}  // namespace orvane
