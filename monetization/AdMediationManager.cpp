#include "monetization/AdMediationManager.h"

namespace orvane {

std::optional<AdKind> ToSdkAdType(AdType type) {
    switch (type) {
        case AdType::Rewarded: return AdKind::Rewarded;
        case AdType::Interstitial: return AdKind::Interstitial;
        case AdType::Banner: break;
    }
    return std::nullopt;
}

AdMediationManager::AdMediationManager(std::shared_ptr<IAdsSdk> sdk) : manager_(std::move(sdk)) {
    if (manager_) manager_->Initialize(true);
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
        manager_->Load(*kind);
    }
}

}  // namespace orvane
