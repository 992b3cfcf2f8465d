#include "platform/ui/Button.h"

#include "platform/ui/Label.h"

namespace orvane {

bool Button::Click() {
    if (!IsClickable()) return false;
    onClick_.Raise();  // nothing of this button is touched after the listeners ran
    return true;
}

std::string Button::DumpLine() const { return "button " + Name() + InteractableSuffix(); }

Button& AddCaptionedButton(Widget& parent, const std::string& name, const std::string& caption) {
    auto& button = parent.AddChild<Button>(name);
    button.AddChild<Label>("Caption", caption);
    return button;
}

}  // namespace orvane
