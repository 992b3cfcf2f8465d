#pragma once
// "Spend N souls?": the confirmation of a soul payment. Each question shows its own amount when
// it comes on screen. The question and the button captions are text records of the category
// "ReduceBalanceConfirmationPanel" (keys "Question", "Accept", "Decline", "Close") in the current
// locale, read when a question comes up and when the locale changes; the English texts written
// here stand in for a record that is missing or blank.
#include <string>

#include "core/AsyncConfirmationPanel.h"
#include "core/IReduceBalanceConfirmationPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace orvane {

class ReduceBalanceConfirmationPanel : public AsyncConfirmationPanel, public IReduceBalanceConfirmationPanel {
public:
    static constexpr const char* kDefaultName = "ReduceBalanceConfirmationPanel";

    explicit ReduceBalanceConfirmationPanel(std::string name = kDefaultName);

    static constexpr const char* kTextCategory = "ReduceBalanceConfirmationPanel";

    using AsyncConfirmationPanel::WaitConfirmAsync;
    Task<Result> WaitConfirmAsync(int souls, CancellationToken token) override;

    Task<> InitializeAsync() override;
    void OnLocaleChanged() override;

    Label& QuestionLabel() const { return *question_; }

    Label& SoulsLabel() const { return *souls_; }
    Button& AcceptButton() const { return *accept_; }
    Button& DeclineButton() const { return *decline_; }
    Button& CloseButton() const { return *close_; }

private:
    // The question and the captions from the locale's records, or their English defaults.
    void WriteTexts();

    Label* question_ = nullptr;
    Label* souls_ = nullptr;
    Button* accept_ = nullptr;
    Button* decline_ = nullptr;
    Button* close_ = nullptr;
};

}  // namespace orvane
