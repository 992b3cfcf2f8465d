#pragma once
// A value between a minimum and a maximum. The value is kept inside the range (whichever of the
// two bounds is smaller counts as the low end) and, with whole numbers on, rounded. OnValueChanged
// is raised only when the stored value really changes, also when a new range or rounding moves it.
#include "platform/tasks/Event.h"
#include "platform/ui/Selectable.h"

namespace orvane {

class Slider : public Selectable {
public:
    explicit Slider(std::string name, float minValue = 0, float maxValue = 1, float value = 0);

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float minValue, float maxValue);
    void SetMinValue(float minValue) { SetRange(minValue, max_); }
    void SetMaxValue(float maxValue) { SetRange(min_, maxValue); }
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float Value() const { return value_; }
    // NaN is ignored.
    void SetValue(float value);
    Event<float>& OnValueChanged() { return onValueChanged_; }

    // "slider Name 0.5", with " (not interactable)" when it is not.
    std::string DumpLine() const override;

private:
    float Constrain(float value) const;

    float min_;
    float max_;
    bool wholeNumbers_ = false;
    float value_;
    Event<float> onValueChanged_;
};

}  // namespace orvane
