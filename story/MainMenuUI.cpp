#include "story/MainMenuUI.h"

#include "platform/engine/Log.h"
#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"
#include "platform/vn/UIManager.h"

namespace orvane {

namespace {
Button& AddButton(Widget& parent, const std::string& name, const std::string& caption) {
    auto& button = parent.AddChild<Button>(name);
    button.AddChild<Label>("Caption", caption);
    return button;
}
}  // namespace

MainMenuUI::MainMenuUI(std::string name, bool testBuild) : ManagedUI(std::move(name)) {
    slotMenuButton_ = &AddButton(Root(), "_slotMenuButton", "Saves");
    devButton_ = &AddButton(Root(), "_devButton", "Developer");
    devButton_->SetActive(testBuild);
    clicks_ += slotMenuButton_->OnClick().Subscribe([this] { OnSlotMenuButtonClick(); });
    clicks_ += devButton_->OnClick().Subscribe([this] { OnDevButtonClick(); });
}

void MainMenuUI::ShowNamedUI(const char* name) {
    auto* manager = Engine::TryGetService<UIManager>();
    auto* ui = manager ? manager->GetUI(name) : nullptr;
    if (!ui) {
        Log::Error(std::string("Failed to get UI orvane::") + name);
        return;
    }
    ui->Show();
}

void MainMenuUI::OnSlotMenuButtonClick() { ShowNamedUI(kGameSlotsUI); }
void MainMenuUI::OnDevButtonClick() { ShowNamedUI(kDevMenuUI); }

}  // namespace orvane
