#include "monetization/InterstitialPacer.h"

#include <limits>

#include "core/AnalyticService.h"
#include "monetization/AdsService.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/vn/Engine.h"

namespace orvane {

namespace {

struct PacerState {
    double lastShown = -std::numeric_limits<double>::infinity();
    InterstitialPacer::AdCountdown countdown;
};

PacerState& State() {
    static PacerState state;
    static const bool registered = StaticState::OnReset([] { state = PacerState{}; });
    (void)registered;
    return state;
}

// Looked up afresh after every await: the service may be gone by then.
AdsService* ReadyAdsService() {
    auto* ads = Engine::TryGetService<AdsService>();
    if (!ads || ads->AdsBlocked() || !ads->LoadedInterstitialVideo()) return nullptr;
    return ads;
}

}  // namespace

bool InterstitialPacer::IsDue() {
    const double now = Time::RealtimeSinceStartup();
    return now >= GraceSeconds && now - State().lastShown >= MinIntervalSeconds;
}

void InterstitialPacer::SetAdCountdown(AdCountdown countdown) { State().countdown = std::move(countdown); }

Task<bool> InterstitialPacer::TryShowAsync(std::string placement) {
    if (!IsDue() || !ReadyAdsService()) co_return false;
    State().lastShown = Time::RealtimeSinceStartup();

    // A copy lives in this frame, so replacing the countdown meanwhile cannot free the one running.
    auto countdown = State().countdown;
    if (countdown) {
        const bool accepted = co_await countdown(placement);
        if (!accepted) co_return false;
    }

    // The club may have been bought during the countdown.
    auto* ads = ReadyAdsService();
    if (!ads) co_return false;
    Log::Info("[Ads] interstitial at '" + placement + "'");
    if (auto* analytics = Engine::TryGetService<AnalyticService>()) {
        analytics->SendOtherEvent("ads", "interstitial", placement);
    }
    const bool shown = co_await ads->TryShowInterstitialVideo();
    co_return shown;
}

}  // namespace orvane
