/*
 * Serves both main and side chapters in progress. The flag given at construction picks the card's
 * name and the action a tap starts; without a bound chapter a tap does nothing.
 */
#include "story/chapters/PlayingChapterUI.h"

#include "story/chapters/ChapterActions.h"

namespace orvane {

PlayingChapterUI::PlayingChapterUI(bool side) : ChapterBaseUI(side ? "PlayingSideChapterUI" : "PlayingChapterUI"), side_(side) {
    AddChild<Label>("TextContinue", "Continue");
}

void PlayingChapterUI::Bind(const Chapter& chapter) {
    ChapterBaseUI::Bind(chapter);
    CheckCorrectState(ChapterStateEnum::Playing);
}

void PlayingChapterUI::OnTap() {
    if (!bindedChapter_) return;
    if (side_) ChapterActions::ContinueOrRestartSideAsync(*bindedChapter_).Forget();
    else ChapterActions::ContinueOrRestartMainAsync(*bindedChapter_).Forget();
}

}  // namespace orvane
