#pragma once
// A paid order: its id, the ordered cart (the first item names the product) and the receipt.
#include <string>
#include <vector>

namespace orvane {

struct StoreCartItem {
    std::string productId;
    int quantity = 1;
    bool operator==(const StoreCartItem&) const = default;
};

struct StoreOrder {
    std::string id;
    std::vector<StoreCartItem> cart;
    std::string receipt;

    // The product of the first cart item; empty for an empty cart.
    const std::string& ProductId() const {
        static const std::string none;
        return cart.empty() ? none : cart.front().productId;
    }
    bool operator==(const StoreOrder&) const = default;
};

}  // namespace orvane
