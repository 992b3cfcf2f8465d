#pragma once
// The game menu's way back: closes the title UI and shows the main menu. Bound to a control of
// the game menu; no code calls it.
namespace orvane {

class ReturnToMainMenu {
public:
    // The name the main menu is registered under.
    static constexpr const char* kMainMenuName = "MainMenuUI";

    // Hides the title UI, then shows the main menu; a missing one is logged and skipped.
    void Return();
};

}  // namespace orvane
