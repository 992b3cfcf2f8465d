#pragma once
// How a scroll-snap list dresses its panels by where they are. For each panel the list passes the
// panel's distance from the centre, in panels (0 centred, 1 one panel after, -1 one before); the
// effect's curve turns it into a value for the panel.
#include <memory>

#include "platform/ui/AnimationCurve.h"
#include "platform/ui/Widget.h"

namespace orvane {

class TransitionEffect {
public:
    explicit TransitionEffect(AnimationCurve curve) : curve_(std::move(curve)) {}
    virtual ~TransitionEffect() = default;

    const AnimationCurve& Curve() const { return curve_; }
    void SetCurve(AnimationCurve curve) { curve_ = std::move(curve); }

    void Apply(Widget& panel, float distance) { OnPanel(panel, curve_.Evaluate(distance)); }

protected:
    virtual void OnPanel(Widget& panel, float value) = 0;

private:
    AnimationCurve curve_;
};

// An effect on panels of one kind (a canvas group, or any widget for its rect); panels of another
// kind are left alone.
template <class T>
class TransitionEffectOf : public TransitionEffect {
public:
    using TransitionEffect::TransitionEffect;

protected:
    virtual void OnTransition(T& panel, float value) = 0;

private:
    void OnPanel(Widget& panel, float value) final {
        if (auto* target = dynamic_cast<T*>(&panel)) OnTransition(*target, value);
    }
};

}  // namespace orvane
