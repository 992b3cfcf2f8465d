/*
 * Checks LocalAnalyticsSdk, which keeps logged events in memory and appends them, together with
 * user properties, to a file of JSON lines. The tests write through the SDK, then read the file
 * back on their own and compare it with what the instance remembers. They also cover the
 * asynchronous dependency check, a switch that makes logging throw, and a data folder or file path
 * that is blocked. A temporary folder belongs to each test, and separate instances on it stand for
 * separate runs of the app.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/sdk/LocalAnalyticsSdk.h"
#include "support/RunUntilIdle.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

class LocalAnalyticsSdkTest : public ::testing::Test {
protected:
    // Reads the file afresh on each call. The parser throws on a line that is not complete JSON,
    // so a half-written line fails the test. A file that is absent gives an empty list.
    std::vector<nlohmann::json> FileLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / LocalAnalyticsSdk::kFileName);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    ManualClock clock;
    FrameLoop loop{clock};
    testing::TempDir dir;
};

// A coroutine keeps references, not copies, so the SDK and both outputs must outlive the task. The
// test declares them before it for that reason.
Task<> AwaitCheck(IAnalyticsSdk& sdk, DependencyStatus& status, std::thread::id& resumedOn) {
    status = co_await sdk.CheckDependenciesAsync();
    resumedOn = std::this_thread::get_id();
}

TEST_F(LocalAnalyticsSdkTest, DependencyCheckAnswersTheSetStatusOnTheMainThreadOnALaterFrame) {
    for (auto expected : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        LocalAnalyticsSdk sdk(dir.Path(), {expected, false});
        // Starts as a value that neither case expects, so a check that never answered cannot pass.
        DependencyStatus status = DependencyStatus::UnavailableOther;
        std::thread::id resumedOn;
        auto flow = AwaitCheck(sdk, status, resumedOn);
        // The answer must not arrive inside the call, even though it is already known from the
        // settings.
        EXPECT_FALSE(flow.IsCompleted());
        int64_t askedOn = loop.FrameCount();
        testing::RunUntilIdle(loop);
        ASSERT_TRUE(flow.IsCompleted());
        EXPECT_EQ(status, expected);
        EXPECT_EQ(resumedOn, std::this_thread::get_id());
        EXPECT_GT(loop.FrameCount(), askedOn);
    }
    EXPECT_EQ(ToString(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST_F(LocalAnalyticsSdkTest, EventsAreAppendedAsJsonLinesWithOrderedTypedParameters) {
    // The device is 180 minutes ahead of UTC, yet the file must say 12:00 with +00:00, not 15:00
    // with +03:00.
    WallClock::SetCurrent(std::make_shared<ManualWallClock>(*DateTime::FromCivil(2024, 1, 5, 12), 180));
    LocalAnalyticsSdk sdk(dir.Path(), {});
    sdk.LogEvent("chapter_progress", {{"chapter", std::string("Chapter1")}, {"progress", int64_t{50}}});
    sdk.SetUserProperty("build_type", "release");
    sdk.LogEvent("currency_purchase", {{"product", std::string("pack")},
                                        {"money_price", 4.99},
                                        {"after_shortage", int64_t{1}},
                                        {"whole", 2.0}});
    sdk.LogEvent("loading_screen", {});

    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 4u);
    // Parameters are written as an array of pairs, because a default nlohmann object sorts its
    // keys and would lose the order in which they were given.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"event":"chapter_progress","params":[["chapter","Chapter1"],["progress",50]],"time":"2024-01-05T12:00:00+00:00"})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"user_property":"build_type","value":"release","time":"2024-01-05T12:00:00+00:00"})"));
    const auto& params = lines[2]["params"];
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0], nlohmann::json::parse(R"(["product","pack"])"));
    // The number types are checked on their own, because nlohmann's comparison treats 2 and 2.0 as
    // equal.
    EXPECT_TRUE(params[1][1].is_number_float());
    EXPECT_DOUBLE_EQ(params[1][1].get<double>(), 4.99);
    EXPECT_TRUE(params[2][1].is_number_integer());
    EXPECT_TRUE(params[3][1].is_number_float()) << "a whole double stays a double";
    EXPECT_EQ(lines[3]["params"], nlohmann::json::array());

    // Four lines but three events: the user property is in the file and is kept apart in memory.
    ASSERT_EQ(sdk.Events().size(), 3u);
    EXPECT_EQ(sdk.Events()[1].name, "currency_purchase");
    EXPECT_EQ(sdk.Events()[1].parameters[1], (AnalyticsParameter{"money_price", 4.99}));
    EXPECT_EQ(sdk.UserProperties().at("build_type"), "release");
}

// Each temporary is gone at the end of its statement, so the second one has to open a file that
// already exists and leave its first line alone.
TEST_F(LocalAnalyticsSdkTest, ANewInstanceAppendsAfterTheLinesOfTheLastRun) {
    LocalAnalyticsSdk(dir.Path(), {}).LogEvent("first", {});
    LocalAnalyticsSdk(dir.Path(), {}).LogEvent("second", {});
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "first");
    EXPECT_EQ(lines[1]["event"], "second");
}

TEST_F(LocalAnalyticsSdkTest, TheThrowSwitchThrowsAndRecordsNothing) {
    LocalAnalyticsSdk sdk(dir.Path(), {DependencyStatus::Available, true});
    EXPECT_THROW(sdk.LogEvent("story_event", {}), std::runtime_error);
    sdk.GetSettings().throwOnLogEvent = false;
    sdk.LogEvent("story_event", {});
    // Counts only the second call; the one that threw left nothing in memory or in the file.
    EXPECT_EQ(sdk.Events().size(), 1u);
    EXPECT_EQ(FileLines().size(), 1u);
}

TEST_F(LocalAnalyticsSdkTest, AFileThatCannotBeWrittenIsLoggedAndTheEventStillKept) {
    ScopedLogCapture capture;
    // A regular file stands where the folder should be, so nothing can be created beneath it and
    // the append must fail.
    auto blocked = dir / "blocked";
    std::ofstream(blocked) << "a file where the data folder should be";
    LocalAnalyticsSdk sdk(blocked, {});
    EXPECT_NO_THROW(sdk.LogEvent("story_event", {}));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "[Analytics] Failed to append to " + (blocked / "analytics.jsonl").string()));
    EXPECT_EQ(sdk.Events().size(), 1u);
}

TEST_F(LocalAnalyticsSdkTest, AFolderInTheFilesPlaceIsSetAsideAndTheLinesGoOn) {
    ScopedLogCapture capture;
    const auto path = dir / LocalAnalyticsSdk::kFileName;
    // The folder is not empty, so the later check can tell that it was moved with its contents and
    // not deleted.
    std::filesystem::create_directories(path / "inside");
    LocalAnalyticsSdk(dir.Path(), {}).LogEvent("first", {});
    LocalAnalyticsSdk(dir.Path(), {}).LogEvent("second", {});
    auto lines = FileLines();
    // The event that ran into the folder is not lost: it becomes the first line of the new file.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "second");
    EXPECT_TRUE(std::filesystem::is_directory(path.string() + ".corrupt/inside"));
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "Failed to write " + path.string() +
                                                                ": a folder is in the file's place; moved it to"));
}

}  // namespace
}  // namespace orvane
