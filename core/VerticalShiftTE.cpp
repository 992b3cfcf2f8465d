/*
 * Sets only the y of child 0; its x stays.
 */
#include "core/VerticalShiftTE.h"

namespace orvane {

void VerticalShiftTE::OnTransition(Widget& panel, float value) {
    if (panel.ChildCount() == 0) return;
    panel.ChildAt(0).Rect().anchoredPosition.y = value;
}

}  // namespace orvane
