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

// A button whose caption is its child label "Caption", the shape every dialog and menu uses.
Button& AddCaptionedButton(Widget& parent, const std::string& name, const std::string& caption);

}  // namespace orvane
