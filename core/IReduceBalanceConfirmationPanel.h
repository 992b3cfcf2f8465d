#pragma once
// The dialog that asks the player to confirm a payment in souls.
#include "core/AsyncConfirmationPanel.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"

namespace orvane {

class IReduceBalanceConfirmationPanel {
public:
    virtual ~IReduceBalanceConfirmationPanel() = default;
    virtual Task<AsyncConfirmationPanel::Result> WaitConfirmAsync(int souls, CancellationToken token) = 0;
};

}  // namespace orvane
