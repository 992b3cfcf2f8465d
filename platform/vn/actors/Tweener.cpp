/*
 * Runs at most one live animation per tweener, as a coroutine that wakes every frame. Run() makes
 * a fresh RunState and swaps it into current_, and whoever displaces a run cancels that state's
 * source. The coroutine shares ownership of the state, so it can still see the cancellation and
 * clear the flag after the tweener is gone.
 */
#include "platform/vn/actors/Tweener.h"

#include <algorithm>
#include <utility>

#include "platform/tasks/Awaitables.h"

namespace orvane {

namespace {

struct ClearRunning {
    Tweener::RunState& run;
    ~ClearRunning() { run.running = false; }
};

Task<> Animate(double duration, TimeKind kind, Tweener::Apply apply, AnimationToken token,
               std::shared_ptr<Tweener::RunState> run) {
    ClearRunning clear{*run};
    CancellationToken superseded = run->superseded.Token();
    if (token.IsCancellationRequested()) throw OperationCanceled();
    Scheduler* scheduler = Scheduler::Current();
    // Negated so that a NaN duration also finishes at once instead of never reaching 1.
    if (!(duration > 0) || token.IsCompletionRequested() || !scheduler) {
        apply(1.0f);
        co_return;
    }
    const int64_t startNs = scheduler->Now().Of(kind);
    // Any of the three ends the frame wait early; the checks after it tell which one fired,
    // supersession first.
    auto wake = CancellationSource::CreateLinked({token.cancellation, token.completion, superseded});
    while (true) {
        bool interrupted = co_await NextFrame(wake.Token()).OrCanceled();
        // Stopped or replaced: the owner may be gone, so touch nothing.
        if (superseded.IsCancellationRequested()) co_return;
        if (token.IsCancellationRequested()) throw OperationCanceled();
        if (interrupted) {
            apply(1.0f);
            co_return;
        }
        double elapsed = static_cast<double>(Scheduler::Require().Now().Of(kind) - startNs) / 1e9;
        // Clamped since a late frame can overshoot: 0.5 s of 2 s gives 0.25, 2.3 s gives 1.
        float progress = static_cast<float>(std::min(1.0, elapsed / duration));
        apply(progress);
        if (progress >= 1.0f) co_return;
    }
}

}  // namespace

Task<> Tweener::Run(double duration, TimeKind kind, Apply apply, AnimationToken token) {
    auto run = std::make_shared<RunState>();
    auto previous = std::exchange(current_, run);
    // Ending the previous run resumes its awaiter, which may start yet another run here.
    if (previous) previous->superseded.Cancel();
    // A newer run has already displaced this one, so it must end without calling apply.
    if (run->superseded.IsCancellationRequested()) {
        run->running = false;
        return CompletedTask();
    }
    return Animate(duration, kind, std::move(apply), std::move(token), std::move(run));
}

void Tweener::Stop() {
    if (auto previous = std::exchange(current_, nullptr)) previous->superseded.Cancel();
}

}  // namespace orvane
