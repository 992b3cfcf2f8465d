#pragma once
// A question with a message and three buttons, "Confirm", "Cancel" and "Close". It asks one
// question at a time: asked while busy it answers Dismissed at once, so a second tap on whatever
// opened it never reads as an answer. An empty message keeps the dialog's own text.
//
// Widgets: label "Message"; buttons "Confirm", "Cancel", "Close", each with a label "Caption".
#include <string>

#include "core/AsyncConfirmationPanel.h"
#include "platform/ui/Label.h"

namespace orvane {

class ConfirmationUI : public AsyncConfirmationPanel {
public:
    enum class Answer { Yes, No, Dismissed };

    explicit ConfirmationUI(std::string name = {}, std::string defaultMessage = {});

    // Confirm answers Yes, Cancel No, Close (or hiding the dialog) Dismissed.
    Task<Answer> AskQuestionAsync(std::string message, CancellationToken token = {});
    // Yes or not.
    Task<bool> ConfirmAsync(std::string message, CancellationToken token = {});
    // A notice: only the confirm button is offered; completes when it is closed either way.
    Task<> NotifyAsync(std::string message);

    bool IsBusy() const { return OpenQuestionCount() > 0; }
    Label& Message() const { return *message_; }
    Button& ConfirmButton() const { return *confirm_; }
    Button& CancelButton() const { return *cancel_; }
    Button& CloseButton() const { return *close_; }

    // Rewrites the dialog's own text, and the captions, from the records "<name>.Message",
    // "<name>.Confirm", "<name>.Cancel" of category "DefaultUI" when they exist.
    void OnLocaleChanged() override;
    Task<> InitializeAsync() override;

private:
    Task<Answer> AskWithButtonsAsync(std::string message, bool withCancel, CancellationToken token);

    std::string defaultMessage_;
    Label* message_ = nullptr;
    Button* confirm_ = nullptr;
    Button* cancel_ = nullptr;
    Button* close_ = nullptr;
};

}  // namespace orvane
