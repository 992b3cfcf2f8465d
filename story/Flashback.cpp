/*
 * Looks the camera manager up once in Start and switches its UI camera around the animation;
 * without the manager, or before Start, both calls do nothing.
 */
#include "story/Flashback.h"

#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/actors/CameraManager.h"

namespace orvane {

void Flashback::Start() {
    cameraManager_ = Engine::TryGetService<CameraManager>();
    if (!cameraManager_) Log::Error("Failed to get service CameraManager");
}

void Flashback::StartAnimation() {
    if (cameraManager_) cameraManager_->SetUiCameraEnabled(false);
}

void Flashback::EndAnimation() {
    if (cameraManager_) cameraManager_->SetUiCameraEnabled(true);
}

}  // namespace orvane
