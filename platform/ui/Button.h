#pragma once
// A button: Click() is the player's tap. It fires OnClick only when the click gets through.
#include "platform/tasks/Event.h"
#include "platform/ui/Selectable.h"

namespace orvane {

class Button : public Selectable {
public:
    using Selectable::Selectable;

    Event<>& OnClick() { return onClick_; }
    // True when the click got through and OnClick was raised. A listener may destroy the button.
    bool Click();

    // "button Name", with " (not interactable)" when it is not.
    std::string DumpLine() const override;

private:
    Event<> onClick_;
};

}  // namespace orvane
