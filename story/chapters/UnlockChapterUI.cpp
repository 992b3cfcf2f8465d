/*
 * Starts a main or side chapter on tap. The flag given at construction picks the card's name and
 * the start action; a tap before Bind does nothing.
 */
#include "story/chapters/UnlockChapterUI.h"

#include "story/chapters/ChapterActions.h"

namespace orvane {

UnlockChapterUI::UnlockChapterUI(bool side) : ChapterBaseUI(side ? "UnlockSideChapterUI" : "UnlockChapterUI"), side_(side) {
    AddChild<Label>("TextPlay", "Play");
}

void UnlockChapterUI::Bind(const Chapter& chapter) {
    ChapterBaseUI::Bind(chapter);
    CheckCorrectState(ChapterStateEnum::Unlock);
}

void UnlockChapterUI::OnTap() {
    if (!bindedChapter_) return;
    if (side_) ChapterActions::StartSideAsync(*bindedChapter_).Forget();
    else ChapterActions::StartMainAsync(*bindedChapter_).Forget();
}

}  // namespace orvane
