// The ads service: readiness, and the show calls that wait a few seconds for an ad.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "monetization/AdsService.h"
#include "platform/engine/Log.h"
#include "platform/sdk/LocalAdsSdk.h"
#include "platform/sdk/SdkHost.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"

namespace orvane {
namespace {

class AdsServiceTest : public testing::EngineFixture {
protected:
    // Registers the service type once. Start() destroys and initialises the engine without
    // registering again, so the registration has to outlast Engine::Destroy().
    AdsServiceTest() { Engine::AddService<AdsService>(); }

    // A fresh engine over a fresh SDK, which starts loading both kinds when the service starts
    // it; each is ready the set delay (unscaled seconds) later.
    void Start(LocalAdsSdk::Settings settings) {
        Engine::Destroy();
        // The fixture keeps its own reference, so tests can ask the SDK what is showing after the
        // host has taken the services.
        sdk = std::make_shared<LocalAdsSdk>(settings);
        SdkServices services;
        services.ads = sdk;
        // The SDK has to be in the host before the engine initialises, because the service starts
        // it during that step.
        SdkHost::Replace(std::move(services));
        Run(Engine::InitializeAsync());
    }
    void Start(double rewardedDelay, double interstitialDelay) {
        LocalAdsSdk::Settings settings;
        settings.rewarded.readyDelaySeconds = rewardedDelay;
        settings.interstitial.readyDelaySeconds = interstitialDelay;
        Start(settings);
    }

    AdsService& Ads() { return Engine::GetService<AdsService>(); }

    std::shared_ptr<LocalAdsSdk> sdk;
};

TEST_F(AdsServiceTest, LoadedRewardVideoNeedsTheServiceUpAndAnAdReadyAndShowsNothing) {
    // Built by hand and not started by an engine, so it has to answer false without an SDK behind
    // it.
    AdsService idle;
    EXPECT_FALSE(idle.IsInitialized());
    EXPECT_FALSE(idle.LoadedRewardVideo());

    Start(1, 1);
    EXPECT_TRUE(Ads().IsInitialized());
    EXPECT_TRUE(Ads().IsEnabled());
    EXPECT_FALSE(Ads().LoadedRewardVideo());
    // The extra tenth of a second leaves room for the frame in which the load lands.
    loop.AdvanceSeconds(1.1);
    EXPECT_TRUE(Ads().LoadedRewardVideo());
    EXPECT_TRUE(Ads().LoadedInterstitialVideo());
    // Asked a second time to show that the check does not use up the loaded ad.
    EXPECT_TRUE(Ads().LoadedRewardVideo());
    EXPECT_FALSE(sdk->IsShowing(AdKind::Rewarded));
    EXPECT_FALSE(Ads().AdsBlocked());
}

TEST_F(AdsServiceTest, AShowCallWaitsUpToTheWaitTimeForAnAd) {
    struct Case {
        const char* name;
        double readyDelay;  // seconds after the call, unscaled
        double timeScale;
        float waitAdTime;
        bool shown;
        double completesAfter;  // scaled seconds
    };
    // The wait limit runs in scaled time and the load in unscaled time. At half speed an ad ready
    // after 8 real seconds arrives at 4 scaled seconds, inside the limit of 5, though it would be
    // too late at normal speed.
    const std::vector<Case> cases = {
        {"ready at the call", 0, 1, 5, true, 0},
        {"ready after 3 s", 3, 1, 5, true, 3},
        {"ready after 6 s: too late", 6, 1, 5, false, 5},
        {"a shorter wait time", 3, 1, 2, false, 2},
        {"half speed stretches the wait", 8, 0.5, 5, true, 4},
        {"never ready", -1, 1, 5, false, 5},
    };
    struct Kind {
        AdKind kind;
        const char* loaded;
        const char* timeOut;
    };
    const std::vector<Kind> kinds = {
        {AdKind::Rewarded, "<b>AdsService</b> Reward ads loaded", "<b><AdsService</b> Reward ads loading time is out"},
        {AdKind::Interstitial, "<b>AdsService</b> Interstitial ads loaded",
         "<b>AdsService</b> Interstitial ads loading time is out"},
    };
    constexpr double kFrame = FrameLoop::kDefaultFrameSeconds;
    for (const auto& kind : kinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(ToString(kind.kind)) + ": " + c.name);
            ScopedLogCapture capture;
            LocalAdsSdk::Settings settings;
            settings.Unit(kind.kind).readyDelaySeconds = c.readyDelay;
            // A negative delay marks the "never ready" case, in which the load fails outright.
            settings.Unit(kind.kind).loadFails = c.readyDelay < 0;
            Start(settings);
            loop.SetTimeScale(c.timeScale);
            // Set after Start(), which rebuilds the engine, and before the show call that has to
            // obey it.
            Engine::GetConfiguration<AdsConfiguration>().WaitAdTime = c.waitAdTime;
            if (c.readyDelay == 0) loop.Advance();  // the load lands on the next frame

            // Taken from the loop's scaled time, the same scale as completesAfter.
            const double startedAt = loop.Time();
            Task<bool> show = kind.kind == AdKind::Rewarded ? Ads().TryShowRewardVideo() : Ads().TryShowInterstitialVideo();
            while (!show.IsCompleted() && loop.Time() - startedAt < c.waitAdTime + 1) loop.Advance();
            // The loop above gives up one second past the wait limit, so a call that hangs fails
            // here instead of blocking the run.
            ASSERT_TRUE(show.IsCompleted());
            EXPECT_EQ(show.Result(), c.shown);
            // Allows three frames of slack, scaled like the time being measured.
            EXPECT_NEAR(loop.Time() - startedAt, c.completesAfter, 3 * kFrame * c.timeScale);
            EXPECT_EQ(sdk->IsShowing(kind.kind), c.shown);
            EXPECT_TRUE(capture->Contains(LogLevel::Info, c.shown ? kind.loaded : kind.timeOut));
        }
    }
}

TEST_F(AdsServiceTest, AShowCallStillWaitingWhenTheEngineGoesGivesFalse) {
    // A delay of 100 seconds keeps the ad from loading during the ten frames below, so the call is
    // still waiting when the engine goes.
    Start(100, 100);
    Task<bool> show = Ads().TryShowRewardVideo();
    loop.Advance(10);
    ASSERT_FALSE(show.IsCompleted());
    Engine::Destroy();
    // No frame runs between the two lines, so Destroy() itself has to complete the call, and with
    // a plain false instead of a cancelled task.
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_FALSE(show.Result());
    // Runs frames after the engine is gone, so anything the ended wait left in the loop would
    // resume here, without its service.
    loop.Advance(10);
}

}  // namespace
}  // namespace orvane
