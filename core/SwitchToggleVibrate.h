#pragma once
// The vibration switch: a toggle whose handle slides to the right when on and to the left when
// off, and which turns vibration on and off as it flips. It reads the vibration setting once,
// when made (the settings store has loaded by then); saving is the settings panel's.
#include <string>

#include "platform/engine/Vector2.h"
#include "platform/tasks/Subscription.h"
#include "platform/ui/Toggle.h"

namespace orvane {

class VibrationManager;

class SwitchToggleVibrate : public Toggle {
public:
    static constexpr const char* kHandleName = "Handle";
    static constexpr Vector2 kHandlePosition{30, 0};
    static constexpr Vector2 kOnAnchor{1, 0.5f};
    static constexpr Vector2 kOffAnchor{0, 0.5f};

    explicit SwitchToggleVibrate(std::string name);

    void Switch(bool isOn);
    void SetOnPosition() { handleAnchor_ = kOnAnchor; }
    void SetOffPosition() { handleAnchor_ = kOffAnchor; }

    Widget& HandleRect() const { return *handle_; }
    // Both anchors of the handle (they are always the same point).
    Vector2 HandleAnchor() const { return handleAnchor_; }

private:
    Widget* handle_;
    Vector2 handlePosition_;  // the handle's anchored position when made
    Vector2 handleAnchor_ = kOffAnchor;
    VibrationManager* vibrationManager_;
    Subscription changed_;
};

}  // namespace orvane
