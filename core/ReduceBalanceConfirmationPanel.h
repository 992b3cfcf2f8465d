#pragma once
// "Spend N souls?": the confirmation of a soul payment. Each question shows its own amount when
// it comes on screen.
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

    using AsyncConfirmationPanel::WaitConfirmAsync;
    Task<Result> WaitConfirmAsync(int souls, CancellationToken token) override;

    Label& SoulsLabel() const { return *souls_; }
    Button& AcceptButton() const { return *accept_; }
    Button& DeclineButton() const { return *decline_; }
    Button& CloseButton() const { return *close_; }

private:
    Label* souls_ = nullptr;
    Button* accept_ = nullptr;
    Button* decline_ = nullptr;
    Button* close_ = nullptr;
};

}  // namespace orvane
