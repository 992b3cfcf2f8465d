#pragma once
// Scales a panel evenly by the curve's value.
#include "platform/ui/TransitionEffect.h"

namespace orvane {

class ScaleTransitionEffect final : public TransitionEffectOf<Widget> {
public:
    using TransitionEffectOf::TransitionEffectOf;

protected:
    void OnTransition(Widget& panel, float value) override { panel.Rect().scale = {value, value}; }
};

}  // namespace orvane
