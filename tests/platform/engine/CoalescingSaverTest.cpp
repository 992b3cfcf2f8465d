/*
 * Checks that CoalescingSaver merges save requests made while an earlier one is still under way,
 * so that the newest snapshot is the one that ends up written. Two tests pass in a writer that
 * records or refuses contents, and the last leaves it out and reads the real file. Task results
 * are read after RunUntilIdle has pumped the frame loop.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/engine/CoalescingSaver.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "support/RunUntilIdle.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

class CoalescingSaverTest : public ::testing::Test {
protected:
    std::string ReadFile() {
        std::ifstream in(dir / "store.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The loop is built from the clock, so the clock has to be declared first.
    ManualClock clock;
    FrameLoop loop{clock};
    testing::TempDir dir;
};

TEST_F(CoalescingSaverTest, OverlappingRequestsKeepOrderAndTheLastSnapshotWins) {
    std::mutex mutex;
    std::vector<std::string> written;
    CoalescingSaver saver(dir / "store.json", [&](const std::filesystem::path&, const std::string& contents) {
        // The lock keeps the recording correct whichever thread the saver calls the writer on.
        std::lock_guard lock(mutex);
        written.push_back(contents);
        return true;
    });
    auto first = saver.SaveAsync("1");
    auto second = saver.SaveAsync("2");
    auto third = saver.SaveAsync("3");  // replaces "2", which has not started yet
    EXPECT_TRUE(saver.IsBusy());
    testing::RunUntilIdle(loop);
    EXPECT_EQ(written, (std::vector<std::string>{"1", "3"}));
    // All three tasks succeed although "2" was never written: a request replaced by a newer one
    // counts as saved.
    for (auto* task : {&first, &second, &third}) {
        ASSERT_TRUE(task->IsCompleted());
        EXPECT_TRUE(task->Result());
    }
    EXPECT_FALSE(saver.IsBusy());
}

TEST_F(CoalescingSaverTest, AFailedWriteIsLoggedAndTheNextRequestWritesAgain) {
    ScopedLogCapture capture;
    bool fail = true;
    std::vector<std::string> written;
    CoalescingSaver saver(dir / "store.json", [&](const std::filesystem::path&, const std::string& contents) {
        if (fail) return false;
        written.push_back(contents);
        return true;
    });
    auto failed = saver.SaveAsync("a");
    testing::RunUntilIdle(loop);
    // A failed write completes its task with false.
    EXPECT_FALSE(failed.Result());
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "Failed to write"));
    fail = false;
    auto retried = saver.SaveAsync("b");
    testing::RunUntilIdle(loop);
    EXPECT_TRUE(retried.Result());
    // The refused "a" is not tried again; only the new request is written.
    EXPECT_EQ(written, (std::vector<std::string>{"b"}));
}

TEST_F(CoalescingSaverTest, WritesTheRealFileAndFlushNowFinishesWhatWaits) {
    CoalescingSaver saver(dir / "store.json");
    saver.SaveAsync("{\"v\":1}").Forget();
    saver.SaveAsync("{\"v\":2}").Forget();
    // Finishes both requests without the frame loop being pumped, so it can be used where no more
    // frames will run.
    saver.FlushNow();
    EXPECT_FALSE(saver.IsBusy());
    EXPECT_EQ(ReadFile(), "{\"v\":2}");
}

}  // namespace
}  // namespace orvane
