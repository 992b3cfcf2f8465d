/*
 * Answers click and transparency questions for a widget by walking up its parents and testing each
 * canvas group on the way.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {
// The walk includes the widget itself and stops at the first match.
template <class Test>
bool AnyGroupAbove(const Widget& widget, Test&& test) {
    for (const Widget* w = &widget; w; w = w->Parent()) {
        if (auto* group = dynamic_cast<const CanvasGroup*>(w); group && test(*group)) return true;
    }
    return false;
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    if (std::isnan(alpha)) return;
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

bool CanvasGroup::InteractableAbove(const Widget& widget) {
    // Looks for one group that refuses and negates the answer, so a widget under no group counts
    // as interactable.
    return !AnyGroupAbove(widget, [](const CanvasGroup& g) { return !g.interactable_; });
}

bool CanvasGroup::RaycastsReach(const Widget& widget) {
    return !AnyGroupAbove(widget, [](const CanvasGroup& g) { return !g.blocksRaycasts_; });
}

bool CanvasGroup::TransparentAbove(const Widget& widget) {
    return AnyGroupAbove(widget, [](const CanvasGroup& g) { return g.alpha_ <= 0; });
}

}  // namespace orvane
