#pragma once
// A button that gives a short peek vibration whenever a click gets through (when vibration is on).
#include <string>

#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"

namespace orvane {

class VibrationButton : public Button {
public:
    explicit VibrationButton(std::string name);

    void Vibrate();

private:
    Subscription click_;
};

// A vibration button with its child label "Caption", shaped as every captioned button.
VibrationButton& AddCaptionedVibrationButton(Widget& parent, const std::string& name, const std::string& caption);

}  // namespace orvane
