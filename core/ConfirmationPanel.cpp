/*
 * Builds a modal dialog and lets a caller await either a yes-or-no answer or the closing of a
 * notice. Both calls go through AskWithButtonsAsync, which packs the question's look into a
 * callback and leaves the queueing and the answer to the base class.
 */
#include "core/ConfirmationPanel.h"

namespace orvane {

namespace {
// Above the menus that ask.
constexpr int kSortingOrder = 200;
}  // namespace

ConfirmationPanel::ConfirmationPanel(std::string name, std::string defaultMessage)
    : AsyncConfirmationPanel(std::move(name)), defaultMessage_(std::move(defaultMessage)) {
    SetModal(true);
    SetSortingOrder(kSortingOrder);
    auto& panel = Root().AddChild<Widget>("Panel");
    message_ = &panel.AddChild<Label>("Message", defaultMessage_);
    auto& accept = AddCaptionedButton(panel, "Accept", "Yes");
    decline_ = &AddCaptionedButton(panel, "Decline", "No");
    auto& close = AddCaptionedButton(panel, "Close", "Close");
    ConnectButtons(&accept, decline_, &close);
}

Task<ConfirmationPanel::Result> ConfirmationPanel::AskWithButtonsAsync(std::string message, bool withDecline,
                                                                        CancellationToken token) {
    // The question may have to queue, so its text is captured by value and applied only when it
    // comes on screen; writing it now would overwrite the question being shown.
    auto onAsked = [this, message = std::move(message), withDecline] {
        message_->SetText(message.empty() ? defaultMessage_ : message);
        // Set for every question, because a notice leaves Decline switched off.
        decline_->SetActive(withDecline);
    };
    Result result = co_await AskAsync(onAsked, std::move(token));
    co_return result;
}

Task<bool> ConfirmationPanel::ConfirmAsync(std::string message, CancellationToken token) {
    Result result = co_await AskWithButtonsAsync(std::move(message), true, std::move(token));
    co_return result == Result::Accept;
}

Task<> ConfirmationPanel::NotifyAsync(std::string message) {
    Result result = co_await AskWithButtonsAsync(std::move(message), false, {});
    (void)result;
}

}  // namespace orvane
