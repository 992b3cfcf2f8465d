/*
 * Writes the value as an absolute x, so repeated calls do not add up.
 */
#include "core/HorizontalShiftTE.h"

namespace orvane {

void HorizontalShiftTE::OnTransition(Widget& panel, float value) {
    if (panel.ChildCount() == 0) return;
    panel.ChildAt(0).Rect().anchoredPosition.x = value;
}

}  // namespace orvane
