/*
 * A click hides the pause UI and starts the exit as a task that the handler does not wait for. The
 * task suspends at the question and goes on only after a yes, so a refusal leaves the story as it
 * was.
 */
#include "story/widgets/TitleAndSaveButton.h"

#include "core/ConfirmationUI.h"
#include "platform/vn/Engine.h"
#include "platform/vn/UIManager.h"
#include "story/ChapterService.h"

namespace orvane {

const std::string TitleAndSaveButton::ConfirmationMessage =
    "Are you sure you want to quit to the title screen?\nAny unsaved game progress will be lost.";

TitleAndSaveButton::TitleAndSaveButton(std::string name) : Button(std::move(name)) {
    click_ = OnClick().Subscribe([this] { OnButtonClick(); });
}

void TitleAndSaveButton::OnButtonClick() {
    if (auto* ui = Engine::TryGetService<UIManager>()) {
        if (auto* pause = ui->GetUI(kPauseUI)) pause->Hide();
    }
    ExitToTitleAsync().Forget();
}

Task<> TitleAndSaveButton::ExitToTitleAsync() {
    auto* ui = Engine::TryGetService<UIManager>();
    auto* confirmation = ui ? dynamic_cast<ConfirmationUI*>(ui->GetUI(kConfirmationUI)) : nullptr;
    // Without the dialog there is nobody to ask, and leaving unasked could lose progress.
    if (!confirmation) co_return;
    bool confirmed = co_await confirmation->ConfirmAsync(ConfirmationMessage);
    if (!confirmed) co_return;
    // Awaited before the reset, so the chapter is saved while its state is still in place.
    co_await Engine::GetService<ChapterService>().Save();
    co_await Engine::ResetStateAsync();
    // Fetched again because the pointer taken before the awaits may no longer be valid.
    ui = Engine::TryGetService<UIManager>();
    if (auto* title = ui ? ui->GetTitleUI() : nullptr) title->Show();
}

}  // namespace orvane
