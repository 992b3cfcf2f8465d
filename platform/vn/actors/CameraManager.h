#pragma once
// The stage camera and the UI camera: each can be switched off (a minigame draws on its own),
// the pixel size of what they render, and the stage camera's orthographic size.
#include "platform/vn/EngineService.h"

namespace orvane {

class CameraManager : public EngineService {
public:
    static constexpr int kDefaultPixelWidth = 1080;
    static constexpr int kDefaultPixelHeight = 1920;
    static constexpr float kDefaultOrthographicSize = 5;

    bool MainCameraEnabled() const { return mainCameraEnabled_; }
    bool UiCameraEnabled() const { return uiCameraEnabled_; }
    void SetMainCameraEnabled(bool enabled) { mainCameraEnabled_ = enabled; }
    void SetUiCameraEnabled(bool enabled) { uiCameraEnabled_ = enabled; }
    void SetCamerasEnabled(bool enabled);

    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    // A size below 1 pixel is kept at 1, so the game never divides by zero.
    void SetPixelSize(int width, int height);

    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);

    // Both cameras back on and the default orthographic size; the pixel size is the device's.
    void ResetService() override;

private:
    bool mainCameraEnabled_ = true;
    bool uiCameraEnabled_ = true;
    int pixelWidth_ = kDefaultPixelWidth;
    int pixelHeight_ = kDefaultPixelHeight;
    float orthographicSize_ = kDefaultOrthographicSize;
};

}  // namespace orvane
