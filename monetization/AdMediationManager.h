#pragma once
// The game's wrapper of the ad mediation SDK: starts it with its consent flow, tells whether an
// ad of a kind is ready and shows it. The SDK raises its callbacks on the main thread.
#include <memory>
#include <optional>

#include "platform/sdk/IAdsSdk.h"
#include "platform/tasks/Event.h"
#include "platform/tasks/Subscription.h"

namespace orvane {

// The game's ad kinds. The SDK has no banners, so a banner is never ready and never shown.
enum class AdType { Banner = 0, Rewarded = 1, Interstitial = 2 };

std::optional<AdKind> ToSdkAdType(AdType type);

class AdMediationManager {
public:
    // Starts the SDK (consent flow on); a null SDK leaves a wrapper that has no ads.
    explicit AdMediationManager(std::shared_ptr<IAdsSdk> sdk);

    bool IsReadyAd(AdType type) const;
    // Shows a ready ad, or asks the SDK to load one when none is ready.
    void ShowAd(AdType type);

    // The SDK's rewarded-ad callbacks: the reward earned (the ad was watched), the close, a
    // failed show (its error).
    Event<> OnRewardedAdCompleted;
    Event<> OnRewardedAdClosed;
    Event<const std::string&> OnRewardedAdFailedToShow;

private:
    std::shared_ptr<IAdsSdk> manager_;
    SubscriptionBag sdkEvents_;
};

}  // namespace orvane
