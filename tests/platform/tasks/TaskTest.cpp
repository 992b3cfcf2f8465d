/*
 * Drives coroutine tasks through a hand-advanced frame loop to pin down when they run, resume, get
 * cancelled or fail. A task runs inside the call that creates it until its first real suspension.
 * After that it continues when a test advances the loop, cancels a source or completes a
 * completion source. Frame and delay waits take no loop argument, so the fixture's loop has to
 * exist first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/WhenAll.h"

namespace orvane {
namespace {

class TaskTest : public ::testing::Test {
protected:
    ManualClock clock;
    FrameLoop loop{clock};
};

Task<int> Answer() { co_return 42; }

TEST_F(TaskTest, StartsEagerlyAndCompletesSynchronouslyWithoutSuspension) {
    std::vector<std::string> trace;
    // The lambda takes parameters instead of captures because a coroutine does not keep its
    // closure alive: the temporary closure is gone after this statement, while parameters live in
    // the coroutine frame. The tests below follow the same pattern.
    auto task = [](std::vector<std::string>& t) -> Task<int> {
        t.push_back("body");
        int value = co_await Answer();
        t.push_back("after");
        co_return value + 1;
    }(trace);
    trace.push_back("caller");
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 43);
    EXPECT_EQ(trace, (std::vector<std::string>{"body", "after", "caller"}));
}

TEST_F(TaskTest, ResumesWaitersInTheOrderTheyStartedWaitingWithinOneFrame) {
    std::vector<std::string> trace;
    auto waiter = [](std::vector<std::string>& t, std::string name, int kind) -> Task<> {
        if (kind == 0) co_await NextFrame();
        // A delay of zero still suspends until the next frame and takes its turn among the other
        // waiters.
        if (kind == 1) co_await Delay(0);
        if (kind == 2) co_await WaitUntil([] { return true; }).OrCanceled();
        t.push_back(name);
        co_await NextFrame();
        t.push_back(name + "2");
    };
    auto a = waiter(trace, "a", 0);
    auto b = waiter(trace, "b", 1);
    auto c = waiter(trace, "c", 0);
    auto d = waiter(trace, "d", 2);  // ready at once: runs before the caller continues
    EXPECT_EQ(trace, (std::vector<std::string>{"d"}));
    loop.Advance();
    // "d2" comes last because d began its frame wait after a, b and c. The second waits of those
    // three start during this frame and so belong to the next one.
    EXPECT_EQ(trace, (std::vector<std::string>{"d", "a", "b", "c", "d2"}));
    loop.Advance();
    EXPECT_EQ(trace, (std::vector<std::string>{"d", "a", "b", "c", "d2", "a2", "b2", "c2"}));
    EXPECT_TRUE(a.IsCompleted() && b.IsCompleted() && c.IsCompleted() && d.IsCompleted());
}

TEST_F(TaskTest, DelaysFollowTheirOwnTimeUnderTimeScaleZero) {
    loop.SetTimeScale(0);
    auto scaled = []() -> Task<> { co_await Delay(1.0); }();
    auto unscaled = []() -> Task<> { co_await Delay(1.0, TimeKind::Unscaled); }();
    auto real = []() -> Task<> { co_await Delay(1.0, TimeKind::Realtime); }();
    // A second is 60 frames here, so 59 leave the one-second delays just short.
    loop.Advance(59);
    EXPECT_FALSE(unscaled.IsCompleted());
    loop.Advance(1);
    EXPECT_TRUE(unscaled.IsCompleted());
    EXPECT_TRUE(real.IsCompleted());
    loop.AdvanceSeconds(100);
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_EQ(loop.Time(), 0);
    loop.SetTimeScale(2);
    // At scale 2, 30 frames are half a second unscaled and one full second scaled, which ends the
    // delay that zero scale had held back.
    loop.Advance(30);
    EXPECT_TRUE(scaled.IsCompleted());
}

TEST_F(TaskTest, LongDelaysLandOnTheExactFrame) {
    auto task = []() -> Task<> { co_await Delay(120); }();
    // 120 seconds at 60 frames each are 7200 frames, so the delay must end on the last one;
    // rounding that builds up over the frames must not move it.
    loop.Advance(7199);
    EXPECT_FALSE(task.IsCompleted());
    loop.Advance(1);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskTest, CancellationWhileAwaitingEndsTheTaskWithOperationCanceled) {
    CancellationSource source;
    int reached = 0;
    auto task = [](CancellationToken token, int& r) -> Task<> {
        co_await Delay(10, token);
        r = 1;
    }(source.Token(), reached);
    loop.Advance();
    source.Cancel();
    // No frame runs after Cancel: the task is resumed and finished inside that call.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_THROW(task.Result(), OperationCanceled);
    EXPECT_EQ(reached, 0);
    source.Cancel();  // harmless twice
}

TEST_F(TaskTest, OrCanceledAnswersInsteadOfThrowing) {
    CancellationSource source;
    auto task = [](CancellationToken token) -> Task<bool> {
        co_return co_await NextFrame(token).OrCanceled();
    }(source.Token());
    source.Cancel();
    // True means the wait was cancelled, and the task completes normally with that answer.
    EXPECT_TRUE(task.Result());
}

TEST_F(TaskTest, ATaskCancellingItselfStopsAtItsNextSuspension) {
    CancellationSource source;
    std::vector<int> steps;
    auto task = [](CancellationSource& s, std::vector<int>& out) -> Task<> {
        out.push_back(1);
        s.Cancel();
        out.push_back(2);  // still running: stopping is cooperative
        co_await NextFrame(s.Token());
        out.push_back(3);
    }(source, steps);
    // The token was already cancelled when the wait began, so the task ends without a frame being
    // run.
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

TEST_F(TaskTest, LinkedSourcesAndCallbacks) {
    CancellationSource parent;
    auto linked = CancellationSource::CreateLinked({parent.Token()});
    int calls = 0;
    auto registration = linked.Token().Register([&] { ++calls; });
    auto dropped = linked.Token().Register([&] { calls += 100; });
    dropped.Reset();
    parent.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    // The result is 1 and not 101, since the dropped callback was removed before the parent was
    // cancelled.
    EXPECT_EQ(calls, 1);
    int late = 0;
    // The token is already cancelled, so the callback runs inside Register.
    auto afterwards = linked.Token().Register([&] { ++late; });
    EXPECT_EQ(late, 1);

    CancellationSource renewed;
    auto oldToken = renewed.Token();
    // Renewing cancels the tokens handed out so far and starts afresh; doing it twice must still
    // leave the newest token uncancelled.
    renewed.Renew();
    renewed.Renew();
    EXPECT_TRUE(oldToken.IsCancellationRequested());
    EXPECT_FALSE(renewed.Token().IsCancellationRequested());
}

TEST_F(TaskTest, ForgottenFailureIsLoggedAndCancellationIsNot) {
    ScopedLogCapture capture;
    // Nobody can read the result of a forgotten task, so the log is the only place its exception
    // can appear.
    []() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }().Forget();
    CancellationSource source;
    [](CancellationToken token) -> Task<> { co_await NextFrame(token); }(source.Token()).Forget();
    source.Cancel();
    // The cancelled task has ended by now without an error, while "boom" is not thrown until the
    // next frame.
    EXPECT_EQ(capture->Count(LogLevel::Error), 0u);
    loop.Advance();
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(capture->Count(LogLevel::Error), 1u);
    EXPECT_EQ(detail::DetachedTasks::Count(), 0u);
}

TEST_F(TaskTest, CompletionSourceFirstResultWins) {
    CompletionSource<int> source;
    // Two tasks wait on one source, one directly and one through Wait, and both must receive the
    // first value.
    auto first = [](CompletionSource<int>& s) -> Task<int> { co_return co_await s; }(source);
    auto second = [](CompletionSource<int>& s) -> Task<int> { co_return co_await s.Wait(); }(source);
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_EQ(first.Result(), 1);
    EXPECT_EQ(second.Result(), 1);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndWhenAnyReportsTheFirst) {
    CompletionSource<> a;
    CompletionSource<> b;
    auto all = WhenAll(a.AsTask(), b.AsTask());
    CompletionSource<> c;
    auto any = WhenAny(c.AsTask(), []() -> Task<> { co_await Delay(1); }());
    b.TrySetResult();
    // b alone is not enough. Once a fails too, the combined task is complete and its Result throws
    // a's exception.
    EXPECT_FALSE(all.IsCompleted());
    a.TrySetException(std::make_exception_ptr(std::runtime_error("a failed")));
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_THROW(all.Result(), std::runtime_error);
    loop.AdvanceSeconds(1);
    ASSERT_TRUE(any.IsCompleted());
    // The result is the position of the argument that finished first: the delay is at 1, and c at
    // 0 is never completed.
    EXPECT_EQ(any.Result(), 1u);
}

TEST_F(TaskTest, EndOfFrameRunsAfterTheFrameResumptions) {
    std::vector<std::string> trace;
    // Started before the other task yet finished after it, so the order comes from the kind of
    // wait and not from who waited first.
    auto end = [](std::vector<std::string>& t) -> Task<> {
        co_await EndOfFrame();
        t.push_back("end");
    }(trace);
    auto frame = [](std::vector<std::string>& t) -> Task<> {
        co_await NextFrame();
        t.push_back("frame");
    }(trace);
    loop.Advance();
    EXPECT_EQ(trace, (std::vector<std::string>{"frame", "end"}));
}

TEST_F(TaskTest, TasksStillWaitingWhenTheLoopEndsAreFreed) {
    auto* inner = new FrameLoop(clock);
    // The source is passed by value and so lives in the coroutine frame, which keeps it valid
    // after the temporary is gone. Nothing completes it, and this task waits on no frame, yet
    // ending the loop must free it as well.
    [](CompletionSource<> never) -> Task<> { co_await never; }(CompletionSource<>{}).Forget();
    []() -> Task<> { co_await Delay(1000); }().Forget();
    EXPECT_EQ(detail::DetachedTasks::Count(), 2u);
    delete inner;  // the sanitizer run reports a leak if a frame survives
    EXPECT_EQ(detail::DetachedTasks::Count(), 0u);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// Waiting on the next frame from inside a frame's update means the following frame.
class UpdateListener : public FrameListener {
public:
    std::function<void()> onUpdate;
    void OnUpdate() override {
        // The slot is emptied before the call, so the callback runs once and may set a new one
        // while it runs.
        if (onUpdate) std::exchange(onUpdate, {})();
    }
};

TEST_F(TaskTest, NextFrameAwaitedDuringAnUpdateResumesInTheFollowingFrame) {
    UpdateListener listener;
    loop.AddListener(&listener);
    // Kept outside the callback so that the task is still there when the next frame resumes it.
    Task<> task;
    int64_t resumedAt = -1;
    listener.onUpdate = [&] {
        task = [](FrameLoop& l, int64_t& at) -> Task<> {
            co_await NextFrame();
            at = l.FrameCount();
        }(loop, resumedAt);
    };
    loop.Advance();  // frame 0 starts the wait
    EXPECT_EQ(resumedAt, -1);
    loop.Advance();
    // The wait began in frame 0, so the count read on resuming is 1.
    EXPECT_EQ(resumedAt, 1);
    loop.RemoveListener(&listener);
}

TEST_F(TaskTest, OrCanceledAnswersFalseWhenTheWaitEndsNormally) {
    CancellationSource source;
    auto task = [](CancellationToken token) -> Task<int> {
        bool canceled = co_await NextFrame(token).OrCanceled();
        if (canceled) co_return 1;
        co_return 2;
    }(source.Token());
    loop.Advance();
    // Nothing cancels the source, so the wait answers false and the task takes the second return.
    EXPECT_EQ(task.Result(), 2);
}

}  // namespace
}  // namespace orvane
