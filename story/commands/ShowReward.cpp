/*
 * Awaits the ads service's attempt and ignores its bool result; without the service the script
 * goes straight on.
 */
#include "story/commands/ShowReward.h"

#include "monetization/AdsService.h"
#include "platform/vn/Engine.h"

namespace orvane {

Task<> ShowReward::ExecuteAsync(CancellationToken) {
    auto* ads = Engine::TryGetService<AdsService>();
    if (!ads) co_return;
    Task<bool> showing = ads->TryShowRewardVideo();
    co_await showing;
}

}  // namespace orvane
