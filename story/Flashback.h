#pragma once
// A flashback animation turns the UI camera off while it plays, so only the stage and the
// effect show; the animation calls StartAnimation at its start and EndAnimation at its end.
#include "platform/engine/Component.h"

namespace orvane {

class CameraManager;

class Flashback final : public Component {
public:
    void StartAnimation();
    void EndAnimation();

protected:
    void Start() override;

private:
    CameraManager* cameraManager_ = nullptr;
};

}  // namespace orvane
