#pragma once
// Receives the outcome of purchases. A paid order first arrives as pending; once the game has
// granted its goods it confirms the order with the store, which then reports it confirmed.
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/StoreOrder.h"

namespace orvane {

enum class PurchaseFailureReason {
    PurchasingUnavailable,  // the store is not initialized
    ProductUnavailable,     // no such product in the catalogue
    UserCancelled,
    PaymentDeclined,
    Unknown,
};

std::string_view ToString(PurchaseFailureReason reason);
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view text);

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    // Paid and waiting for the game's confirmation; delivered again after a restart until confirmed.
    virtual void OnPurchasePending(const StoreOrder& order) = 0;
    virtual void OnPurchaseConfirmed(const StoreOrder& order) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

}  // namespace orvane
