/*
 * Brings up the ad mediation wrapper over a few frames and then serves show calls by polling it
 * once a frame. InitializeAsync passes a token of the service's cancellation source to
 * StartMediationAsync, which makes the wrapper and raises the two flags last. Both public show
 * calls pick an ad kind with its log texts and meet in TryShowVideo. DestroyService and the
 * destructor cancel the same source, which ends a show still waiting there.
 */
#include "monetization/AdsService.h"

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SdkHost.h"
#include "platform/tasks/Awaitables.h"
#include "platform/vn/Engine.h"

namespace orvane {

// The log lines of one show call. notLoaded is logged after each further frame waited, not as a
// final result.
struct AdsService::ShowTexts {
    const char* start;
    const char* loaded;
    const char* timeOut;
    const char* notLoaded;
};

namespace {

// The texts are the ones support searches device logs for, stray brackets included.
constexpr const char* kRewardStart = "<b><AdsService</b> Start loading reward ads";
constexpr const char* kRewardLoaded = "<b>AdsService</b> Reward ads loaded";
constexpr const char* kRewardTimeOut = "<b><AdsService</b> Reward ads loading time is out";
constexpr const char* kRewardNotLoaded = "<b>AdsService</b> Reward ads the didn't load";
constexpr const char* kInterstitialStart = "<b>AdsService</b> Start loading Interstitial ads";
constexpr const char* kInterstitialLoaded = "<b>AdsService</b> Interstitial ads loaded";
constexpr const char* kInterstitialTimeOut = "<b>AdsService</b> Interstitial ads loading time is out";
constexpr const char* kInterstitialNotLoaded = "<b><AdsService</b> Interstitial ads the didn't load";

}  // namespace

// Also when the engine is dropped without its destroy step: no show loop outlives the service.
AdsService::~AdsService() { cancellationSource_.Cancel(); }

Task<> AdsService::InitializeAsync() {
    auto token = cancellationSource_.Token();
    co_await EndOfFrame(token);
    co_await StartMediationAsync(token);
}

Task<> AdsService::StartMediationAsync(CancellationToken token) {
    // A call after a finished start keeps the wrapper: the pointers RewardEvent and its siblings
    // hand out point into it.
    if (isInitialized_) co_return;
    mediationManager_ = std::make_unique<AdMediationManager>(SdkHost::Shared().ads);
    co_await EndOfFrame(token);
    (void)Configuration();  // loaded now, so a broken file is reported at start
    // Set last, so both Loaded checks answer false until the start is complete. TryShowVideo looks
    // at the wrapper alone and not at these flags.
    isInitialized_ = true;
    isEnable_ = true;
}

void AdsService::DestroyService() { cancellationSource_.Cancel(); }

const AdsConfiguration& AdsService::Configuration() const { return Engine::GetConfiguration<AdsConfiguration>(); }

bool AdsService::LoadedRewardVideo() const {
    return isInitialized_ && mediationManager_ && mediationManager_->IsReadyAd(AdType::Rewarded) && isEnable_;
}

bool AdsService::LoadedInterstitialVideo() const {
    return isInitialized_ && mediationManager_ && mediationManager_->IsReadyAd(AdType::Interstitial) && isEnable_;
}

Task<bool> AdsService::TryShowRewardVideo() {
    // Static because TryShowVideo is a coroutine that keeps just a reference to the texts while it
    // waits.
    static constexpr ShowTexts texts{kRewardStart, kRewardLoaded, kRewardTimeOut, kRewardNotLoaded};
    co_return co_await TryShowVideo(AdType::Rewarded, texts);
}

Task<bool> AdsService::TryShowInterstitialVideo() {
    if (AdsBlocked()) co_return false;
    static constexpr ShowTexts texts{kInterstitialStart, kInterstitialLoaded, kInterstitialTimeOut,
                                     kInterstitialNotLoaded};
    co_return co_await TryShowVideo(AdType::Interstitial, texts);
}

Task<bool> AdsService::TryShowVideo(AdType type, const ShowTexts& texts) {
    // Held by the frame: a destroy cancels it while the service still exists, and the loop ends
    // without touching the service again.
    auto token = cancellationSource_.Token();
    double wait = Configuration().WaitAdTime;
    Log::Info(texts.start);
    while (true) {
        // Checked before time is taken off, so a ready ad is shown even with a wait of 0. With a
        // wait of 1 and frames of 0.4 s, wait goes 0.6, 0.2, -0.2: three checks, then the
        // time-out.
        if (mediationManager_ && mediationManager_->IsReadyAd(type)) {
            Log::Info(texts.loaded);
            mediationManager_->ShowAd(type);
            co_return true;
        }
        wait -= Time::DeltaTime();
        if (wait < 0) {
            Log::Info(texts.timeOut);
            co_return false;
        }
        const bool canceled = co_await NextFrame(token).OrCanceled();
        if (canceled) co_return false;
        Log::Info(texts.notLoaded);
    }
}

}  // namespace orvane
