#pragma once
// The engine service that owns the ad mediation wrapper: whether an ad can be shown now, and the
// show calls that start an ad as soon as one is ready, waiting at most the configured time.
// The ads SDK is the shared one of SdkHost. A show call still waiting when the service is
// destroyed gives false.
#include <memory>

#include "monetization/AdMediationManager.h"
#include "monetization/AdsConfiguration.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"

namespace orvane {

class AdsService : public EngineService {
public:
    AdsService() = default;
    ~AdsService() override;
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;

    Task<> InitializeAsync() override;
    void ResetService() override {}
    void DestroyService() override;

    bool IsInitialized() const { return isInitialized_; }
    bool IsEnabled() const { return isEnable_; }
    // Initialized, an ad of the kind ready and enabled; reading them shows nothing.
    bool LoadedRewardVideo() const;
    bool LoadedInterstitialVideo() const;

    // Whether interstitials are off for this player. Nothing switches them off yet: ads bought
    // off, an active premium club and an ads-off offer will answer here once they exist.
    // Rewarded ads are never blocked.
    bool AdsBlocked() const { return false; }

    // True once an ad was started (not watched): polls every frame for a ready ad for up to
    // WaitAdTime seconds of scaled time, then gives false. Neither looks at IsInitialized; callers
    // that care read LoadedRewardVideo first.
    Task<bool> TryShowRewardVideo();
    // False at once while AdsBlocked; otherwise as above with an interstitial.
    Task<bool> TryShowInterstitialVideo();

    const AdsConfiguration& Configuration() const;

    // The wrapper's rewarded-ad callbacks; null before the service has started the wrapper. Only
    // RewardEvent says a video was watched: a started video may still be closed early.
    Event<>* RewardEvent() { return mediationManager_ ? &mediationManager_->OnRewardedAdCompleted : nullptr; }
    Event<>* RewardedVideoClosedEvent() { return mediationManager_ ? &mediationManager_->OnRewardedAdClosed : nullptr; }
    Event<const std::string&>* RewardedVideoFailEvent() {
        return mediationManager_ ? &mediationManager_->OnRewardedAdFailedToShow : nullptr;
    }

private:
    struct ShowTexts;

    Task<> StartMediationAsync(CancellationToken token);
    Task<bool> TryShowVideo(AdType type, const ShowTexts& texts);

    std::unique_ptr<AdMediationManager> mediationManager_;
    bool isInitialized_ = false;
    bool isEnable_ = false;
    CancellationSource cancellationSource_;
};

}  // namespace orvane
