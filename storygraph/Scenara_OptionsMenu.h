#pragma once
// A stand-alone options panel a scene may include: it shows the story-graph player's options
// and writes each change back; back returns to the menu panel. The game's settings do not use it.
#include "platform/engine/Component.h"
#include "platform/ui/WidgetRef.h"

namespace orvane {

class Button;
class Slider;
class Toggle;
class Widget;

class Scenara_OptionsMenu : public Component {
public:
    WidgetRef<Slider> musicVolumeSlider;
    WidgetRef<Slider> sfxVolumeSlider;
    WidgetRef<Slider> readSpeedSlider;
    WidgetRef<Toggle> instantTextToggle;
    WidgetRef<Button> backButton;
    WidgetRef<Widget> mainMenu;
    WidgetRef<Widget> optionsMenu;

protected:
    void Start() override;
};

}  // namespace orvane
