#pragma once
// Drifts a background's scene object with the phone's turning, every frame while enabled: it
// moves by the gyroscope's rotation rate (rounded to a tenth, so a phone lying still does not
// drift) times the shift factor, takes the configured scale, and is clamped to as far as the
// picture overhangs the screen. Nothing happens while the background has no picture.
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "story/ParallaxSettings.h"

namespace orvane {

class BackgroundManager;
class CameraManager;
class IGyroscope;

class ParallaxGyroscope final : public Component {
public:
    void SetParallaxSettings(ParallaxSettings parallaxSettings) { parallaxSettings_ = std::move(parallaxSettings); }
    const ParallaxSettings& Settings() const { return parallaxSettings_; }

    // A rate rounded to one decimal place, ties to even.
    static float RoundToTenth(float value);
    // How far the object may sit from the centre: x from the picture's texels and the camera's
    // pixels at the scale `scaleY`, y from the scale alone; never below 0.
    static Vector2 Bounds(int textureWidth, int textureHeight, int pixelWidth, int pixelHeight, float scaleY);
    // One frame's step from `position`: the move for the rotation rate in the object's own axes
    // (turned by `rotationDegrees`), then the clamp to the bounds; z stays.
    static Vector3 Step(Vector3 position, float rotationDegrees, float rateX, float rateY, float shift, float deltaTime,
                        Vector2 bounds);

protected:
    void Start() override;
    void Update() override;

private:
    IGyroscope* gyro_ = nullptr;
    BackgroundManager* backgrounds_ = nullptr;
    CameraManager* camera_ = nullptr;
    ParallaxSettings parallaxSettings_;
};

}  // namespace orvane
