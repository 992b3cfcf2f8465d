#include "story/MainMenuUI.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"
#include "platform/vn/TypeName.h"
#include "platform/vn/UIManager.h"

namespace orvane {

MainMenuUI::MainMenuUI(std::string name, bool testBuild) : ManagedUI(std::move(name)), testBuild_(testBuild) {
    continueButton_ = &AddCaptionedButton(Root(), "_continueButton", "Continue");
    slotMenuButton_ = &AddCaptionedButton(Root(), "_slotMenuButton", "Saves");
    settingsButton_ = &AddCaptionedButton(Root(), "_settingsButton", "Settings");
    devButton_ = &AddCaptionedButton(Root(), "_devButton", "Developer");
    devButton_->SetActive(false);  // only ever switched on, in a test build
    exitButton_ = &AddCaptionedButton(Root(), "_exitButton", "Exit");
    clicks_ += continueButton_->OnClick().Subscribe([this] { OnContinueButtonClick(); });
    clicks_ += slotMenuButton_->OnClick().Subscribe([this] { OnSlotMenuButtonClick(); });
    clicks_ += settingsButton_->OnClick().Subscribe([this] { OnSettingsButtonClick(); });
    clicks_ += devButton_->OnClick().Subscribe([this] { OnDevButtonClick(); });
    clicks_ += exitButton_->OnClick().Subscribe([this] { OnExitButtonClick(); });
}

Task<> MainMenuUI::InitializeAsync() {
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
    if (!title) return;
    title->Show();
    Hide();
}

void MainMenuUI::ShowNamedUI(const char* name) {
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
