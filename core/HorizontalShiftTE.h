#pragma once
// Slides a scroll-snap panel's first child sideways: its anchored x becomes the curve's value.
// A panel without children is left alone.
#include "platform/ui/TransitionEffect.h"

namespace orvane {

class HorizontalShiftTE final : public TransitionEffectOf<Widget> {
public:
    using TransitionEffectOf::TransitionEffectOf;

    void OnTransition(Widget& panel, float value) override;
};

}  // namespace orvane
