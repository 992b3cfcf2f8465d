#pragma once
// The settings panel, opened from the main menu. Its controls take effect as they change: the
// sliders `_sliders` (music, sound and voice volumes, text speed) write their setting, the switch
// `_vibrate` turns vibration on or off, the drop-down `_language` switches the locale. After each
// change the panel saves the settings store one frame later (so the control has applied its
// value first), with the player's input blocked until the save has ended, also when it failed.
// A quit within that frame saves at once, so the change is not lost. `_closeButton` hides the panel.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/vn/ManagedUI.h"

namespace orvane {

class Button;
class Label;
class LanguageDropdown;
class SettingsSlider;
class StateManager;
class SwitchToggleVibrate;
class Widget;

class SettingsHolder : public ManagedUI {
public:
    static constexpr const char* kName = "SettingsHolder";
    static constexpr const char* kTextCategory = "DefaultUI";

    explicit SettingsHolder(std::string name = kName);
    ~SettingsHolder() override;

    Task<> InitializeAsync() override;
    void Show() override;
    void OnLocaleChanged() override;
    void DestroyUI() override;

    // For a button of the panel that should save too.
    void OnButtonClick();
    Task<> ApplySettingsAsync();

    const std::vector<SettingsSlider*>& Sliders() const { return sliders_; }
    SwitchToggleVibrate& VibrateToggle() const { return *vibrate_; }
    LanguageDropdown& Language() const { return *language_; }
    Button& CloseButton() const { return *closeButton_; }

private:
    // A row of the panel: its caption (localized under `key`) and the control after it.
    Widget& AddRow(Widget& parent, const std::string& rowName, const std::string& key, std::string fallback);
    void StartApply();

    StateManager* settingsManager_ = nullptr;
    std::vector<SettingsSlider*> sliders_;
    SwitchToggleVibrate* vibrate_ = nullptr;
    LanguageDropdown* language_ = nullptr;
    Button* closeButton_ = nullptr;
    std::vector<std::pair<Label*, std::pair<std::string, std::string>>> captions_;  // label, key and fallback
    bool refreshing_ = false;
    int pendingSaves_ = 0;  // applies still waiting for their frame
    SubscriptionBag listeners_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace orvane
