#include "story/chapters/LockChapterUI.h"

namespace orvane {

LockChapterUI::LockChapterUI() : ChapterBaseUI("LockChapterUI") { AddChild<Label>("TextLocked", "Locked"); }

void LockChapterUI::Bind(const Chapter& chapter) {
    ChapterBaseUI::Bind(chapter);
    CheckCorrectState(ChapterStateEnum::Lock);
    // No number or title: the template's caption alone, in the player's language.
    LocalizeStaticLabels();
}

}  // namespace orvane
