#include "platform/ui/Button.h"

namespace orvane {

bool Button::Click() {
    if (!IsClickable()) return false;
    onClick_.Raise();  // nothing of this button is touched after the listeners ran
    return true;
}

std::string Button::DumpLine() const { return "button " + Name() + InteractableSuffix(); }

}  // namespace orvane
