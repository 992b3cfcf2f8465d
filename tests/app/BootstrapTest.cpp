// The start-up goes on past what would otherwise leave a blank screen: an analytics check that
// never answers, and a patch that does not decode.
#include <gtest/gtest.h>

#include <fstream>

#include "app/game/GameHost.h"
#include "platform/engine/Log.h"
#include "platform/sdk/LocalAnalyticsSdk.h"
#include "platform/sdk/SdkHost.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ScriptPlayer.h"
#include "story/ChapterService.h"
#include "story/ChapterStateService.h"
#include "story/EventPointsService.h"
#include "support/AnalyticsEvents.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

// An SDK whose dependency check never comes back.
class SilentAnalytics final : public IAnalyticsSdk {
public:
    // Nothing completes never_, so whoever awaits this check stays suspended unless it sets its
    // own time limit.
    Task<DependencyStatus> CheckDependenciesAsync() override { co_return co_await never_.Wait(); }
    void LogEvent(std::string_view, std::vector<AnalyticsParameter>) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}

private:
    CompletionSource<DependencyStatus> never_;
};

class BootstrapTest : public ::testing::Test {
protected:
    // The fixed seed and clock make each start the same, and the data folder lies in the test's
    // own temporary folder, so every test begins as a first launch.
    GameOptions Options(const std::filesystem::path& content) {
        GameOptions options;
        options.headless = true;
        options.dataFolder = dir / "data";
        options.contentFolder = content;
        options.seed = 1;
        options.clock = "2026-12-27T10:00:00Z";
        return options;
    }

    // Starts the game; true when the first chapter is playing.
    static bool StartsIntoTheFirstChapter(GameHost& host) {
        // StartAsync only gives a task; RunUntil drives the host until that task completes or the
        // limit of 100000 is used up, which counts as a failed start.
        auto start = host.StartAsync();
        if (!host.RunUntil([&] { return start.IsCompleted(); }, 100000)) return false;
        start.Result();
        auto* player = Engine::TryGetService<ScriptPlayer>();
        return player && player->IsPlaying() && player->CurrentSpot().script == "CH0";
    }

    // The host is a local of each test body, so it is gone before these members are destroyed and
    // the temporary folder with them.
    ScopedLogCapture log;
    testing::TempDir dir;
};

TEST_F(BootstrapTest, AnAnalyticsCheckThatNeverAnswersTimesOut) {
    GameHost host(Options(ORVANE_CONTENT_DIR));
    // The silent SDK goes in after the host is built and before StartAsync runs, so the start-up's
    // own check is the one that gets no answer.
    SdkHost::Shared().analytics = std::make_shared<SilentAnalytics>();
    EXPECT_TRUE(StartsIntoTheFirstChapter(host));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "The analytics dependency check did not answer in time; going on"));
}

TEST_F(BootstrapTest, APatchThatDoesNotDecodeLeavesNoEventPointsAndTheGameGoesOn) {
    auto content = dir / "content";
    // The patch is spoiled in a copy, as the other tests read the shared content folder. Spaces
    // and '@' are not in the base64 alphabet.
    std::filesystem::copy(ORVANE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "Patch.txt", std::ios::trunc) << "this is not base64 @@@";
    GameHost host(Options(content));
    EXPECT_TRUE(StartsIntoTheFirstChapter(host));
    EXPECT_TRUE(log->ContainsSubstring(LogLevel::Error, "Failed to load patch Patch"));
    EXPECT_EQ(Engine::GetService<EventPointsService>().Storage()->Points().size(), 0u);
}

TEST_F(BootstrapTest, TheLoadingScreenIsReportedToAnalytics) {
    GameHost host(Options(ORVANE_CONTENT_DIR));
    auto sdk = std::make_shared<LocalAnalyticsSdk>(dir / "analytics", LocalAnalyticsSdk::Settings{});
    SdkHost::Shared().analytics = sdk;
    ASSERT_TRUE(StartsIntoTheFirstChapter(host));
    auto& chapters = Engine::GetService<ChapterService>();
    // The save comes first so that the load below has a working save of CH0 to resume.
    auto saving = chapters.Save();
    ASSERT_TRUE(host.RunUntil([&] { return saving.IsCompleted(); }, 1000));
    saving.Result();

    // Resuming the working save goes behind the loading screen.
    auto loading = chapters.Load("CH0");
    ASSERT_TRUE(host.RunUntil([&] { return loading.IsCompleted(); }, 1000));
    loading.Result();

    std::vector<std::string> reported;
    for (const auto& line : testing::DescribeEvents(*sdk)) {
        // rfind with position 0 can only match at the front, so this is a prefix test. The list is
        // filtered from the events of the whole run, so the expected pair also says that the start
        // into the chapter reports no loading screen.
        if (line.rfind("loading_screen(", 0) == 0) reported.push_back(line);
    }
    EXPECT_EQ(reported, (std::vector<std::string>{R"(loading_screen(screen: "LoadingStart"))",
                                                  R"(loading_screen(screen: "LoadingFinish"))"}));
}

}  // namespace
}  // namespace orvane
