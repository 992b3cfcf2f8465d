#pragma once
#include <string>

#include "platform/tasks/Event.h"
#include "platform/tasks/Subscription.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

namespace orvane {

// The card of a place without a slot: tapping it buys a new slot for the price it shows.
// Widgets: button "_saveButton", label "_priceText".
class EmptyGameSlotView final : public Widget {
public:
    explicit EmptyGameSlotView(std::string name);

    Event<EmptyGameSlotView&>& SaveButtonClickedEvent() { return saveClicked_; }
    void SetPrice(int price);
    Label& PriceText() const { return *priceText_; }

private:
    Event<EmptyGameSlotView&> saveClicked_;
    Label* priceText_;
    SubscriptionBag clicks_;
};

}  // namespace orvane
