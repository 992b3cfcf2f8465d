#pragma once
// A stand-alone end screen a scene may include: one button plays the scene again, the other
// goes to the menu scene. The story-graph chapter builds its own end panel and does not use it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/WidgetRef.h"

namespace orvane {

class Button;

class Scenara_EndScreen : public Component {
public:
    WidgetRef<Button> restartButton;
    WidgetRef<Button> mainMenuButton;
    std::string mainMenu = "Bootstrap";

    void Restart();
    void ToMainMenu();

protected:
    void Start() override;
};

}  // namespace orvane
