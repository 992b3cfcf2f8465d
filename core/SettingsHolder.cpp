/*
 * Builds the settings panel and saves the settings after a change to one of its controls. The
 * constructor creates the controls and records each caption with its text key; InitializeAsync
 * connects the controls to saving. A change goes through StartApply to ApplySettingsAsync, which
 * waits a frame and then saves, with the interface blocked if there is a UI manager. refreshing_
 * keeps Show's own updates out of that path, and pendingSaves_ lets the quitting handler save a
 * change still waiting for its frame.
 */
#include "core/SettingsHolder.h"

#include "core/SwitchToggleVibrate.h"
#include "core/VibrationButton.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/tasks/Awaitables.h"
#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/TextManager.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/ui/LanguageDropdown.h"
#include "platform/vn/ui/SettingsSlider.h"

namespace orvane {

SettingsHolder::SettingsHolder(std::string name) : ManagedUI(std::move(name)) {
    SetModal(true);
    auto& title = Root().AddChild<Label>("Title", "Settings");
    captions_.push_back({&title, {"Title", "Settings"}});

    auto& sliders = Root().AddChild<Widget>("_sliders");
    struct SliderRow {
        const char* row;
        const char* key;
        const char* fallback;
        const char* slider;
        SettingsSlider::Setting setting;
    };
    const SliderRow rows[] = {
        {"MusicRow", "Music", "Music", "_musicSlider", SettingsSlider::Setting::MusicVolume},
        {"SoundRow", "Sound", "Sound", "_soundSlider", SettingsSlider::Setting::SfxVolume},
        {"VoiceRow", "Voice", "Voice", "_voiceSlider", SettingsSlider::Setting::VoiceVolume},
        {"TextSpeedRow", "TextSpeed", "Text speed", "_textSpeedSlider", SettingsSlider::Setting::TextSpeed},
    };
    for (const auto& row : rows) {
        sliders_.push_back(&AddRow(sliders, row.row, row.key, row.fallback).AddChild<SettingsSlider>(row.slider, row.setting));
    }
    // The switch carries its caption, as a toggle does.
    vibrate_ = &Root().AddChild<SwitchToggleVibrate>("_vibrate");
    captions_.push_back({&vibrate_->AddChild<Label>("Caption", "Vibration"), {"Vibration", "Vibration"}});
    language_ = &AddRow(Root(), "LanguageRow", "Language", "Language").AddChild<LanguageDropdown>("_language");
    closeButton_ = &AddCaptionedVibrationButton(Root(), "_closeButton", "Close");
    captions_.push_back({closeButton_->Find<Label>("Caption"), {"Close", "Close"}});
    listeners_ += closeButton_->OnClick().Subscribe([this] { Hide(); });
}

SettingsHolder::~SettingsHolder() = default;

Widget& SettingsHolder::AddRow(Widget& parent, const std::string& rowName, const std::string& key, std::string fallback) {
    auto& row = parent.AddChild<Widget>(rowName);
    auto& caption = row.AddChild<Label>("Caption", fallback);
    // The label has been given its text by now, so the fallback can be moved into the list that
    // OnLocaleChanged walks.
    captions_.push_back({&caption, {key, std::move(fallback)}});
    return row;
}

Task<> SettingsHolder::InitializeAsync() {
    settingsManager_ = Engine::TryGetService<StateManager>();
    // Generic, so that one handler fits the sliders, the switch and the dropdown; the reported
    // value isn't used.
    auto apply = [this](auto) {
        if (!refreshing_) StartApply();
    };
    for (auto* slider : sliders_) listeners_ += slider->OnValueChanged().Subscribe(apply);
    listeners_ += vibrate_->OnValueChanged().Subscribe(apply);
    listeners_ += language_->OnValueChanged().Subscribe(apply);
    listeners_ += Application::Quitting().Subscribe([this] {
        // The next frame may not come once the application quits, so a change that is still
        // waiting is saved at once.
        if (pendingSaves_ > 0 && settingsManager_) settingsManager_->SaveSettingsAsync().Forget();
    });
    OnLocaleChanged();
    co_return;
}

void SettingsHolder::Show() {
    // What changed elsewhere since the panel was last open is shown, and is not saved again.
    refreshing_ = true;
    for (auto* slider : sliders_) slider->Refresh();
    language_->Refresh();
    refreshing_ = false;
    ManagedUI::Show();
}

void SettingsHolder::OnLocaleChanged() {
    auto* text = Engine::TryGetService<TextManager>();
    for (auto& [label, key] : captions_) {
        // The panel's name is part of the key: in a panel named "Panel" the music row reads
        // "Panel.Music". An empty record counts as missing.
        auto record = text ? text->TryGetText(kTextCategory, Name() + "." + key.first) : std::nullopt;
        label->SetText(record && !record->empty() ? *record : key.second);
    }
}

// The handlers hold this panel's address, so they are removed with it.
void SettingsHolder::DestroyUI() { listeners_.Clear(); }

void SettingsHolder::OnButtonClick() { StartApply(); }

void SettingsHolder::StartApply() { ApplySettingsAsync().Forget(); }

Task<> SettingsHolder::ApplySettingsAsync() {
    // Held in the coroutine, so it can still be asked after the panel is gone; no member may be
    // touched between the wait and the check.
    std::weak_ptr<char> alive = alive_;
    ++pendingSaves_;
    co_await NextFrame();
    if (alive.expired()) co_return;
    // Lowered before the save starts, so the count covers only changes waiting for their frame.
    --pendingSaves_;
    if (!settingsManager_) {
        Log::Error("Failed to get service " + TypeName<StateManager>());
        co_return;
    }
    auto* ui = Engine::TryGetService<UIManager>();
    InteractionBlocker::Scope blocked;
    if (ui) blocked = ui->Blocker().Block();
    // After this wait only local values are used, so the panel may be destroyed while the save
    // runs.
    const bool saved = co_await settingsManager_->SaveSettingsAsync();
    if (!saved) Log::Warning("[Settings] The settings could not be saved");
}

}  // namespace orvane
