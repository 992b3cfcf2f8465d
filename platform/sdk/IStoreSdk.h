#pragma once
// What the game asks of the in-app store: a catalogue, purchases by product id whose outcome
// reaches the registered listeners, and confirmation of granted orders. Callbacks arrive on the
// main thread.
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/IStoreListener.h"
#include "platform/sdk/StoreOrder.h"
#include "platform/sdk/StoreProduct.h"
#include "platform/tasks/Event.h"
#include "platform/tasks/Subscription.h"

namespace orvane {

class IStoreSdk {
public:
    virtual ~IStoreSdk() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // The catalogue is known once the store is initialized; before that it is empty.
    virtual const std::vector<StoreProduct>& Products() const = 0;
    virtual const StoreProduct* FindProduct(std::string_view productId) const = 0;

    // The listener stays registered while the subscription lives.
    [[nodiscard]] virtual Subscription RegisterListener(IStoreListener& listener) = 0;
    virtual void Buy(std::string_view productId) = 0;
    virtual void ConfirmPendingPurchase(const StoreOrder& order) = 0;

    Event<> OnInitialized;
    Event<const std::string&> OnInitializeFailed;  // reason
};

}  // namespace orvane
