#pragma once
// Keeps at most one of its toggles on. Without switch-off (the default) the one that is on stays
// on until another is turned on.
#include <vector>

#include "platform/ui/Widget.h"
#include "platform/ui/WidgetRef.h"

namespace orvane {

class Toggle;

class ToggleGroup : public Widget {
public:
    using Widget::Widget;

    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    // The toggles that joined and still exist, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOn() const;
    // The toggle that is on; null when none is.
    Toggle* ActiveToggle() const;

private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);

    bool allowSwitchOff_ = false;
    std::vector<WidgetRef<Toggle>> toggles_;
};

}  // namespace orvane
