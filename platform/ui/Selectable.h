#pragma once
// What the player can operate: buttons, toggles, sliders, drop-downs and input fields. Each has
// its own interactable flag; whether a click gets through is decided by its canvas's UIStack.
#include "platform/ui/ClickRefusal.h"
#include "platform/ui/Widget.h"

namespace orvane {

class Selectable : public Widget {
public:
    using Widget::Widget;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;

    // Why a click would not reach it now (None when it would): its own flag first, then the
    // UIStack of its canvas, or, for a tree on no stack, the tree itself.
    ClickRefusal CheckClick() const;
    bool IsClickable() const { return CheckClick() == ClickRefusal::None; }

protected:
    // " (not interactable)" when IsInteractable() is false, for dump lines.
    std::string InteractableSuffix() const;

private:
    bool interactable_ = true;
};

}  // namespace orvane
