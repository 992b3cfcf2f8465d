/*
 * Binds the option controls to the static game options and the back button to a swap of panels.
 * Each control that is assigned first takes its stored value and then subscribes, so Start must
 * finish the options' initialisation before the first control is filled.
 */
#include "storygraph/Scenara_OptionsMenu.h"

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "storygraph/ScenaraGameOptions.h"

namespace orvane {

void Scenara_OptionsMenu::Start() {
    // Comes before the reads below, which would otherwise show values from before initialisation.
    scenara::GameOptions::InitilizeOptions();
    // The controls show the stored values before they listen, so showing them writes nothing.
    if (auto* slider = musicVolumeSlider.Get()) {
        slider->SetValue(scenara::GameOptions::musicVolume());
        Own(slider->OnValueChanged().Subscribe([](float value) { scenara::GameOptions::SetMusicVolume(value); }));
    }
    if (auto* slider = sfxVolumeSlider.Get()) {
        slider->SetValue(scenara::GameOptions::sfxVolume());
        Own(slider->OnValueChanged().Subscribe([](float value) { scenara::GameOptions::SetSFXVolume(value); }));
    }
    if (auto* slider = readSpeedSlider.Get()) {
        slider->SetValue(scenara::GameOptions::readSpeed());
        Own(slider->OnValueChanged().Subscribe([](float value) { scenara::GameOptions::SetReadingSpeed(value); }));
    }
    if (auto* toggle = instantTextToggle.Get()) {
        toggle->SetIsOn(scenara::GameOptions::isInstantText());
        Own(toggle->OnValueChanged().Subscribe([](bool on) { scenara::GameOptions::SetInstantText(on); }));
    }
    if (auto* button = backButton.Get()) {
        Own(button->OnClick().Subscribe([this] {
            // Both panels are looked up at the tap, and each is switched on its own, so one that
            // is absent does not stop the other.
            if (auto* menu = mainMenu.Get()) menu->SetActive(true);
            if (auto* options = optionsMenu.Get()) options->SetActive(false);
        }));
    }
}

}  // namespace orvane
