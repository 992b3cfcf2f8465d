/*
 * Funnels changes of value, range and rounding through SetValue, which constrains the number and
 * raises the event only on a difference. The constructor stores its value directly, so it raises
 * nothing.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace orvane {

Slider::Slider(std::string name, float minValue, float maxValue, float value)
    : Selectable(std::move(name)), min_(minValue), max_(maxValue), value_(0) {
    value_ = Constrain(std::isnan(value) ? 0 : value);
}

float Slider::Constrain(float value) const {
    float low = std::min(min_, max_);
    float high = std::max(min_, max_);
    value = std::clamp(value, low, high);
    if (wholeNumbers_) {
        float whole = std::round(value);
        // Rounding can leave the range: from 0.4 to 3, a value of 0.4 rounds to 0 and is lifted to
        // 1.
        if (whole < low) whole = std::ceil(low);
        if (whole > high) whole = std::floor(high);
        // A range without a whole number in it keeps the plain value.
        if (whole >= low && whole <= high) value = whole;
    }
    return value;
}

void Slider::SetRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) return;
    min_ = minValue;
    max_ = maxValue;
    // Narrowing 0 to 1 down to 0 to 0.5 moves a stored 0.8 to 0.5.
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    // Turning rounding off keeps the rounded value; the earlier fraction is not stored.
    SetValue(value_);
}

void Slider::SetValue(float value) {
    if (std::isnan(value)) return;
    float constrained = Constrain(value);
    if (constrained == value_) return;
    value_ = constrained;
    onValueChanged_.Raise(value_);
}

std::string Slider::DumpLine() const { return fmt::format("slider {} {}{}", Name(), value_, InteractableSuffix()); }

}  // namespace orvane
