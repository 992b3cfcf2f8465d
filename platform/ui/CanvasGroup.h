#pragma once
// Fades a subtree and switches its clicks off in one place. A widget under a non-interactable
// group cannot be clicked; under a group that does not block raycasts, clicks pass through it
// and its blocking panels. Alpha is only looks: a transparent group still takes clicks.
#include "platform/ui/Widget.h"

namespace orvane {

class CanvasGroup : public Widget {
public:
    using Widget::Widget;

    float Alpha() const { return alpha_; }
    // Clamped to [0, 1]; NaN is ignored.
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    // Every group at or above `widget` is interactable / blocks raycasts.
    static bool InteractableAbove(const Widget& widget);
    static bool RaycastsReach(const Widget& widget);
    // Some group at or above `widget` has alpha 0.
    static bool TransparentAbove(const Widget& widget);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace orvane
