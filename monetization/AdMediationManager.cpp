/*
 * Translates the game's ad kinds to the SDK's and forwards the SDK's rewarded-ad callbacks as the
 * game's own events. Calls go down through ToSdkAdType; closes and failed shows of other kinds are
 * dropped on the way up.
 */
#include "monetization/AdMediationManager.h"

namespace orvane {

std::optional<AdKind> ToSdkAdType(AdType type) {
    switch (type) {
        case AdType::Rewarded: return AdKind::Rewarded;
        case AdType::Interstitial: return AdKind::Interstitial;
        case AdType::Banner: break;
    }
    // Banner and values outside the enumeration end here.
    return std::nullopt;
}

AdMediationManager::AdMediationManager(std::shared_ptr<IAdsSdk> sdk) : manager_(std::move(sdk)) {
    if (!manager_) return;
    sdkEvents_ += manager_->OnRewardEarned.Subscribe([this](const std::string&) { OnRewardedAdCompleted.Raise(); });
    sdkEvents_ += manager_->OnAdClosed.Subscribe([this](AdKind kind, const std::string&) {
        if (kind == AdKind::Rewarded) OnRewardedAdClosed.Raise();
    });
    sdkEvents_ += manager_->OnAdShowFailed.Subscribe([this](AdKind kind, const std::string& error) {
        if (kind == AdKind::Rewarded) OnRewardedAdFailedToShow.Raise(error);
    });
    // Started after the subscriptions, so that a callback raised during the start is not missed.
    manager_->Initialize(true);
}

bool AdMediationManager::IsReadyAd(AdType type) const {
    auto kind = ToSdkAdType(type);
    return manager_ && kind && manager_->IsReady(*kind);
}

void AdMediationManager::ShowAd(AdType type) {
    auto kind = ToSdkAdType(type);
    if (!manager_ || !kind) return;
    if (manager_->IsReady(*kind)) {
        manager_->Show(*kind, "");
    } else {
        // This only asks for a load: the caller has to call ShowAd again once an ad is ready.
        manager_->Load(*kind);
    }
}

}  // namespace orvane
