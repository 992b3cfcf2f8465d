/*
 * Holds camera switches and sizes, correcting or ignoring values that are out of range.
 */
#include "platform/vn/actors/CameraManager.h"

#include <algorithm>

namespace orvane {

void CameraManager::SetCamerasEnabled(bool enabled) {
    mainCameraEnabled_ = enabled;
    uiCameraEnabled_ = enabled;
}

void CameraManager::SetPixelSize(int width, int height) {
    pixelWidth_ = std::max(width, 1);
    pixelHeight_ = std::max(height, 1);
}

void CameraManager::SetOrthographicSize(float size) {
    // Zero, a negative size and NaN all fail this test and leave the previous size in place.
    if (size > 0) orthographicSize_ = size;
}

void CameraManager::ResetService() {
    SetCamerasEnabled(true);
    orthographicSize_ = kDefaultOrthographicSize;
}

}  // namespace orvane
