#pragma once
// An on/off switch. OnValueChanged is raised only when the value really changes. In a group at
// most one toggle is on; turning one on turns the others off first (their events come first).
#include "platform/tasks/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetRef.h"

namespace orvane {

class ToggleGroup;

class Toggle : public Selectable {
public:
    explicit Toggle(std::string name, bool isOn = false);

    bool IsOn() const { return isOn_; }
    // Turning off the only toggle that is on in a group that does not allow switching off is refused.
    void SetIsOn(bool on);
    Event<bool>& OnValueChanged() { return onValueChanged_; }

    // The player's tap: flips the value when the click gets through. True when it got through,
    // even if the group kept the value.
    bool Click();

    ToggleGroup* Group() const { return group_.Get(); }
    // Joining a group while on turns the group's other toggles off. Null leaves the group.
    void SetGroup(ToggleGroup* group);

    // "toggle Name on" / "toggle Name off", with " (not interactable)" when it is not.
    std::string DumpLine() const override;

private:
    // Off because another toggle of the group came on; switch-off rules do not apply.
    void ForceOff();

    bool isOn_;
    WidgetRef<ToggleGroup> group_;
    Event<bool> onValueChanged_;
};

}  // namespace orvane
