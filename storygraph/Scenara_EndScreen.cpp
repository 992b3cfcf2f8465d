/*
 * Hooks the end panel's two buttons to scene loads. A button that is not assigned is skipped, and
 * without a current world a tap does nothing.
 */
#include "storygraph/Scenara_EndScreen.h"

#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace orvane {

void Scenara_EndScreen::Start() {
    if (auto* button = restartButton.Get()) Own(button->OnClick().Subscribe([this] { Restart(); }));
    if (auto* button = mainMenuButton.Get()) Own(button->OnClick().Subscribe([this] { ToMainMenu(); }));
}

void Scenara_EndScreen::Restart() {
    auto* world = World::Current();
    if (!world) return;
    const std::string scene = world->Scenes().GetActiveScene().Name();
    world->Scenes().LoadSceneAsync(scene);
}

void Scenara_EndScreen::ToMainMenu() {
    auto* world = World::Current();
    if (!world) return;
    // An emptied scene name falls back to the field's own default.
    world->Scenes().LoadSceneAsync(mainMenu.empty() ? std::string("Bootstrap") : mainMenu);
}

}  // namespace orvane
