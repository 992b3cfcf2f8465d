#pragma once
// The game's main menu, the first screen after start-up on every launch but the very first. It is
// registered under kName; the start-up and the game menu's way back find it by that name.
//
// Buttons: "_continueButton" (the game menu, in the title-UI role), "_slotMenuButton"
// ("GameSlotsUI"), "_settingsButton" ("SettingsHolder"), "_devButton" ("DevMenuUI", test builds
// only) and "_exitButton" (quits at once).
//
// The captions come from the text records (category "DefaultUI", "MainMenuUI.<button>") and follow
// the locale; English is the fallback.
//
// The developer button is decided by the build that runs, given when the menu is made: a flag
// left in the stores by an earlier build does not count.
#include <string>
#include <vector>

#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/vn/ManagedUI.h"

namespace orvane {

class UIManager;

class MainMenuUI : public ManagedUI {
public:
    static constexpr const char* kName = "MainMenuUI";
    static constexpr const char* kGameSlotsUI = "GameSlotsUI";
    static constexpr const char* kSettingsUI = "SettingsHolder";
    static constexpr const char* kDevMenuUI = "DevMenuUI";

    explicit MainMenuUI(std::string name = kName, bool testBuild = false);

    Task<> InitializeAsync() override;
    void OnLocaleChanged() override;

    void OnContinueButtonClick();
    void OnSlotMenuButtonClick();
    void OnSettingsButtonClick();
    void OnDevButtonClick();
    void OnExitButtonClick();
    // Shows the developer button in a test build; nothing ever hides it again.
    void RefreshDevButtonVisibility();

    Button& ContinueButton() const { return *continueButton_; }
    Button& DevButton() const { return *devButton_; }

private:
    void ShowNamedUI(const char* name);
    Button& AddButton(const char* name, const char* key, const char* caption);

    struct Caption {
        Button* button;
        const char* key;
        const char* fallback;
    };

    bool testBuild_;
    UIManager* uiManager_ = nullptr;
    Button* continueButton_ = nullptr;
    Button* slotMenuButton_ = nullptr;
    Button* settingsButton_ = nullptr;
    Button* devButton_ = nullptr;
    Button* exitButton_ = nullptr;
    std::vector<Caption> captions_;
    SubscriptionBag clicks_;
};

}  // namespace orvane
