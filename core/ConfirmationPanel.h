#pragma once
// A yes-or-no question with the dialog's own text ("Message"), and the same dialog as a notice
// with only its "Accept" button. An empty message keeps the dialog's own text.
//
// Widgets: label "Message"; buttons "Accept", "Decline", "Close", each with a label "Caption".
#include <string>

#include "core/AsyncConfirmationPanel.h"
#include "platform/ui/Label.h"

namespace orvane {

class ConfirmationPanel : public AsyncConfirmationPanel {
public:
    ConfirmationPanel(std::string name, std::string defaultMessage);

    // Accept is yes; Decline, Close and hiding the dialog are no.
    Task<bool> ConfirmAsync(std::string message, CancellationToken token = {});
    // Completes when the notice is closed, whichever way.
    Task<> NotifyAsync(std::string message);

    Label& Message() const { return *message_; }

private:
    Task<Result> AskWithButtonsAsync(std::string message, bool withDecline, CancellationToken token);

    std::string defaultMessage_;
    Label* message_ = nullptr;
    Button* decline_ = nullptr;
};

}  // namespace orvane
