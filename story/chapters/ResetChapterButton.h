#pragma once
// A developer button that, after "ConfirmationResetChapterUI" says yes, sets the story back to its
// chapter: the chapter Unlock and every later main chapter Lock, then saves the global state.
#include <string>

#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Button.h"
#include "story/Chapter.h"

namespace orvane {

class ResetChapterButton final : public Button {
public:
    static constexpr const char* kConfirmationUI = "ConfirmationResetChapterUI";

    explicit ResetChapterButton(std::string name);

    const orvane::Chapter* Chapter() const { return chapter_; }
    void SetChapter(const orvane::Chapter* chapter) { chapter_ = chapter; }
    Task<> ResetChapterAsync();

private:
    const orvane::Chapter* chapter_ = nullptr;
    Subscription click_;
};

}  // namespace orvane
