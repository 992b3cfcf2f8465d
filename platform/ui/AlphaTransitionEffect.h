#pragma once
// Fades a canvas-group panel by the curve's value; only the alpha changes.
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TransitionEffect.h"

namespace orvane {

class AlphaTransitionEffect final : public TransitionEffectOf<CanvasGroup> {
public:
    using TransitionEffectOf::TransitionEffectOf;

protected:
    void OnTransition(CanvasGroup& panel, float value) override { panel.SetAlpha(value); }
};

}  // namespace orvane
