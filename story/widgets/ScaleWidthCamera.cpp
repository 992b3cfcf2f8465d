/*
 * Sets the camera size anew on each update, so a changed screen size is picked up without an
 * event.
 */
#include "story/widgets/ScaleWidthCamera.h"

#include "platform/engine/Application.h"
#include "platform/vn/Engine.h"
#include "platform/vn/actors/CameraManager.h"

namespace orvane {

float ScaleWidthCamera::OrthographicSize(int width, int height, float additionalCount) {
    // Avoids dividing by zero. Otherwise 1080 by 1920 with 4.5 gives about 3.16 + 4.5 = 7.66.
    if (width <= 0) return additionalCount;
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    return ratio * ratio + additionalCount;
}

void ScaleWidthCamera::Update() {
    if (auto* camera = Engine::TryGetService<CameraManager>()) {
        camera->SetOrthographicSize(OrthographicSize(Application::ScreenWidth(), Application::ScreenHeight(), _additionalCount));
    }
}

}  // namespace orvane
