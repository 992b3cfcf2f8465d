#include "core/ReturnToMainMenu.h"

#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/TypeName.h"
#include "platform/vn/UIManager.h"

namespace orvane {

void ReturnToMainMenu::Return() {
    auto* uiManager = Engine::TryGetService<UIManager>();
    if (!uiManager) {
        Log::Error("Failed to get service " + TypeName<UIManager>());
        return;
    }
    if (auto* title = uiManager->GetTitleUI()) title->Hide();
    // The main menu belongs to the story layer, so it is found by its name.
    if (auto* mainMenu = uiManager->GetUI(kMainMenuName)) {
        mainMenu->Show();
    } else {
        Log::Error("Failed to get UI orvane::MainMenuUI");
    }
}

}  // namespace orvane
