#pragma once
// The game's main menu, the first screen after start-up on every launch but the very first. It is
// registered under kName; the start-up and the game menu's way back find it by that name.
#include <string>

#include "platform/vn/ManagedUI.h"

namespace orvane {

class MainMenuUI : public ManagedUI {
public:
    static constexpr const char* kName = "MainMenuUI";

    explicit MainMenuUI(std::string name = kName);
};

}  // namespace orvane
