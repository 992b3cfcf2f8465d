#pragma once
// A slider over one of the reader's settings: an audio volume (0..1) or the text speed
// (characters per second, whole numbers). Moving it writes the setting at once, so the change is
// heard or read right away; saving is left to whoever shows the slider. Refresh() shows the
// current value without writing it.
#include <string>

#include "platform/tasks/Subscription.h"
#include "platform/ui/Slider.h"

namespace orvane {

class SettingsSlider : public Slider {
public:
    enum class Setting { MasterVolume, MusicVolume, SfxVolume, VoiceVolume, TextSpeed };

    SettingsSlider(std::string name, Setting setting);

    Setting Kind() const { return setting_; }
    void Refresh();

private:
    // The value now; the slider's own value when the service is missing.
    float Read() const;
    void Write(float value) const;

    Setting setting_;
    bool refreshing_ = false;
    Subscription changed_;
};

}  // namespace orvane
