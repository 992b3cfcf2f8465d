/*
 * Ties a chapter's name, a tap that advances its state and a reset button into one card. Bind
 * gives the same chapter to the label, the tap and the reset button; until then a tap does
 * nothing.
 */
#include "story/chapters/ChapterUI.h"

#include <stdexcept>

#include "platform/vn/Engine.h"
#include "platform/vn/StateManager.h"
#include "story/ChapterStateService.h"

namespace orvane {

ChapterUI::ChapterUI(std::string name) : Button(std::move(name)) {
    chapterNameText_ = &AddChild<Label>("_chapterNameText");
    resetButton_ = &AddChild<ResetChapterButton>("_resetButton");
    service_ = Engine::TryGetService<ChapterStateService>();
    if (!service_) throw std::runtime_error("ChapterStateService didn't get");
    click_ = OnClick().Subscribe([this] { OnTap(); });
}

void ChapterUI::Bind(const Chapter& chapter) {
    // Only the address is kept, so the chapter must outlive the card.
    bindedChapter_ = &chapter;
    chapterNameText_->SetText(chapter.Name);
    resetButton_->SetChapter(&chapter);
}

void ChapterUI::OnTap() {
    if (!bindedChapter_) return;
    const auto state = service_->GetChapterState(*bindedChapter_);
    if (state != ChapterStateEnum::Unlock && state != ChapterStateEnum::Playing) return;
    // Relies on Unlock, Playing and Completed being consecutive enum values: adding 1 to Playing
    // gives Completed.
    service_->SetChapterState(*bindedChapter_, static_cast<ChapterStateEnum>(static_cast<int>(state) + 1));
    if (auto* stateManager = Engine::TryGetService<StateManager>()) stateManager->SaveGlobalAsync().Forget();
}

}  // namespace orvane
