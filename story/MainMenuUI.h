#pragma once
// The game's main menu, the first screen after start-up on every launch but the very first. It is
// registered under kName; the start-up and the game menu's way back find it by that name.
//
// Buttons: "_slotMenuButton" ("GameSlotsUI") and "_devButton" ("DevMenuUI", test builds only).
// The developer button is decided by the build that runs, given when the menu is made.
#include <string>

#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/vn/ManagedUI.h"

namespace orvane {

class MainMenuUI : public ManagedUI {
public:
    static constexpr const char* kName = "MainMenuUI";
    static constexpr const char* kGameSlotsUI = "GameSlotsUI";
    static constexpr const char* kDevMenuUI = "DevMenuUI";

    explicit MainMenuUI(std::string name = kName, bool testBuild = false);

    void OnSlotMenuButtonClick();
    void OnDevButtonClick();

private:
    void ShowNamedUI(const char* name);

    Button* slotMenuButton_ = nullptr;
    Button* devButton_ = nullptr;
    SubscriptionBag clicks_;
};

}  // namespace orvane
