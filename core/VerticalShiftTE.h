#pragma once
// Slides a scroll-snap panel's first child up or down: its anchored y becomes the curve's value.
// A panel without children is left alone.
#include "platform/ui/TransitionEffect.h"

namespace orvane {

class VerticalShiftTE final : public TransitionEffectOf<Widget> {
public:
    using TransitionEffectOf::TransitionEffectOf;

    void OnTransition(Widget& panel, float value) override;
};

}  // namespace orvane
