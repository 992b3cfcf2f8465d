#pragma once
// `@showReward`: shows a rewarded video when one becomes ready within the ads' wait time. The
// script waits until the video is started or the wait is over; nothing is granted.
#include "platform/vn/commands/Command.h"

namespace orvane {

class ShowReward : public Command {
public:
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
