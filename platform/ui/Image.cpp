/*
 * Constructs a picture and bounds its fill amount.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace orvane {

Image::Image(std::string name, std::string spritePath) : Widget(std::move(name)), spritePath_(std::move(spritePath)) {}

void Image::SetFillAmount(float amount) {
    // NaN would pass through std::clamp, so the earlier amount is kept.
    if (std::isnan(amount)) return;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace orvane
