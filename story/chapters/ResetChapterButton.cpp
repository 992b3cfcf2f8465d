/*
 * Asks for confirmation, resets the progress to the chosen chapter and then saves. Nothing changes
 * if the dialog or the chapter is missing, or the answer is no.
 */
#include "story/chapters/ResetChapterButton.h"

#include "core/ConfirmationUI.h"
#include "platform/vn/Engine.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/UIManager.h"
#include "story/ChapterStateService.h"

namespace orvane {

ResetChapterButton::ResetChapterButton(std::string name) : Button(std::move(name)) {
    click_ = OnClick().Subscribe([this] { ResetChapterAsync().Forget(); });
}

Task<> ResetChapterButton::ResetChapterAsync() {
    // Read before the wait, so the reset applies to the chapter set at the tap, even if SetChapter
    // is called while the dialog is open.
    const orvane::Chapter* chapter = chapter_;
    auto* ui = Engine::TryGetService<UIManager>();
    auto* confirmation = ui ? dynamic_cast<ConfirmationUI*>(ui->GetUI(kConfirmationUI)) : nullptr;
    if (!confirmation || !chapter) co_return;
    bool confirmed = co_await confirmation->ConfirmAsync("");
    if (!confirmed) co_return;
    Engine::GetService<ChapterStateService>().ResetProgressToChapter(*chapter);
    bool saved = co_await Engine::GetService<StateManager>().SaveGlobalAsync();
    (void)saved;
}

}  // namespace orvane
