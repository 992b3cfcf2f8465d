#pragma once
// A picture: a sprite by content path, tinted, optionally filled part way (progress rings, bars).
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Widget.h"

namespace orvane {

class Image : public Widget {
public:
    explicit Image(std::string name, std::string spritePath = {});

    const std::string& SpritePath() const { return spritePath_; }
    void SetSpritePath(std::string path) { spritePath_ = std::move(path); }
    const Color& GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN is ignored.
    void SetFillAmount(float amount);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    std::string spritePath_;
    Color color_ = Color::White();
    float fillAmount_ = 1;
    bool enabled_ = true;
};

}  // namespace orvane
