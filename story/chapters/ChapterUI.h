#pragma once
// A developer card: shows a chapter's name and moves it one state on per tap (Unlock to Playing,
// Playing to Completed, with every rule of the chapter states), then saves the global state.
// Its "_resetButton" sets the story back to the chapter. Nothing in the game places it.
#include <string>

#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "story/Chapter.h"
#include "story/chapters/ResetChapterButton.h"

namespace orvane {

class ChapterStateService;

class ChapterUI final : public Button {
public:
    explicit ChapterUI(std::string name);

    void Bind(const Chapter& chapter);
    ResetChapterButton& ResetButton() const { return *resetButton_; }

private:
    void OnTap();

    Label* chapterNameText_;
    ResetChapterButton* resetButton_;
    ChapterStateService* service_;
    const Chapter* bindedChapter_ = nullptr;
    Subscription click_;
};

}  // namespace orvane
