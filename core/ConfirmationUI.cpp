/*
 * Builds a modal three-button dialog, translates the base class's results into its own answers and
 * takes its standing texts from the text manager. The base would queue a second question; here it
 * is turned away before it gets that far. The message and the buttons on offer are set anew each
 * time a question comes on screen.
 */
#include "core/ConfirmationUI.h"

#include "platform/vn/Engine.h"
#include "platform/vn/TextManager.h"

namespace orvane {

namespace {
constexpr const char* kCategory = "DefaultUI";


// A button without a "Caption" label is left as it is.
void SetCaption(Button& button, const std::string& text) {
    if (auto* caption = button.Find<Label>("Caption")) caption->SetText(text);
}
}  // namespace

ConfirmationUI::ConfirmationUI(std::string name, std::string defaultMessage)
    : AsyncConfirmationPanel(std::move(name)), defaultMessage_(std::move(defaultMessage)) {
    SetModal(true);
    message_ = &Root().AddChild<Label>("Message", defaultMessage_);
    confirm_ = &AddCaptionedButton(Root(), "Confirm", "Yes");
    cancel_ = &AddCaptionedButton(Root(), "Cancel", "No");
    close_ = &AddCaptionedButton(Root(), "Close", "X");
    ConnectButtons(confirm_, cancel_, close_);
}

Task<> ConfirmationUI::InitializeAsync() {
    // Replaces the constructor's texts at startup, without waiting for a first change of locale.
    OnLocaleChanged();
    co_return;
}

void ConfirmationUI::OnLocaleChanged() {
    auto* text = Engine::TryGetService<TextManager>();
    if (!text) return;
    // A missing or empty record keeps the text already held, which may be the one from the
    // previous locale.
    if (auto record = text->TryGetText(kCategory, Name() + ".Message"); record && !record->empty()) defaultMessage_ = *record;
    // While a question is open the label belongs to it; the new default then serves the next
    // question asked with an empty message.
    if (!IsBusy()) message_->SetText(defaultMessage_);
    if (auto record = text->TryGetText(kCategory, Name() + ".Confirm"); record && !record->empty()) SetCaption(*confirm_, *record);
    if (auto record = text->TryGetText(kCategory, Name() + ".Cancel"); record && !record->empty()) SetCaption(*cancel_, *record);
}

Task<ConfirmationUI::Answer> ConfirmationUI::AskWithButtonsAsync(std::string message, bool withCancel,
                                                                 CancellationToken token) {
    // Must come before AskAsync, which counts this question as open and would queue it behind the
    // other.
    if (IsBusy()) co_return Answer::Dismissed;
    auto onAsked = [this, message = std::move(message), withCancel] {
        message_->SetText(message.empty() ? defaultMessage_ : message);
        confirm_->SetActive(true);
        // A notice hides Cancel, so each question sets it again.
        cancel_->SetActive(withCancel);
        close_->SetActive(true);
    };
    Result result = co_await AskAsync(std::move(onAsked), std::move(token));
    switch (result) {
        case Result::Accept: co_return Answer::Yes;
        case Result::Decline: co_return Answer::No;
        // Also reached when the token is cancelled or the dialog is hidden, so neither reads as a
        // No.
        case Result::Close: break;
    }
    co_return Answer::Dismissed;
}

Task<ConfirmationUI::Answer> ConfirmationUI::AskQuestionAsync(std::string message, CancellationToken token) {
    return AskWithButtonsAsync(std::move(message), true, std::move(token));
}

// Dismissed counts as not confirmed, so a call made while the dialog is busy gives false at once.
Task<bool> ConfirmationUI::ConfirmAsync(std::string message, CancellationToken token) {
    Answer answer = co_await AskQuestionAsync(std::move(message), std::move(token));
    co_return answer == Answer::Yes;
}

Task<> ConfirmationUI::NotifyAsync(std::string message) {
    Answer answer = co_await AskWithButtonsAsync(std::move(message), false, {});
    (void)answer;
}

}  // namespace orvane
