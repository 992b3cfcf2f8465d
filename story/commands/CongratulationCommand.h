#pragma once
// `@congratulation`: shows the generic window with what it already holds and holds the script
// until its cancel button is pressed. `@rating` shows the rating dialog and holds the script until
// the dialog closes; without one it warns and goes on.
#include "platform/vn/commands/Command.h"

namespace orvane {

class CongratulationCommand final : public Command {
public:
    Task<> ExecuteAsync(CancellationToken token) override;

private:
    bool waitingForInput_ = false;
};

class RatingCommand final : public Command {
public:
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
