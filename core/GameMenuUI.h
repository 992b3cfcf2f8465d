#pragma once
// The game menu: the tabbed menu that fills the title-UI role. It opens on its first tab every
// time it is shown and hides every tab when it is hidden. Other screens put their content into
// the tab panels.
//
// Widgets: label "Header"; group "Tabs" with one canvas group per tab; "TabButtons" with one
// button per tab (both named after the tab); button "MainMenu", which returns to the main menu.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ReturnToMainMenu.h"
#include "core/ScriptableUIBehaviourSwitcher.h"
#include "platform/tasks/Subscription.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/vn/ManagedUI.h"

namespace orvane {

class GameMenuUI : public ManagedUI {
public:
    static constexpr const char* kDefaultName = "GameMenuUI";
    // The category of the tabs' title records.
    static constexpr const char* kTextCategory = "GameMenu";

    // A tab: its widget name, the key of its title record and the title used without one.
    struct Tab {
        std::string name;
        std::string key;
        std::string defaultTitle;
    };
    static std::vector<Tab> DefaultTabs();

    explicit GameMenuUI(std::string name = kDefaultName, std::vector<Tab> tabs = DefaultTabs());
    ~GameMenuUI() override;

    ScriptableUIBehaviourSwitcher& Switcher() { return *switcher_; }
    // The panel of the named tab; null when there is no such tab.
    CanvasGroup* TabPanel(std::string_view name) const;

protected:
    void OnVisibilityChanged(bool visible) override;

private:
    std::unique_ptr<ScriptableUIBehaviourSwitcher> switcher_;
    ReturnToMainMenu returnToMainMenu_;
    Subscription returnClicked_;
};

}  // namespace orvane
