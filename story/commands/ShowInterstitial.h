#pragma once
// `@showInterstitial`: shows an interstitial when one becomes ready within the ads' wait time,
// unpaced. The script waits until the ad is started or the wait is over.
#include "platform/vn/commands/Command.h"

namespace orvane {

class ShowInterstitial : public Command {
public:
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
