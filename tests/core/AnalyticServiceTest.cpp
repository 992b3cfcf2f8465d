// The analytics service: its senders, the order it hands calls on, and the loading-screen reports.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AnalyticLoadingScreen.h"
#include "core/AnalyticService.h"
#include "platform/engine/Log.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/engine/World.h"
#include "platform/sdk/LocalAnalyticsSdk.h"
#include "platform/sdk/SdkHost.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/actors/LoadingScreen.h"

namespace orvane {
namespace {

// Writes each call as one line into a shared journal, so the order across senders shows.
class JournalSender final : public IAnalyticSender {
public:
    // Keeps a reference to the caller's journal, so the journal must be alive for every call made
    // to this sender. Several senders given the same vector write into one sequence.
    JournalSender(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}

    void SendProgressEvent(const std::string& chapter, int progress) override {
        Write("progress " + chapter + " " + std::to_string(progress));
    }
    void SendChoice(const std::string& chapter, const std::string& group, const std::string& choice) override {
        Write("choice " + chapter + " " + group + " " + choice);
    }
    void SendMinigameResult(const std::string& chapter, const std::string& minigame, MinigameResult result) override {
        Write("minigame " + chapter + " " + minigame + " " + ToString(result));
    }
    void SendLoadingScreen(const std::string& eventLoadingScreen) override { Write("loading " + eventLoadingScreen); }
    void SendOtherEvent(const std::string& chapter, const std::string& group, const std::string& value) override {
        Write("other " + chapter + " " + group + " " + value);
    }

private:
    // Appends at the moment of the call; the position in the vector is therefore the order in
    // which the service reached the senders, and the name prefix tells them apart.
    void Write(const std::string& line) { journal_.push_back(name_ + ": " + line); }

    std::string name_;
    std::vector<std::string>& journal_;
};

// Fails on progress only and ignores the other calls, so a test has to send progress to see the
// failure.
class ThrowingSender final : public IAnalyticSender {
public:
    void SendProgressEvent(const std::string&, int) override { throw std::runtime_error("back end down"); }
    void SendChoice(const std::string&, const std::string&, const std::string&) override {}
    void SendMinigameResult(const std::string&, const std::string&, MinigameResult) override {}
    void SendLoadingScreen(const std::string&) override {}
    void SendOtherEvent(const std::string&, const std::string&, const std::string&) override {}
};

// Adds a local SDK to the engine fixture. The data directory comes from the base class, which is
// constructed first, so sdk can use its path.
class AnalyticServiceTest : public testing::EngineFixture {
protected:
    // The SDK is in the host before any test calls Start(), so the service finds it from its first
    // moment.
    AnalyticServiceTest() {
        WallClock::SetCurrent(std::make_shared<ManualWallClock>());
        SdkServices services;
        services.analytics = sdk;
        SdkHost::Replace(std::move(services));
    }

    // The service has to be registered before the engine initialises, and Run drives that task to
    // its end before the service is looked up. The reference is to the engine's own instance.
    AnalyticService& Start() {
        Engine::AddService<AnalyticService>();
        Run(Engine::InitializeAsync());
        return Engine::GetService<AnalyticService>();
    }

    // Leaves the parameters out, for tests that care only about which events reached the SDK and
    // in what order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : sdk->Events()) names.push_back(event.name);
        return names;
    }

    std::shared_ptr<LocalAnalyticsSdk> sdk =
        std::make_shared<LocalAnalyticsSdk>(data.Path(), LocalAnalyticsSdk::Settings{});
};

TEST_F(AnalyticServiceTest, StartsWithTheSdkSenderAndHandsEachCallToEverySenderInOrder) {
    auto& analytics = Start();
    // The service brings its SDK sender itself, so the two journal senders below come second and
    // third.
    EXPECT_EQ(analytics.SenderCount(), 1u);

    std::vector<std::string> journal;
    analytics.AddSender(std::make_shared<JournalSender>("first", journal));
    analytics.AddSender(std::make_shared<JournalSender>("second", journal));
    // Progress 100 is one call to each sender but two SDK events, because the SDK sender adds
    // chapter_complete on its own. Five calls therefore give ten journal lines and six SDK events.
    analytics.SendProgressEvent("Chapter1", 100);
    analytics.SendChoice("Chapter1", "door", "open");
    analytics.SendMinigameResult("Chapter1", "roulette", MinigameResult::Win);
    analytics.SendLoadingScreen("LoadingStart");
    analytics.SendOtherEvent("Chapter1", "community", "telegram");

    EXPECT_EQ(journal, (std::vector<std::string>{
                           "first: progress Chapter1 100", "second: progress Chapter1 100",
                           "first: choice Chapter1 door open", "second: choice Chapter1 door open",
                           "first: minigame Chapter1 roulette Win", "second: minigame Chapter1 roulette Win",
                           "first: loading LoadingStart", "second: loading LoadingStart",
                           "first: other Chapter1 community telegram", "second: other Chapter1 community telegram"}));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"chapter_progress", "chapter_complete", "story_choice",
                                                      "minigame_result", "loading_screen", "story_event"}));
}

TEST_F(AnalyticServiceTest, ABrokenSenderIsLoggedAndTheOthersStillGetTheCall) {
    auto& analytics = Start();
    std::vector<std::string> journal;
    // The throwing sender sits between the SDK sender and the journal one, so the test covers a
    // sender before the failure and one after it.
    analytics.AddSender(std::make_shared<ThrowingSender>());
    analytics.AddSender(std::make_shared<JournalSender>("after", journal));

    ScopedLogCapture capture;
    // Progress 40 is neither a start nor an end of a chapter, so exactly one SDK event is expected
    // below.
    analytics.SendProgressEvent("Chapter2", 40);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "[Analytics] A sender failed: back end down"));
    EXPECT_EQ(journal, (std::vector<std::string>{"after: progress Chapter2 40"}));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"chapter_progress"}));
}

TEST_F(AnalyticServiceTest, LogsEachCallOnlyWhenAskedTo) {
    auto& analytics = Start();
    // Opened after Start(), so lines written while the engine initialises do not count against the
    // zero below.
    ScopedLogCapture capture;
    analytics.SendOtherEvent("ads", "rewarded", "free_souls");
    EXPECT_EQ(capture->Count(LogLevel::Info), 0u);

    // The flag takes effect on the next call, without a restart of the service.
    analytics.EnableLogs = true;
    analytics.SendOtherEvent("ads", "rewarded", "free_souls");
    analytics.SendMinigameResult("Chapter3", "chase", MinigameResult::Lose);
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "[Analytics] SendOtherEvent: ads, rewarded, free_souls"));
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "[Analytics] SendMinigameResult: Chapter3, chase, Lose"));
    // One event from before the flag was set and two after it: logging changes what is written,
    // not what is sent.
    EXPECT_EQ(sdk->Events().size(), 3u);
}

TEST_F(AnalyticServiceTest, TheLoadingScreenComponentReportsEachShowAndHide) {
    // Registered ahead of Start(), which initialises the engine, so that the screen is there when
    // the component is added.
    Engine::AddBuiltInService<LoadingScreen>();
    Start();
    World world(loop);
    world.CreateObject("LoadingScreen").AddComponent<AnalyticLoadingScreen>();

    // Two overlapping handles make one showing: the start is reported at the first Show and the
    // finish once both are released, so two events are expected where one per handle would give
    // four.
    auto handle = Engine::GetService<LoadingScreen>().Show();
    auto second = Engine::GetService<LoadingScreen>().Show();  // still the same showing
    handle.Release();
    second.Release();

    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(sdk->Events().size(), 2u);
    EXPECT_EQ(sdk->Events()[0].parameters, (std::vector<AnalyticsParameter>{{"screen", std::string("LoadingStart")}}));
    EXPECT_EQ(sdk->Events()[1].parameters, (std::vector<AnalyticsParameter>{{"screen", std::string("LoadingFinish")}}));
}

TEST_F(AnalyticServiceTest, TheLoadingScreenComponentSendsNothingWithoutTheService) {
    Engine::AddBuiltInService<LoadingScreen>();
    // Initialises the engine directly instead of through Start(), which would register the
    // analytics service.
    Run(Engine::InitializeAsync());
    World world(loop);
    auto& reporter = world.CreateObject("LoadingScreen").AddComponent<AnalyticLoadingScreen>();

    auto handle = Engine::GetService<LoadingScreen>().Show();
    handle.Release();
    // Calls the report directly as well, so the component has to cope with the absent service even
    // when no show or hide triggered it.
    reporter.SendEventLoadingScreenStart();
    EXPECT_TRUE(sdk->Events().empty());
}

}  // namespace
}  // namespace orvane
