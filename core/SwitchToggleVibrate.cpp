/*
 * Keeps the handle, its anchor and the vibration flag in step: flips reach Switch through the
 * subscription, and the constructor calls it once more to set the starting state.
 */
#include "core/SwitchToggleVibrate.h"

#include "core/VibrationManager.h"
#include "platform/vn/Engine.h"

namespace orvane {

SwitchToggleVibrate::SwitchToggleVibrate(std::string name)
    : Toggle(std::move(name)), vibrationManager_(Engine::TryGetService<VibrationManager>()) {
    handle_ = &AddChild<Widget>(kHandleName);
    handle_->Rect().anchoredPosition = kHandlePosition;
    handlePosition_ = handle_->Rect().anchoredPosition;
    changed_ = OnValueChanged().Subscribe([this](bool on) { Switch(on); });
    SetIsOn(vibrationManager_ && vibrationManager_->Enable());
    Switch(IsOn());
}

void SwitchToggleVibrate::Switch(bool isOn) {
    // With {30, 0}, off puts the handle 30 to the right of the left anchor, and on puts it 30 to
    // the left of the right anchor.
    handle_->Rect().anchoredPosition = isOn ? Vector2{-handlePosition_.x, -handlePosition_.y} : handlePosition_;
    if (isOn) {
        SetOnPosition();
    } else {
        SetOffPosition();
    }
    if (vibrationManager_) vibrationManager_->SetEnable(isOn);
}

}  // namespace orvane
