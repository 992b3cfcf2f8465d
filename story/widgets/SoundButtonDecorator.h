#pragma once
// A button that plays the "Click" sound whenever a click gets through (so never while it is not
// interactable).
#include <string>

#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"

namespace orvane {

class SoundButtonDecorator final : public Button {
public:
    static constexpr const char* kClickSound = "Click";

    explicit SoundButtonDecorator(std::string name);
    // Without an audio service nothing plays.
    void PlaySound();

private:
    Subscription click_;
};

}  // namespace orvane
