#pragma once
// Shows or hides a canvas group as one switch: alpha, clicks and raycast blocking always change
// together, so a hidden panel never catches a tap meant for what lies below it.
#include "platform/ui/CanvasGroup.h"

namespace orvane {

class CanvasGroupExtension {
public:
    // Alpha 1, interactable, blocks raycasts.
    static void Show(CanvasGroup& group);
    // Alpha 0, not interactable, lets raycasts through.
    static void Hide(CanvasGroup& group);
};

}  // namespace orvane
