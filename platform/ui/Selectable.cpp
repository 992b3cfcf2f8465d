/*
 * Answers whether the player can operate a widget, at two depths: IsInteractable looks at flags
 * alone, while CheckClick also asks what hides or covers it.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/UIStack.h"

namespace orvane {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAbove(*this); }

ClickRefusal Selectable::CheckClick() const {
    if (!interactable_) {
        // A hidden widget reads as hidden, whatever its flag says.
        return IsActiveInHierarchy() ? ClickRefusal::NotInteractable : ClickRefusal::Inactive;
    }
    // The nearest canvas that is on a stack decides; a nested canvas without one is passed over.
    for (const Widget* w = this; w; w = w->Parent()) {
        if (auto* canvas = dynamic_cast<const Canvas*>(w); canvas && canvas->Stack()) {
            return canvas->Stack()->CheckClick(*this);
        }
    }
    return UIStack::CheckOwnTree(*this);
}

std::string Selectable::InteractableSuffix() const { return IsInteractable() ? "" : " (not interactable)"; }

}  // namespace orvane
