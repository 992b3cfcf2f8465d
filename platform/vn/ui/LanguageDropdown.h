#pragma once
// A drop-down of the locales the content has (their tags, in the localization manager's order).
// Picking one switches the game to it, which keeps the choice in the settings store; Refresh()
// shows the locales and the selected one without switching.
#include <string>

#include "platform/tasks/Subscription.h"
#include "platform/ui/Dropdown.h"

namespace orvane {

class LanguageDropdown : public Dropdown {
public:
    explicit LanguageDropdown(std::string name);

    void Refresh();

private:
    bool refreshing_ = false;
    Subscription changed_;
};

}  // namespace orvane
