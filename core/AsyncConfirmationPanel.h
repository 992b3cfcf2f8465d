#pragma once
// The base of the awaitable confirmation dialogs. WaitConfirmAsync opens a question and completes
// with the player's answer: Accept, Decline or Close from the dialog's buttons.
//
// One question at a time: a question asked while another is on screen waits its turn behind it,
// and every wait ends with the answer to its own question, so one tap never answers two. The
// dialog is visible exactly while a question is on screen.
//
// Cancelling a question's token answers it Close, whether it is on screen (the next one then
// comes up) or still waiting (it is never shown). Hiding the dialog from outside (Hide, and so
// HideAsync and the UI manager's hide-all) answers Close to every open question.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Button.h"
#include "platform/vn/ManagedUI.h"

namespace orvane {

class AsyncConfirmationPanel : public ManagedUI {
public:
    enum class Result : int { Accept = 0, Decline = 1, Close = 2 };

    explicit AsyncConfirmationPanel(std::string name = {});
    ~AsyncConfirmationPanel() override;

    Task<Result> WaitConfirmAsync(CancellationToken token = {});

    void Hide() override;
    void DestroyUI() override;

    // The question on screen and those waiting behind it.
    size_t OpenQuestionCount() const { return (current_ ? 1 : 0) + waiting_.size(); }

protected:
    // Wires the view's buttons, any of which may be missing; they stay wired until the dialog goes.
    void ConnectButtons(Button* accept, Button* decline, Button* close);
    // `onAsked` runs when the question comes on screen, just before the dialog shows, so a derived
    // dialog writes that question's texts then.
    Task<Result> AskAsync(std::function<void()> onAsked, CancellationToken token);

private:
    struct Question {
        std::function<void()> onAsked;
        CompletionSource<Result> answered;
        Result answer = Result::Close;
    };
    using QuestionPtr = std::shared_ptr<Question>;

    void Answer(Result result);
    void AskNext();
    // Ends the question on screen and brings up the next before the answer is delivered, so a
    // waiter that asks again at once queues behind those already waiting.
    void Finish(Result result);
    void Withdraw(const QuestionPtr& question);
    std::deque<QuestionPtr> TakeOpenQuestions();
    static void Deliver(Question& question, Result result);

    SubscriptionBag buttonClicks_;
    QuestionPtr current_;
    std::deque<QuestionPtr> waiting_;
    // Expires first when the dialog goes, so a wait that resumes during destruction leaves it alone.
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace orvane
