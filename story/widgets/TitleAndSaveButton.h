#pragma once
// The in-story way out: asks "ConfirmationUI", saves the chapter, resets the story state and shows
// the title UI. The pause UI "PauseUI" is hidden before the question.
#include <string>

#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Button.h"

namespace orvane {

class TitleAndSaveButton final : public Button {
public:
    static constexpr const char* kConfirmationUI = "ConfirmationUI";
    static constexpr const char* kPauseUI = "PauseUI";
    static const std::string ConfirmationMessage;

    explicit TitleAndSaveButton(std::string name);

    void OnButtonClick();
    Task<> ExitToTitleAsync();

private:
    Subscription click_;
};

}  // namespace orvane
