// How long one frame takes with 10,000 tasks waiting on frames, and an idle frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tasks/Task.h"

namespace {

using namespace orvane;

// OrCanceled makes a canceled wait return instead of throw, so the loop condition sees the request
// and the task ends normally.
Task<> WaitFrames(CancellationToken token) {
    while (!token.IsCancellationRequested()) co_await NextFrame(token).OrCanceled();
}

void FrameWithWaitingTasks(benchmark::State& state) {
    ManualClock clock;
    FrameLoop loop(clock);
    CancellationSource stop;
    std::vector<Task<>> tasks;
    tasks.reserve(static_cast<size_t>(state.range(0)));
    for (int64_t i = 0; i < state.range(0); ++i) tasks.push_back(WaitFrames(stop.Token()));
    for (auto _ : state) loop.Advance();
    // One frame resumes each waiting task once, so with 10,000 tasks 50 frames count as 500,000
    // items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Ends the open-ended waits while the loop still exists.
    stop.Cancel();
}
BENCHMARK(FrameWithWaitingTasks)->Arg(10000)->Unit(benchmark::kMicrosecond);

void IdleFrame(benchmark::State& state) {
    ManualClock clock;
    FrameLoop loop(clock);
    for (auto _ : state) loop.Advance();
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

void StartTenThousandTasks(benchmark::State& state) {
    ManualClock clock;
    FrameLoop loop(clock);
    // No frame is advanced here: a pass times creating the source, starting the tasks up to their
    // first wait, canceling them and destroying them.
    for (auto _ : state) {
        CancellationSource stop;
        std::vector<Task<>> tasks;
        tasks.reserve(10000);
        for (int i = 0; i < 10000; ++i) tasks.push_back(WaitFrames(stop.Token()));
        stop.Cancel();
    }
}
BENCHMARK(StartTenThousandTasks)->Unit(benchmark::kMicrosecond);

}  // namespace
