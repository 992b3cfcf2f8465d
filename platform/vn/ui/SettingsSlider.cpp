/*
 * Ties a slider to one audio or text setting. A change goes through Write to the service that owns
 * the setting, and Refresh brings the service's value back through Read. The services are looked
 * up on each call, so the slider keeps no pointer to them.
 */
#include "platform/vn/ui/SettingsSlider.h"

#include "platform/vn/Engine.h"
#include "platform/vn/actors/AudioManager.h"
#include "platform/vn/actors/TextPrinterManager.h"

namespace orvane {

SettingsSlider::SettingsSlider(std::string name, Setting setting) : Slider(std::move(name)), setting_(setting) {
    // The range is set before Refresh puts the current speed on the slider, and before the
    // subscription, so setting it up writes nothing.
    if (setting_ == Setting::TextSpeed) {
        SetRange(TextPrinterManager::kMinRevealSpeed, TextPrinterManager::kMaxRevealSpeed);
        SetWholeNumbers(true);
    }
    changed_ = OnValueChanged().Subscribe([this](float value) {
        if (!refreshing_) Write(value);
    });
    Refresh();
}

void SettingsSlider::Refresh() {
    // Keeps the change handler from writing back the value just read.
    refreshing_ = true;
    SetValue(Read());
    refreshing_ = false;
}

float SettingsSlider::Read() const {
    if (setting_ == Setting::TextSpeed) {
        auto* printers = Engine::TryGetService<TextPrinterManager>();
        return printers ? printers->RevealSpeed() : Value();
    }
    auto* audio = Engine::TryGetService<AudioManager>();
    if (!audio) return Value();
    switch (setting_) {
        case Setting::MasterVolume: return audio->MasterVolume();
        case Setting::MusicVolume: return audio->MusicVolume();
        case Setting::SfxVolume: return audio->SfxVolume();
        case Setting::VoiceVolume: return audio->VoiceVolume();
        // Handled above; listed so that the switch names all the settings.
        case Setting::TextSpeed: break;
    }
    return Value();
}

void SettingsSlider::Write(float value) const {
    if (setting_ == Setting::TextSpeed) {
        if (auto* printers = Engine::TryGetService<TextPrinterManager>()) printers->SetRevealSpeed(value);
        return;
    }
    auto* audio = Engine::TryGetService<AudioManager>();
    // Without the service the slider still moves, but nothing is stored.
    if (!audio) return;
    switch (setting_) {
        case Setting::MasterVolume: audio->SetMasterVolume(value); break;
        case Setting::MusicVolume: audio->SetMusicVolume(value); break;
        case Setting::SfxVolume: audio->SetSfxVolume(value); break;
        case Setting::VoiceVolume: audio->SetVoiceVolume(value); break;
        case Setting::TextSpeed: break;
    }
}

}  // namespace orvane
