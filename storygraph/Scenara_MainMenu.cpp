/*
 * Wires the start menu's buttons as far as they are assigned. Both play buttons end in the same
 * checked load.
 */
#include "storygraph/Scenara_MainMenu.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace orvane {

void Scenara_MainMenu::Start() {
    if (auto* button = newGameBtn.Get()) Own(button->OnClick().Subscribe([this] { Play(); }));
    if (auto* button = continueBtn.Get()) {
        // Read once here, so a preference written later does not enable the button until Start
        // runs again.
        button->SetInteractable(PlayerPrefs::HasKey(kContinueKey));
        Own(button->OnClick().Subscribe([this] { Play(); }));
    }
    if (auto* button = optionsMenuBtn.Get()) {
        Own(button->OnClick().Subscribe([this] {
            if (auto* options = optionsMenu.Get()) options->SetActive(true);
            if (auto* menu = mainMenu.Get()) menu->SetActive(false);
        }));
    }
    if (auto* button = quitBtn.Get()) Own(button->OnClick().Subscribe([] { Application::Quit(); }));
}

void Scenara_MainMenu::Play() {
    auto* world = World::Current();
    if (!world) return;
    // The name is checked before loading, so a wrong scene name leaves the menu up with an error
    // in the log.
    if (!world->Scenes().IsRegistered(playScene)) {
        Log::Error("[Scenara] The menu's play scene '" + playScene + "' does not exist.");
        return;
    }
    world->Scenes().LoadSceneAsync(playScene);
}

}  // namespace orvane
