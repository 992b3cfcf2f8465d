// Paced interstitials: the 120 s grace, the 240 s interval, the readiness checks before and after
// the pre-ad countdown, and what a paced ad reports.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AnalyticService.h"
#include "monetization/AdsService.h"
#include "monetization/InterstitialPacer.h"
#include "platform/engine/Log.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/sdk/LocalAdsSdk.h"
#include "platform/sdk/LocalAnalyticsSdk.h"
#include "platform/sdk/SdkHost.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"

namespace orvane {
namespace {

// Holds the default placement of TryShowNow(). Contains() looks for this text, so a test that uses
// another placement has to search for the common prefix instead.
constexpr const char* kShownLine = "[Ads] interstitial at 'chapter_end'";

class InterstitialPacerTest : public testing::EngineFixture {
protected:
    InterstitialPacerTest() { WallClock::SetCurrent(std::make_shared<ManualWallClock>()); }

    // Without the ads service the SDK is still created and put in the host, so a test can ask it
    // whether something is showing. A failing load stands for a device that never gets an ad.
    void Start(bool withAds = true, bool interstitialFails = false) {
        LocalAdsSdk::Settings settings;
        settings.interstitial.readyDelaySeconds = 1;
        settings.interstitial.loadFails = interstitialFails;
        ads = std::make_shared<LocalAdsSdk>(settings);
        SdkServices services;
        services.ads = ads;
        services.analytics = analytics;
        SdkHost::Replace(std::move(services));
        Engine::AddService<AnalyticService>();
        if (withAds) Engine::AddService<AdsService>();
        Run(Engine::InitializeAsync());
    }

    // Half-second frames, the last one shorter, ending exactly `seconds` of real time after
    // the loop started, so the SDK's ads load and close on the way.
    void AdvanceTo(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest nanosecond. A value such as 119.9 has
        // no exact binary form and could otherwise be cut one nanosecond short.
        const auto target = static_cast<int64_t>(seconds * 1e9 + 0.5);
        constexpr int64_t kStep = 500'000'000;
        // Time only runs forward, so the moments in a test have to rise.
        ASSERT_GT(target, clock.NowNs());
        while (target - clock.NowNs() > kStep) loop.Advance(1, 0.5);
        // What is left is at most half a second. Going from 60 to 119.9 takes 119 full steps, and
        // the last 0.4 seconds are put on the clock by hand before one more frame runs.
        clock.AdvanceNs(target - clock.NowNs());
        loop.Tick();
    }

    // The result of a request that completes within the frame it was made in.
    std::optional<bool> TryShowNow(const std::string& placement = "chapter_end") {
        auto task = InterstitialPacer::TryShowAsync(placement);
        // An empty result means still pending. It equals neither true nor false, so a request that
        // hangs fails either expectation.
        if (!task.IsCompleted()) return std::nullopt;
        return task.Result();
    }

    std::vector<std::string> StoryEvents() const {
        std::vector<std::string> values;
        for (const auto& event : analytics->Events()) {
            if (event.name != "story_event") continue;
            std::string line;
            for (const auto& parameter : event.parameters) {
                // std::get throws if a parameter holds something other than a string, so a change
                // of type shows up as a test failure.
                line += (line.empty() ? "" : " ") + parameter.name + "=" + std::get<std::string>(parameter.value);
            }
            values.push_back(line);
        }
        return values;
    }

    // Null until Start() runs, whereas the analytics SDK below exists from the beginning.
    std::shared_ptr<LocalAdsSdk> ads;
    std::shared_ptr<LocalAnalyticsSdk> analytics =
        std::make_shared<LocalAnalyticsSdk>(data.Path(), LocalAnalyticsSdk::Settings{});
};

TEST_F(InterstitialPacerTest, FirstDueAfterTheGraceThenEveryInterval) {
    Start();
    struct Step {
        double at;  // seconds of real time since start
        bool due;
        std::optional<bool> shown;  // a request at that moment, when set
    };
    // A refused request must not move the stamp. If the one at 60 did, the next ad would be due at
    // 300 and not at 120; if the one at 320 did, nothing would be due at 360. The limits
    // themselves count as due: 120 passes where 119.9 does not.
    const std::vector<Step> steps = {
        {60, false, false},    // in the grace: refused, and nothing stamped
        {119.9, false, std::nullopt},
        {120, true, true},     // the first paced ad
        {121, false, std::nullopt},
        {320, false, false},   // 200 s after it
        {359.9, false, std::nullopt},
        {360, true, true},     // 240 s after it
        {599, false, std::nullopt},
        {600, true, std::nullopt},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at);
        AdvanceTo(step.at);
        EXPECT_EQ(InterstitialPacer::IsDue(), step.due);
        EXPECT_EQ(InterstitialPacer::IsDue(), step.due);  // reading changes nothing
        if (step.shown) {
            EXPECT_EQ(TryShowNow(), step.shown);
        }
    }
}

TEST_F(InterstitialPacerTest, ADueRequestWithAnAdReadyShowsItAndReportsIt) {
    Start();
    // Past the 120 second grace and long after the one second load, so neither can refuse the
    // request.
    AdvanceTo(130);
    ScopedLogCapture capture;
    // No countdown is set in this test, and the request goes straight on to the ad within the same
    // frame.
    EXPECT_EQ(TryShowNow(), true);
    EXPECT_TRUE(ads->IsShowing(AdKind::Interstitial));
    EXPECT_TRUE(capture->Contains(LogLevel::Info, kShownLine));
    EXPECT_EQ(StoryEvents(), (std::vector<std::string>{"chapter=ads event_group=interstitial value=chapter_end"}));
}

struct RefusedCase {
    const char* name;
    bool withAds;
    bool interstitialFails;
    double at;
    bool dueAfter;  // a refusal before the countdown stamps nothing
};

// Joins the pacer fixture to a parameter, so each case runs as a separate test with its own engine
// and name.
class RefusedRequestTest : public InterstitialPacerTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRequestTest, ShowsAndReportsNothing) {
    const auto& c = GetParam();
    bool counted = false;
    // The countdown would accept, so a false result cannot come from it, and the flag shows
    // whether it was asked at all.
    InterstitialPacer::SetAdCountdown([&counted](std::string) -> Task<bool> {
        counted = true;
        co_return true;
    });
    Start(c.withAds, c.interstitialFails);
    AdvanceTo(c.at);
    ScopedLogCapture capture;
    EXPECT_EQ(TryShowNow(), false);
    EXPECT_FALSE(counted);
    // At 100 the request is still inside the grace. The two cases at 130 stay due, because a
    // missing ad or service is found before anything is stamped.
    EXPECT_EQ(InterstitialPacer::IsDue(), c.dueAfter);
    EXPECT_FALSE(ads->IsShowing(AdKind::Interstitial));
    EXPECT_FALSE(capture->Contains(LogLevel::Info, kShownLine));
    EXPECT_TRUE(StoryEvents().empty());
}

// The last argument turns the case name into part of the test name, so names have to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedRequestTest,
                         ::testing::Values(RefusedCase{"NotDue", true, false, 100, false},
                                           RefusedCase{"NoAdReady", true, true, 130, true},
                                           RefusedCase{"NoAdsService", false, false, 130, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterstitialPacerTest, ADeclinedCountdownShowsNothingButStillRestartsTheInterval) {
    Start();
    std::vector<std::string> asked;
    InterstitialPacer::SetAdCountdown([&asked](std::string placement) -> Task<bool> {
        asked.push_back(placement);
        co_return false;
    });
    AdvanceTo(130);
    ScopedLogCapture capture;
    EXPECT_EQ(TryShowNow("continue_chapter"), false);
    EXPECT_EQ(asked, (std::vector<std::string>{"continue_chapter"}));
    EXPECT_FALSE(ads->IsShowing(AdKind::Interstitial));
    EXPECT_FALSE(capture->ContainsSubstring(LogLevel::Info, "[Ads] interstitial"));
    // The stamp was made at 130 although no ad was shown, so the next one is due at 130 + 240 =
    // 370, the moment checked below.
    EXPECT_FALSE(InterstitialPacer::IsDue());
    AdvanceTo(370);
    EXPECT_TRUE(InterstitialPacer::IsDue());
}

TEST_F(InterstitialPacerTest, TheAdIsCheckedAgainAfterTheCountdown) {
    Start();
    // Lets the test hold the countdown open and answer when it likes. The lambda captures it by
    // reference, so it has to outlive the request.
    CompletionSource<bool> answer;
    InterstitialPacer::SetAdCountdown([&answer](std::string) -> Task<bool> {
        const bool accepted = co_await answer.Wait();
        co_return accepted;
    });
    AdvanceTo(130);
    ScopedLogCapture capture;

    auto first = InterstitialPacer::TryShowAsync("chapter_end");
    loop.Advance(30);
    ASSERT_FALSE(first.IsCompleted());
    // Shows the loaded ad directly through the SDK, behind the pacer's back. The first readiness
    // check has already passed, so only a second one after the countdown can refuse.
    ads->Show(AdKind::Interstitial, "script");  // the ad is gone by the time the player answers
    answer.TrySetResult(true);
    // Gives the answered countdown a frame to resume in, and the request waiting on it a chance to
    // finish.
    loop.Advance();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_FALSE(first.Result());
    EXPECT_FALSE(capture->Contains(LogLevel::Info, kShownLine));
    EXPECT_TRUE(StoryEvents().empty());
}

TEST_F(InterstitialPacerTest, AnAcceptedCountdownGoesOnToTheAd) {
    Start();
    InterstitialPacer::SetAdCountdown([](std::string) -> Task<bool> {
        co_await Delay(3, TimeKind::Realtime);
        co_return true;
    });
    AdvanceTo(130);
    auto task = InterstitialPacer::TryShowAsync("chapter_end");
    // The two advances bracket the three second countdown: 2.9 seconds is too early, and 3.1 in
    // total is past it.
    loop.AdvanceSeconds(2.9);
    EXPECT_FALSE(task.IsCompleted());
    loop.AdvanceSeconds(0.2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());
    EXPECT_TRUE(ads->IsShowing(AdKind::Interstitial));
    // One ad reports one event, however long the countdown ran.
    EXPECT_EQ(StoryEvents().size(), 1u);
}

}  // namespace
}  // namespace orvane
