/*
 * Runs LocalAdsSdk on a frame loop with a manual clock and checks on which frame each callback
 * arrives. A trace subscribes to the SDK's events and writes them, stamped with the frame number,
 * into one list, so order and timing are compared as text. Calls such as Initialize, Load and Show
 * only start work here; their results come while the loop advances. The usual path is to
 * initialize, advance a frame, load, advance until ready, then show and advance through opening,
 * reward and closing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/sdk/LocalAdsSdk.h"

namespace orvane {
namespace {

// Every callback of the SDK as "<frame> <what>".
class AdsTrace {
public:
    // The handlers hold a pointer to this trace, so it must stay where it was built for as long as
    // it is subscribed. Tests create it after the SDK, and so it is destroyed first.
    explicit AdsTrace(IAdsSdk& sdk) {
        auto add = [this](std::string text) { lines.push_back(std::to_string(Time::FrameCount()) + " " + text); };
        subscriptions += sdk.OnInitialized.Subscribe([add] { add("initialized"); });
        subscriptions += sdk.OnAdLoaded.Subscribe([add](AdKind kind) { add("loaded " + std::string(ToString(kind))); });
        subscriptions += sdk.OnAdLoadFailed.Subscribe(
            [add](AdKind kind, const std::string& error) { add("load failed " + std::string(ToString(kind)) + ": " + error); });
        subscriptions += sdk.OnAdOpened.Subscribe(
            [add](AdKind kind, const std::string& placement) { add("opened " + std::string(ToString(kind)) + " " + placement); });
        // The impression is also kept whole, since its line in the trace carries none of its
        // fields.
        subscriptions += sdk.OnAdImpression.Subscribe([this, add](const AdImpression& impression) {
            impressions.push_back(impression);
            add("impression");
        });
        subscriptions += sdk.OnAdShowFailed.Subscribe(
            [add](AdKind kind, const std::string& error) { add("show failed " + std::string(ToString(kind)) + ": " + error); });
        subscriptions += sdk.OnRewardEarned.Subscribe([add](const std::string& placement) { add("reward " + placement); });
        subscriptions += sdk.OnAdClosed.Subscribe(
            [add](AdKind kind, const std::string& placement) { add("closed " + std::string(ToString(kind)) + " " + placement); });
    }

    std::vector<std::string> lines;
    std::vector<AdImpression> impressions;

private:
    // Declared last so that it is destroyed first, before the vectors that the handlers write
    // into.
    SubscriptionBag subscriptions;
};

class LocalAdsSdkTest : public ::testing::Test {
protected:
    // With automatic loading off, an ad loads only when a test asks for it, and the short duration
    // keeps the number of frames to play low.
    static LocalAdsSdk::Settings Manual() {
        LocalAdsSdk::Settings settings;
        settings.autoLoad = false;
        settings.adDurationSeconds = 1;
        return settings;
    }

    // The frame number as the trace writes it. Taken before an Advance, Frame(0) is the stamp of
    // what that Advance reports; taken after it, the same stamp is Frame(-1).
    std::string Frame(int64_t offset) const { return std::to_string(loop.FrameCount() + offset); }

    // Initializes, loads `kind` and runs frames until it is ready.
    void MakeReady(LocalAdsSdk& sdk, AdKind kind) {
        sdk.Initialize(false);
        loop.Advance();
        sdk.Load(kind);
        // The limit of 1000 frames turns an ad that never becomes ready into a failed check
        // instead of an endless loop.
        for (int i = 0; i < 1000 && !sdk.IsReady(kind); ++i) loop.Advance();
        // A failed ASSERT leaves only this helper, and the test that called it carries on.
        ASSERT_TRUE(sdk.IsReady(kind));
    }

    // Members are built in the order they are declared, so the clock must stay above the loop that
    // is constructed from it.
    ManualClock clock;
    FrameLoop loop{clock};
};

TEST_F(LocalAdsSdkTest, InitializationReportsOnTheNextFrameAndAsksConsentOnlyWhenUnknown) {
    // The settings always answer Denied, so an outcome of Denied shows that the user was asked.
    // Granted stays as it was, and without the consent flow Unknown stays too.
    struct Case {
        bool consentFlow;
        AdConsent before;
        AdConsent after;
    };
    for (const auto& c : std::vector<Case>{{true, AdConsent::Unknown, AdConsent::Denied},
                                           {true, AdConsent::Granted, AdConsent::Granted},
                                           {false, AdConsent::Unknown, AdConsent::Unknown}}) {
        auto settings = Manual();
        settings.consentAnswer = AdConsent::Denied;
        LocalAdsSdk sdk(settings);
        AdsTrace trace(sdk);
        sdk.SetConsent(c.before);
        sdk.Initialize(c.consentFlow);
        sdk.Initialize(c.consentFlow);  // a second call while initializing changes nothing
        EXPECT_FALSE(sdk.IsInitialized());
        EXPECT_TRUE(trace.lines.empty());
        // Built before the Advance, because the frame count moves on during it.
        auto expected = std::vector<std::string>{Frame(0) + " initialized"};
        loop.Advance();
        EXPECT_TRUE(sdk.IsInitialized());
        EXPECT_EQ(trace.lines, expected);
        EXPECT_EQ(sdk.Consent(), c.after);
    }
}

TEST_F(LocalAdsSdkTest, AnAdIsReadyTheSetDelayOfUnscaledTimeAfterItsLoad) {
    for (double delay : {0.0, 0.5, 2.0}) {
        for (auto kind : {AdKind::Rewarded, AdKind::Interstitial}) {
            auto settings = Manual();
            settings.Unit(kind).readyDelaySeconds = delay;
            LocalAdsSdk sdk(settings);
            sdk.Initialize(false);
            loop.Advance();
            loop.SetTimeScale(0);  // a paused game does not hold ads back
            double loadedAt = loop.UnscaledTime();
            sdk.Load(kind);
            // Holds for a delay of zero as well: readiness takes at least one frame.
            EXPECT_FALSE(sdk.IsReady(kind)) << "never ready inside the load call";
            while (!sdk.IsReady(kind)) loop.Advance();
            double waited = loop.UnscaledTime() - loadedAt;
            EXPECT_GE(waited, delay) << ToString(kind) << " " << delay;
            // Readiness is noticed on frame boundaries, so it may come up to one frame late. With
            // a delay of 0.5 and 60 frames a second the wait must lie between 0.5 and about 0.517;
            // the 1e-9 absorbs rounding in the summed times.
            EXPECT_LT(waited, delay + FrameLoop::kDefaultFrameSeconds + 1e-9) << ToString(kind) << " " << delay;
            // The loop is shared by all the cases, so the pause must not carry over into the next
            // one.
            loop.SetTimeScale(1);
        }
    }
}

TEST_F(LocalAdsSdkTest, AutoLoadingLoadsBothKindsAtInitializationAndAgainAfterEveryShow) {
    auto settings = Manual();
    settings.autoLoad = true;
    LocalAdsSdk sdk(settings);
    sdk.Initialize(false);
    // Nobody calls Load in this test. The 2.1 seconds have to outlast the default ready delays,
    // which Manual leaves as they are.
    loop.AdvanceSeconds(2.1);
    EXPECT_TRUE(sdk.IsReady(AdKind::Rewarded));
    EXPECT_TRUE(sdk.IsReady(AdKind::Interstitial));
    sdk.Show(AdKind::Interstitial, "chapter_end");
    EXPECT_FALSE(sdk.IsReady(AdKind::Interstitial));
    loop.AdvanceSeconds(1.1);  // the ad plays and closes
    EXPECT_FALSE(sdk.IsShowing(AdKind::Interstitial));
    // The ad closed after one second, so the load that follows has had only about 0.1 seconds and
    // cannot be ready yet.
    EXPECT_FALSE(sdk.IsReady(AdKind::Interstitial));
    loop.AdvanceSeconds(2.1);
    EXPECT_TRUE(sdk.IsReady(AdKind::Interstitial));
}

TEST_F(LocalAdsSdkTest, AShowOpensOnTheNextFrameThenRewardsAndClosesOnLaterFrames) {
    LocalAdsSdk sdk(Manual());
    MakeReady(sdk, AdKind::Rewarded);
    AdsTrace trace(sdk);
    // Taken before Show. If this is frame 10, the ad opens on frame 10, the reward comes on 69 and
    // the close on 70.
    std::string opened = Frame(0);
    sdk.Show(AdKind::Rewarded, "free_souls");
    EXPECT_TRUE(trace.lines.empty()) << "Show returns when the show is requested";
    EXPECT_TRUE(sdk.IsShowing(AdKind::Rewarded));
    EXPECT_FALSE(sdk.IsReady(AdKind::Rewarded));
    loop.Advance();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{opened + " opened Rewarded free_souls", opened + " impression"}));
    loop.Advance(58);  // the ad plays for one second: 60 frames
    // Only the opening and the impression so far: 59 of the 60 frames have run, and the reward is
    // due on the next one.
    EXPECT_EQ(trace.lines.size(), 2u);
    loop.Advance();
    ASSERT_EQ(trace.lines.size(), 3u);
    EXPECT_EQ(trace.lines[2], Frame(-1) + " reward free_souls");
    // The reward and the close are kept on separate frames, so a listener hears of the reward
    // while the ad still counts as showing.
    loop.Advance();
    ASSERT_EQ(trace.lines.size(), 4u);
    EXPECT_EQ(trace.lines[3], Frame(-1) + " closed Rewarded free_souls");
    EXPECT_FALSE(sdk.IsShowing(AdKind::Rewarded));

    ASSERT_EQ(trace.impressions.size(), 1u);
    const auto& impression = trace.impressions[0];
    EXPECT_EQ(impression.placement, "free_souls");
    EXPECT_EQ(impression.adFormat, "REWARDED");
    EXPECT_EQ(impression.adPlatform, "LocalAds");
    EXPECT_EQ(impression.adSource, "LocalNetwork");
    EXPECT_DOUBLE_EQ(impression.revenue, 0.01);
    EXPECT_EQ(impression.currency, "USD");
}

TEST_F(LocalAdsSdkTest, NoRewardForInterstitialsOrForASkippedRewardedAd) {
    struct Case {
        AdKind kind;
        bool skips;
    };
    for (const auto& c : std::vector<Case>{{AdKind::Interstitial, false}, {AdKind::Rewarded, true}}) {
        LocalAdsSdk sdk(Manual());
        MakeReady(sdk, c.kind);
        AdsTrace trace(sdk);
        sdk.Show(c.kind, "placement");
        // Changed after Show on purpose: the setting still decides the outcome while the ad is
        // playing.
        sdk.GetSettings().userSkipsRewarded = c.skips;
        loop.AdvanceSeconds(1.5);
        // Opened, impression and closed make three lines; a reward would be a fourth.
        ASSERT_EQ(trace.lines.size(), 3u) << ToString(c.kind);
        EXPECT_NE(trace.lines[2].find("closed"), std::string::npos) << trace.lines[2];
        if (c.kind == AdKind::Interstitial) {
            EXPECT_EQ(trace.impressions.at(0).adFormat, "INTERSTITIAL");
        }
    }
}

TEST_F(LocalAdsSdkTest, FailuresArriveOnTheNextFrameAsCallbacks) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since lambdas that capture nothing convert to it.
        void (*arrange)(LocalAdsSdk::Settings&);
        bool initialize;
        bool show;  // else load
        std::string expected;
    };
    auto none = [](LocalAdsSdk::Settings&) {};
    std::vector<Case> cases{
        {"load before initialization", none, false, false, "load failed Rewarded: Ads are not initialized"},
        {"no fill", [](LocalAdsSdk::Settings& s) { s.rewarded.loadFails = true; }, true, false,
         "load failed Rewarded: No fill"},
        {"show before initialization", none, false, true, "show failed Rewarded: Ads are not initialized"},
        {"show while not loaded", none, true, true, "show failed Rewarded: Ad is not ready"},
    };
    for (const auto& c : cases) {
        auto settings = Manual();
        // Gives a load something to wait for; the 0.6 seconds below outlast it, so a stray
        // "loaded" callback would show up in the trace as a second line.
        settings.rewarded.readyDelaySeconds = 0.5;
        c.arrange(settings);
        LocalAdsSdk sdk(settings);
        if (c.initialize) {
            sdk.Initialize(false);
            loop.Advance();
        }
        AdsTrace trace(sdk);
        if (c.show) {
            sdk.Show(AdKind::Rewarded, "free_souls");
        } else {
            sdk.Load(AdKind::Rewarded);
        }
        EXPECT_TRUE(trace.lines.empty()) << c.name;
        loop.AdvanceSeconds(0.6);
        ASSERT_EQ(trace.lines.size(), 1u) << c.name;
        // Cuts off the frame number: "12 load failed Rewarded: No fill" is compared from "load"
        // on.
        EXPECT_EQ(trace.lines[0].substr(trace.lines[0].find(' ') + 1), c.expected) << c.name;
        EXPECT_FALSE(sdk.IsReady(AdKind::Rewarded)) << c.name;
    }
}

TEST_F(LocalAdsSdkTest, AShowThatFailsSpendsTheLoadedAdAndNothingOpens) {
    auto settings = Manual();
    settings.interstitial.showFails = true;
    LocalAdsSdk sdk(settings);
    MakeReady(sdk, AdKind::Interstitial);
    AdsTrace trace(sdk);
    sdk.Show(AdKind::Interstitial, "chapter_end");
    EXPECT_FALSE(sdk.IsReady(AdKind::Interstitial));
    // Twice the length of an ad, so an opening, an impression or a close would have been reported
    // by now.
    loop.AdvanceSeconds(2);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0].substr(trace.lines[0].find(' ') + 1), "show failed Interstitial: Ad failed to show");
}

}  // namespace
}  // namespace orvane
