#pragma once
// A stand-alone start menu a scene may include: new game and continue load the play scene
// (continue only once the "MainGame" preference exists), options swaps to the options panel,
// quit ends the app. The game's own main menu does not use it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/WidgetRef.h"

namespace orvane {

class Button;
class Widget;

class Scenara_MainMenu : public Component {
public:
    static constexpr const char* kContinueKey = "MainGame";

    WidgetRef<Button> newGameBtn;
    WidgetRef<Button> continueBtn;
    WidgetRef<Button> optionsMenuBtn;
    WidgetRef<Button> quitBtn;
    WidgetRef<Widget> optionsMenu;
    WidgetRef<Widget> mainMenu;
    std::string playScene;

protected:
    void Start() override;

private:
    void Play();
};

}  // namespace orvane
