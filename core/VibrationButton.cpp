#include "core/VibrationButton.h"

#include "core/VibrationManager.h"
#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"

namespace orvane {

VibrationButton::VibrationButton(std::string name) : Button(std::move(name)) {
    click_ = OnClick().Subscribe([this] { Vibrate(); });
}

void VibrationButton::Vibrate() {
    // Looked up at the click: the button may be made before the engine has its services.
    if (auto* vibration = Engine::TryGetService<VibrationManager>()) vibration->VibratePeek();
}

VibrationButton& AddCaptionedVibrationButton(Widget& parent, const std::string& name, const std::string& caption) {
    auto& button = parent.AddChild<VibrationButton>(name);
    button.AddChild<Label>("Caption", caption);
    return button;
}

}  // namespace orvane
