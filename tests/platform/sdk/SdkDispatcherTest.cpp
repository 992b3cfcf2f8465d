/*
 * Pins down when the SDK dispatcher runs its callbacks: not inside the call that queues them, but
 * in a later frame or once an unscaled delay is over. The dispatcher is given no loop, so the
 * fixture creates one first and the tests advance it by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SdkDispatcher.h"

namespace orvane {
namespace {

class SdkDispatcherTest : public ::testing::Test {
protected:
    ManualClock clock;
    FrameLoop loop{clock};
};

// Asks for a callback from inside a frame's update, where a plain next-frame wait would still
// be resumed in the same frame.
struct AskDuringUpdate : FrameListener {
    SdkDispatcher* dispatcher = nullptr;
    std::vector<int64_t>* ranOn = nullptr;
    bool asked = false;
    void OnUpdate() override {
        // OnUpdate runs every frame, and a second request would add another entry to the list.
        if (asked) return;
        asked = true;
        // Copying the pointer keeps the callback independent of this listener's lifetime.
        auto* frames = ranOn;
        dispatcher->NextFrame([frames] { frames->push_back(Time::FrameCount()); });
    }
};

TEST_F(SdkDispatcherTest, CallbacksRunOnALaterFrameNeverInsideTheCall) {
    SdkDispatcher dispatcher;
    std::vector<std::string> trace;
    dispatcher.NextFrame([&] { trace.push_back("next"); });
    dispatcher.After(0.5, [&] { trace.push_back("half"); });
    EXPECT_TRUE(trace.empty());
    loop.Advance();
    EXPECT_EQ(trace, std::vector<std::string>{"next"});
    loop.AdvanceSeconds(0.5);
    EXPECT_EQ(trace, (std::vector<std::string>{"next", "half"}));

    std::vector<int64_t> ranOn;
    AskDuringUpdate asker;
    asker.dispatcher = &dispatcher;
    asker.ranOn = &ranOn;
    loop.AddListener(&asker);
    int64_t askedOn = loop.FrameCount();
    loop.Advance();
    EXPECT_TRUE(ranOn.empty());
    loop.Advance();
    // Asked for in frame 31, the callback runs in frame 32, not later in 31.
    EXPECT_EQ(ranOn, std::vector<int64_t>{askedOn + 1});
    loop.RemoveListener(&asker);
}

TEST_F(SdkDispatcherTest, DelaysCountUnscaledTimeFromTheCall) {
    SdkDispatcher dispatcher;
    // Scaled time stands still at zero, so a delay counting it would not end.
    loop.SetTimeScale(0);
    double ranAt = -1;
    double askedAt = loop.UnscaledTime();
    dispatcher.After(1.0, [&] { ranAt = loop.UnscaledTime(); });
    loop.AdvanceSeconds(2);
    EXPECT_GE(ranAt - askedAt, 1.0);
    // The callback may be late by less than one frame.
    EXPECT_LT(ranAt - askedAt, 1.0 + FrameLoop::kDefaultFrameSeconds);
}

TEST_F(SdkDispatcherTest, DroppedOrDestroyedDispatchersCallNothingAndAFailingCallbackIsLogged) {
    ScopedLogCapture capture;
    int calls = 0;
    auto dispatcher = std::make_unique<SdkDispatcher>();
    dispatcher->NextFrame([&] { ++calls; });
    dispatcher->DropAll();
    // Queued after DropAll, so it stays waiting. Adding 10 instead of 1 shows which callback ran
    // if the count is wrong.
    dispatcher->After(1, [&] { calls += 10; });
    dispatcher->NextFrame([] { throw std::runtime_error("listener broke"); });
    loop.Advance();
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "listener broke"));
    dispatcher.reset();  // the delayed one is still waiting
    loop.AdvanceSeconds(2);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace orvane
