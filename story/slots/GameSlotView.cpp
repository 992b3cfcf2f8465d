/*
 * Fills a slot's card and turns its two button clicks into events that carry the card, so one
 * handler can serve many cards. Bind looks up the chapter by its start script, writes the texts at
 * once, and only then waits for the save that may hold a thumbnail.
 */
#include "story/slots/GameSlotView.h"

#include <algorithm>

#include "core/IReadOnlyGameSlot.h"
#include "platform/vn/Engine.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/TextManager.h"
#include "story/ChapterService.h"
#include "story/ChapterStateService.h"

namespace orvane {

namespace {

// AllChapters is searched before AllSideChapters, so a start script found in both gives the
// former. Null means no match, and Bind then leaves the chapter label alone.
const Chapter* FindChapter(const ChapterStateService& states, const std::string& startScript) {
    for (const auto* list : {&states.AllChapters(), &states.AllSideChapters()}) {
        for (const Chapter* chapter : *list) {
            if (chapter->StartScript == startScript) return chapter;
        }
    }
    return nullptr;
}
}  // namespace

GameSlotView::GameSlotView(std::string name) : Widget(std::move(name)) {
    previewImage_ = &AddChild<Image>("_previewImage");
    chapterText_ = &AddChild<Label>("_chapterText", "Chapter");
    progressText_ = &AddChild<Label>("_progressText");
    dateText_ = &AddChild<Label>("_dateText");
    auto& load = AddCaptionedButton(*this, "_loadButton", "Load");
    auto& save = AddCaptionedButton(*this, "_saveButton", "Save");
    clicks_ += load.OnClick().Subscribe([this] { loadClicked_.Raise(*this); });
    clicks_ += save.OnClick().Subscribe([this] { saveClicked_.Raise(*this); });
}

// The float cast keeps the fraction: 5 of 20 gives 25, where integer division would give 0. 25 of
// 20 gives 125, clamped to 100.
int GameSlotView::ProgressPercent(int completedChapters) {
    auto value = static_cast<int>(static_cast<float>(completedChapters) / kChaptersForFullProgress * 100.0f);
    return std::clamp(value, 0, 100);
}

Task<> GameSlotView::Bind(const IReadOnlyGameSlot& slot) {
    slot_ = &slot;
    auto* states = Engine::TryGetService<ChapterStateService>();
    if (states) {
        if (const Chapter* chapter = FindChapter(*states, slot.LastChapter())) {
            std::string number;
            if (auto* text = Engine::TryGetService<TextManager>()) {
                number = text->GetText(chapter->Localization.Category, chapter->Localization.ChapterNumberKey);
            }
            // An empty or blank text, or no text manager at all, falls back to the chapter's
            // default number.
            if (number.find_first_not_of(" \t\r\n") == std::string::npos) number = chapter->Localization.DefaultNumber;
            chapterText_->SetText(number);
        }
        progressText_->SetText(std::to_string(ProgressPercent(states->GetCountCompletedMainChaptersInSlot(slot))) + "/100%");
    }
    dateText_->SetText(slot.SaveDate());

    auto saveName = ChapterService::SaveNameForSlot(slot.LastChapter(), slot.ID());
    auto* state = Engine::TryGetService<StateManager>();
    // Without a state manager or a save the picture stays as it was; the texts are already set.
    if (!state || !state->SaveExists(saveName)) co_return;
    auto save = co_await state->LoadGameWithoutApplyingAsync(saveName);
    if (save && save->HasThumbnail()) previewImage_->SetSpritePath("save:" + saveName);
}

}  // namespace orvane
