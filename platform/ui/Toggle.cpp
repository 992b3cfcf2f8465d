/*
 * Switches one toggle and keeps its group in step: a toggle that comes on through SetIsOn, or
 * joins while on, turns the others off with ForceOff.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace orvane {

Toggle::Toggle(std::string name, bool isOn) : Selectable(std::move(name)), isOn_(isOn) {}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    if (!on && group && !group->AllowSwitchOff()) return;  // the one on stays on; another must take over
    // Set before the others go off, so their handlers already see this toggle on.
    isOn_ = on;
    if (on && group) {
        // Toggles() builds a new list, so a handler that joins or leaves the group does not
        // disturb the loop.
        for (Toggle* other : group->Toggles()) {
            if (other != this) other->ForceOff();
        }
    }
    onValueChanged_.Raise(on);
}

void Toggle::ForceOff() {
    if (!isOn_) return;
    isOn_ = false;
    onValueChanged_.Raise(false);
}

bool Toggle::Click() {
    if (!IsClickable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == group_.Get()) return;
    // Leaves the old group first, so the toggle is never listed in two.
    if (auto* old = group_.Get()) old->Leave(*this);
    group_ = group;
    if (!group) return;
    group->Join(*this);
    if (isOn_) {
        for (Toggle* other : group->Toggles()) {
            if (other != this) other->ForceOff();
        }
    }
}

std::string Toggle::DumpLine() const {
    return "toggle " + Name() + (isOn_ ? " on" : " off") + InteractableSuffix();
}

}  // namespace orvane
