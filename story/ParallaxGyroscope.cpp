/*
 * Moves a background's object each frame by the gyroscope's rate and holds it within the picture's
 * overhang. Start fetches the gyroscope and the services once; Update finds the actor by the
 * object's name and passes plain numbers to the stateless Bounds and Step. The position is kept in
 * the transform, so each step continues from the last.
 */
#include "story/ParallaxGyroscope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/SdkHost.h"
#include "platform/vn/Engine.h"
#include "platform/vn/actors/BackgroundManager.h"
#include "platform/vn/actors/CameraManager.h"

namespace orvane {

// A rate of 0.04 becomes 0, and 0.25, exactly 2.5 tenths, becomes 0.2.
float ParallaxGyroscope::RoundToTenth(float value) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

Vector2 ParallaxGyroscope::Bounds(int textureWidth, int textureHeight, int pixelWidth, int pixelHeight, float scaleY) {
    float maxX = 0;
    if (textureWidth > 0 && textureHeight > 0 && pixelWidth > 0) {
        // The picture's width in pixels once its height fills the scaled screen height. A
        // 2000×1000 picture on a 1600×1000 screen at scale 1.1 is 2200 wide, so maxX is 4 × 600 /
        // 1600 = 1.5 and maxY is about 1.
        const float shown = static_cast<float>(pixelHeight) * scaleY * static_cast<float>(textureWidth) /
                            static_cast<float>(textureHeight);
        maxX = 4 * (shown - static_cast<float>(pixelWidth)) / static_cast<float>(pixelWidth);
    }
    const float maxY = 10 * (scaleY - 1);
    // Beyond stopping a picture narrower than the screen from moving sideways, the floor keeps the
    // lower limit in Step's std::clamp from exceeding the upper, which would be undefined
    // behaviour.
    return {std::max(maxX, 0.0f), std::max(maxY, 0.0f)};
}

Vector3 ParallaxGyroscope::Step(Vector3 position, float rotationDegrees, float rateX, float rateY, float shift,
                                float deltaTime, Vector2 bounds) {
    // Turning about the y axis moves the object along x, and the reverse for dy.
    const float dx = shift * RoundToTenth(rateY) * deltaTime;
    const float dy = shift * RoundToTenth(rateX) * deltaTime;
    const double radians = static_cast<double>(rotationDegrees) * std::numbers::pi / 180.0;
    position.x += static_cast<float>(dx * std::cos(radians) - dy * std::sin(radians));
    position.y += static_cast<float>(dx * std::sin(radians) + dy * std::cos(radians));
    position.x = std::clamp(position.x, -bounds.x, bounds.x);
    position.y = std::clamp(position.y, -bounds.y, bounds.y);
    return position;
}

void ParallaxGyroscope::Start() {
    gyro_ = SdkHost::Shared().gyroscope.get();
    if (gyro_) gyro_->SetEnabled(true);
    backgrounds_ = Engine::TryGetService<BackgroundManager>();
    camera_ = Engine::TryGetService<CameraManager>();
}

void ParallaxGyroscope::Update() {
    auto* background = backgrounds_ ? backgrounds_->TryGetActor(gameObject().Name()) : nullptr;
    if (!gyro_ || !background || background->TextureWidth() <= 0 || background->TextureHeight() <= 0) return;
    const RotationRate rate = gyro_->RotationRateUnbiased();
    Transform& t = transform();
    // The scale has to be set before Bounds, which is given the y scale read back from the
    // transform.
    t.SetLocalScale(parallaxSettings_.NewScale);
    const Vector2 bounds = Bounds(background->TextureWidth(), background->TextureHeight(), camera_ ? camera_->PixelWidth() : 0,
                                  camera_ ? camera_->PixelHeight() : 0, t.LocalScale().y);
    t.SetPosition(Step(t.Position(), t.Rotation(), rate.x, rate.y, parallaxSettings_.ShiftModofier,
                       static_cast<float>(Time::DeltaTime()), bounds));
}

}  // namespace orvane
