/*
 * Builds the menu's widget tree from a list of tabs and leaves the switching between them to one
 * switcher. The constructor pairs every panel with its button and hands over the pairs once all of
 * them exist. After that, showing or hiding the menu drives the switcher before the base class is
 * told.
 */
#include "core/GameMenuUI.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace orvane {

std::vector<GameMenuUI::Tab> GameMenuUI::DefaultTabs() {
    return {
        {"Chapters", "Chapters.Title", "Chapters"},
        {"Wardrobe", "Wardrobe.Title", "Wardrobe"},
        {"Collections", "Collections.Title", "Collections"},
    };
}

GameMenuUI::GameMenuUI(std::string name, std::vector<Tab> tabs) : ManagedUI(std::move(name)) {
    DeclareTitleUI();
    auto& header = Root().AddChild<Label>("Header");
    auto& panels = Root().AddChild<Widget>("Tabs");
    auto& buttons = Root().AddChild<Widget>("TabButtons");
    std::vector<ScriptableUIBehaviourSwitcher::ScriptableUIBehaviourData> data;
    for (auto& tab : tabs) {
        auto& panel = panels.AddChild<CanvasGroup>(tab.name);
        auto& button = buttons.AddChild<Button>(tab.name);
        data.push_back({&panel, &button, kTextCategory, tab.key, tab.defaultTitle});
    }
    auto& back = Root().AddChild<Button>("MainMenu");
    returnClicked_ = back.OnClick().Subscribe([this] { returnToMainMenu_.Return(); });
    switcher_ = std::make_unique<ScriptableUIBehaviourSwitcher>(std::move(data), &header);
}

GameMenuUI::~GameMenuUI() = default;

// Takes the first child with that name; null also when that child is not a canvas group.
CanvasGroup* GameMenuUI::TabPanel(std::string_view name) const {
    auto* panels = Root().Find("Tabs");
    if (!panels) return nullptr;
    for (Widget* child : panels->Children()) {
        if (child->Name() == name) return dynamic_cast<CanvasGroup*>(child);
    }
    return nullptr;
}

void GameMenuUI::OnVisibilityChanged(bool visible) {
    if (visible) {
        // A menu built with an empty tab list has no index 0 to show.
        if (switcher_->TabCount() > 0) switcher_->ShowAtIndex(0);
    } else {
        switcher_->HideAll();
    }
    ManagedUI::OnVisibilityChanged(visible);
}

}  // namespace orvane
