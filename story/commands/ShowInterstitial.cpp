/*
 * Awaits the ads service's attempt and ignores its bool result, so the script continues alike with
 * or without an ad.
 */
#include "story/commands/ShowInterstitial.h"

#include "monetization/AdsService.h"
#include "platform/vn/Engine.h"

namespace orvane {

Task<> ShowInterstitial::ExecuteAsync(CancellationToken) {
    auto* ads = Engine::TryGetService<AdsService>();
    if (!ads) co_return;
    Task<bool> showing = ads->TryShowInterstitialVideo();
    co_await showing;
}

}  // namespace orvane
