/*
 * Replays a finished side chapter on tap. Unlike the main card it has no stamps, and its warning
 * is registered under its own class name, so that text can differ from the main card's.
 */
#include "story/chapters/CompletedSideChapterUI.h"

#include "platform/vn/LocalizedStaticField.h"
#include "story/chapters/ChapterActions.h"
#include "story/chapters/CompletedChapterUI.h"

namespace orvane {

// Starts from the constexpr default and not from CompletedChapterUI::ConfirmationMessage, because
// the order in which statics of two source files are initialised is not fixed.
std::string CompletedSideChapterUI::ConfirmationMessage = CompletedChapterUI::kDefaultConfirmationMessage;
namespace {
const bool registered = LocalizedStaticField::Register("CompletedSideChapterUI", "ConfirmationMessage",
                                                       &CompletedSideChapterUI::ConfirmationMessage,
                                                       CompletedChapterUI::kDefaultConfirmationMessage);
}

CompletedSideChapterUI::CompletedSideChapterUI() : ChapterBaseUI("CompletedSideChapterUI") {
    (void)registered;
    AddChild<Label>("TextReplay", "Replay");
}

void CompletedSideChapterUI::Bind(const Chapter& chapter) {
    ChapterBaseUI::Bind(chapter);
    CheckCorrectState(ChapterStateEnum::Completed);
}

void CompletedSideChapterUI::OnTap() {
    if (bindedChapter_) ChapterActions::ReplaySideAsync(*bindedChapter_, ConfirmationMessage).Forget();
}

}  // namespace orvane
