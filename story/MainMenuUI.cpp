/*
 * Builds the buttons in the constructor, ties each click to its handler and keeps a caption list
 * that OnLocaleChanged walks to put in translated text. InitializeAsync fetches the UI manager
 * through which the clicks find and show other screens, and quits the application when there is
 * none.
 */
#include "story/MainMenuUI.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"
#include "platform/vn/TextManager.h"
#include "platform/vn/TypeName.h"
#include "platform/vn/UIManager.h"

namespace orvane {

MainMenuUI::MainMenuUI(std::string name, bool testBuild) : ManagedUI(std::move(name)), testBuild_(testBuild) {
    continueButton_ = &AddButton("_continueButton", "Continue", "Continue");
    slotMenuButton_ = &AddButton("_slotMenuButton", "Saves", "Saves");
    settingsButton_ = &AddButton("_settingsButton", "Settings", "Settings");
    devButton_ = &AddButton("_devButton", "Developer", "Developer");
    devButton_->SetActive(false);  // only ever switched on, in a test build
    exitButton_ = &AddButton("_exitButton", "Exit", "Exit");
    // The handlers capture this, so the subscriptions are kept in a member of the menu itself.
    clicks_ += continueButton_->OnClick().Subscribe([this] { OnContinueButtonClick(); });
    clicks_ += slotMenuButton_->OnClick().Subscribe([this] { OnSlotMenuButtonClick(); });
    clicks_ += settingsButton_->OnClick().Subscribe([this] { OnSettingsButtonClick(); });
    clicks_ += devButton_->OnClick().Subscribe([this] { OnDevButtonClick(); });
    clicks_ += exitButton_->OnClick().Subscribe([this] { OnExitButtonClick(); });
}

Button& MainMenuUI::AddButton(const char* name, const char* key, const char* caption) {
    Button& button = AddCaptionedButton(Root(), name, caption);
    // The key and the fallback are kept as bare pointers, so both must outlive the menu, as string
    // literals do.
    captions_.push_back({&button, key, caption});
    return button;
}

void MainMenuUI::OnLocaleChanged() {
    auto* text = Engine::TryGetService<TextManager>();
    for (const auto& caption : captions_) {
        // The key is built from the menu's own name, so the default name gives
        // "MainMenuUI.Continue". A missing record, an empty one or an absent text manager leaves
        // the English caption.
        auto record = text ? text->TryGetText("DefaultUI", Name() + "." + caption.key) : std::nullopt;
        if (auto* label = caption.button->Find<Label>("Caption")) label->SetText(record && !record->empty() ? *record : caption.fallback);
    }
}

Task<> MainMenuUI::InitializeAsync() {
    OnLocaleChanged();
    uiManager_ = Engine::TryGetService<UIManager>();
    if (!uiManager_) {
        Log::Error("Failed to get service " + TypeName<UIManager>());
        Application::Quit();
        co_return;
    }
    RefreshDevButtonVisibility();
}

void MainMenuUI::RefreshDevButtonVisibility() {
    if (testBuild_) devButton_->SetActive(true);
}

void MainMenuUI::OnContinueButtonClick() {
    auto* title = uiManager_ ? uiManager_->GetTitleUI() : nullptr;
    // Leaves before Hide, so without a title UI the player keeps this menu and not an empty
    // screen.
    if (!title) return;
    title->Show();
    Hide();
}

void MainMenuUI::ShowNamedUI(const char* name) {
    // The lookup covers a click that comes before InitializeAsync has stored the manager. This
    // menu is not hidden when the other screen is shown.
    auto* manager = uiManager_ ? uiManager_ : Engine::TryGetService<UIManager>();
    auto* ui = manager ? manager->GetUI(name) : nullptr;
    if (!ui) {
        Log::Error(std::string("Failed to get UI orvane::") + name);
        return;
    }
    ui->Show();
}

void MainMenuUI::OnSlotMenuButtonClick() { ShowNamedUI(kGameSlotsUI); }
void MainMenuUI::OnSettingsButtonClick() { ShowNamedUI(kSettingsUI); }
void MainMenuUI::OnDevButtonClick() { ShowNamedUI(kDevMenuUI); }
void MainMenuUI::OnExitButtonClick() { Application::Quit(); }

}  // namespace orvane
