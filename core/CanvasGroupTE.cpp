/*
 * Applies a transition value to a canvas group and toggles its buttons at the edge of full
 * visibility.
 */
#include "core/CanvasGroupTE.h"

#include "platform/ui/Button.h"

namespace orvane {

namespace {
void SetButtonsActive(CanvasGroup& group, bool active) {
    for (Button* button : group.FindAll<Button>()) button->SetActive(active);
}
}  // namespace

void CanvasGroupTE::OnTransition(CanvasGroup& group, float value) {
    const bool shown = value >= 1;
    // Alpha still holds the previous value, so this must precede SetAlpha: 1 to 0.8 switches
    // buttons off, 0.8 to 0.5 touches none.
    if (!shown && group.Alpha() == 1) {
        SetButtonsActive(group, false);
    } else if (shown && group.Alpha() < 1) {
        SetButtonsActive(group, true);
    }
    group.SetAlpha(value);
    group.SetInteractable(shown);
    group.SetBlocksRaycasts(shown);
}

}  // namespace orvane
