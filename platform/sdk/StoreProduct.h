#pragma once
// One product of the store's catalogue, as the store reports it for the player's region.
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

enum class StoreProductType { Consumable, NonConsumable, Subscription };

std::string_view ToString(StoreProductType type);
std::optional<StoreProductType> ParseStoreProductType(std::string_view text);

struct StoreProduct {
    std::string id;
    std::string localizedPriceText;  // "$4.99", as shown to the player
    double localizedPrice = 0;       // 4.99
    std::string isoCurrencyCode;     // "USD"
    StoreProductType type = StoreProductType::Consumable;
    bool operator==(const StoreProduct&) const = default;
};

}  // namespace orvane
