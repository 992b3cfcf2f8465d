/*
 * Holds the one monetization event and raises it with its kind as the argument. Raised makes it on
 * first use; a static-state reset destroys it, so no reference to it may be kept across a reset.
 */
#include "monetization/MonetizationEvents.h"

#include <memory>

#include "platform/engine/StaticState.h"

namespace orvane {

namespace {

std::unique_ptr<Event<MonetizationEventEnum>>& Slot() {
    static std::unique_ptr<Event<MonetizationEventEnum>> raised;
    static const bool registered = StaticState::OnReset([] { raised.reset(); });
    (void)registered;
    return raised;
}

}  // namespace

void MonetizationEvents::HandleEvent(MonetizationEventEnum event) { Raised().Raise(event); }

Event<MonetizationEventEnum>& MonetizationEvents::Raised() {
    auto& raised = Slot();
    if (!raised) raised = std::make_unique<Event<MonetizationEventEnum>>();
    return *raised;
}

}  // namespace orvane
