#pragma once
// Sizes the orthographic camera from the screen's proportions every frame:
// (height / width)^2 + _additionalCount, in single precision.
#include "platform/engine/Component.h"

namespace orvane {

class ScaleWidthCamera final : public Component {
public:
    float _additionalCount = 4.5f;

    static float OrthographicSize(int width, int height, float additionalCount);

protected:
    void Update() override;
};

}  // namespace orvane
