/*
 * Shows questions one at a time and gives each asker its answer through a coroutine. AskAsync
 * queues a question, and AskNext moves the oldest to the screen once current_ is free; a button, a
 * hide or a canceled token then settles it through Deliver. Delivery can resume the asker at once,
 * and that code may ask again, so the panel's own state is brought up to date before it.
 */
#include "core/AsyncConfirmationPanel.h"

#include <algorithm>
#include <utility>

namespace orvane {

AsyncConfirmationPanel::AsyncConfirmationPanel(std::string name) : ManagedUI(std::move(name)) {}

AsyncConfirmationPanel::~AsyncConfirmationPanel() {
    // Expires the weak pointers first, so an asker resumed from here on does not call Withdraw on
    // a dying panel.
    lifetime_.reset();
    for (auto& question : TakeOpenQuestions()) Deliver(*question, Result::Close);
}

Task<AsyncConfirmationPanel::Result> AsyncConfirmationPanel::WaitConfirmAsync(CancellationToken token) {
    return AskAsync({}, std::move(token));
}

void AsyncConfirmationPanel::Hide() {
    // Taken out before anything is delivered, so a question asked by a resumed waiter is not
    // closed along with these.
    auto open = TakeOpenQuestions();
    ManagedUI::Hide();
    for (auto& question : open) Deliver(*question, Result::Close);
}

void AsyncConfirmationPanel::DestroyUI() { Hide(); }

void AsyncConfirmationPanel::ConnectButtons(Button* accept, Button* decline, Button* close) {
    const std::pair<Button*, Result> wiring[] = {{accept, Result::Accept}, {decline, Result::Decline}, {close, Result::Close}};
    for (const auto& [button, result] : wiring) {
        if (!button) continue;
        const Result answer = result;
        buttonClicks_ += button->OnClick().Subscribe([this, answer] { Answer(answer); });
    }
}

Task<AsyncConfirmationPanel::Result> AsyncConfirmationPanel::AskAsync(std::function<void()> onAsked,
                                                                     CancellationToken token) {
    if (token.IsCancellationRequested()) co_return Result::Close;
    auto question = std::make_shared<Question>();
    question->onAsked = std::move(onAsked);
    const std::weak_ptr<char> alive = lifetime_;
    waiting_.push_back(question);
    AskNext();
    const bool canceled = co_await question->answered.Wait(token).OrCanceled();
    if (canceled && !alive.expired()) Withdraw(question);
    // Read from the shared question and not from the panel, which may be gone by now.
    co_return question->answer;
}

void AsyncConfirmationPanel::Answer(Result result) {
    if (current_) Finish(result);  // a tap with no question on screen answers nothing
}

void AsyncConfirmationPanel::AskNext() {
    if (current_ || waiting_.empty()) return;
    current_ = waiting_.front();
    waiting_.pop_front();
    if (current_->onAsked) current_->onAsked();
    ManagedUI::Show();
}

void AsyncConfirmationPanel::Finish(Result result) {
    QuestionPtr question = std::exchange(current_, nullptr);
    if (!question) return;
    ManagedUI::Hide();
    AskNext();
    Deliver(*question, result);  // last: the waiter goes on inside this call
}

void AsyncConfirmationPanel::Withdraw(const QuestionPtr& question) {
    if (current_ == question) {
        Finish(Result::Close);
        return;
    }
    auto found = std::find(waiting_.begin(), waiting_.end(), question);
    if (found == waiting_.end()) return;
    waiting_.erase(found);
    Deliver(*question, Result::Close);
}

std::deque<AsyncConfirmationPanel::QuestionPtr> AsyncConfirmationPanel::TakeOpenQuestions() {
    std::deque<QuestionPtr> open = std::exchange(waiting_, {});
    // With A on screen and B and C waiting, the result is A, B, C, the order of asking.
    if (current_) open.push_front(std::exchange(current_, nullptr));
    return open;
}

void AsyncConfirmationPanel::Deliver(Question& question, Result result) {
    if (question.answered.IsCompleted()) return;
    // Stored before the signal, since the waiter reads it while TrySetResult is still running.
    question.answer = result;
    question.answered.TrySetResult(result);
}

}  // namespace orvane
