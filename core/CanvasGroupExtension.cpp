/*
 * Sets a canvas group's alpha, interactability and raycast blocking together, leaving the active
 * state of its widgets alone.
 */
#include "core/CanvasGroupExtension.h"

namespace orvane {

void CanvasGroupExtension::Show(CanvasGroup& group) {
    group.SetAlpha(1);
    group.SetInteractable(true);
    group.SetBlocksRaycasts(true);
}

void CanvasGroupExtension::Hide(CanvasGroup& group) {
    group.SetAlpha(0);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
}

}  // namespace orvane
