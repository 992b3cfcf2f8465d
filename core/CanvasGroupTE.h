#pragma once
// Fades a scroll-snap panel's canvas group by the curve's value, and keeps the buttons of every
// panel that is not fully shown switched off, so only the centred panel can be tapped.
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TransitionEffect.h"

namespace orvane {

class CanvasGroupTE final : public TransitionEffectOf<CanvasGroup> {
public:
    using TransitionEffectOf::TransitionEffectOf;

    // Buttons change only when the panel crosses full visibility: off as it leaves alpha 1, on as
    // it reaches it. Interaction and raycasts are on only at 1.
    void OnTransition(CanvasGroup& group, float value) override;
};

}  // namespace orvane
