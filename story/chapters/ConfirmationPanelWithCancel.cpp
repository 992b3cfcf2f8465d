/*
 * Asks a question with three outcomes and remembers in closed_ whether it ended as Dismissed.
 */
#include "story/chapters/ConfirmationPanelWithCancel.h"

namespace orvane {

ConfirmationPanelWithCancel::ConfirmationPanelWithCancel(std::string name)
    : ConfirmationUI(std::move(name), "Continue the chapter, or start it again for 15 souls?") {
    // A button without a "Caption" label keeps its look.
    if (auto* caption = ConfirmButton().Find<Label>("Caption")) caption->SetText("Continue");
    if (auto* caption = CancelButton().Find<Label>("Caption")) caption->SetText("Restart (15 souls)");
}

Task<ConfirmationUI::Answer> ConfirmationPanelWithCancel::ConfirmWithCancelAsync(std::string message) {
    if (IsBusy()) co_return Answer::Dismissed;  // the open question keeps its own Closed
    // Cleared before the wait, so Closed() does not report the previous question's end while this
    // one is open.
    closed_ = false;
    Answer answer = co_await AskQuestionAsync(std::move(message));
    closed_ = answer == Answer::Dismissed;
    co_return answer;
}

}  // namespace orvane
