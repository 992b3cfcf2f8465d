/*
 * Lets coroutines wait on the frame loop: each awaiter checks for cancellation first, then
 * suspends by handing its handle to the current Scheduler as a node, and checks again on resuming.
 * The free functions at the end only build awaiters; nothing is scheduled until one is awaited.
 */
#pragma once
// The frame-loop awaitables: next frame, end of frame, delays in the three times, wait-until.
// Each takes an optional token; a cancelled await throws OperationCanceled, or, through
// OrCanceled(), returns true instead.
#include <cmath>
#include <functional>
#include <utility>

#include "platform/tasks/Scheduler.h"
#include "platform/tasks/TimeKind.h"

namespace orvane {

namespace detail {

inline int64_t SecondsToNs(double seconds) {
    // Written as a negated comparison so that NaN gives 0 as well as zero and negative values.
    // 0.25 seconds becomes 250000000.
    if (!(seconds > 0)) return 0;
    return static_cast<int64_t>(std::llround(seconds * 1e9));
}

// Derived is the awaiter's own type, which lets OrCanceled move the complete awaiter, with its
// delay or predicate, into the wrapper. It needs an rvalue, as in co_await
// NextFrame(token).OrCanceled().
template <class Derived>
struct FrameAwaitable : CancellableAwaiter {
    using CancellableAwaiter::CancellableAwaiter;
    void await_resume() const { ThrowIfCanceled(); }
    OrCanceledAwaiter<Derived> OrCanceled() && { return {std::move(static_cast<Derived&>(*this))}; }
};

}  // namespace detail

struct NextFrameAwaiter : detail::FrameAwaitable<NextFrameAwaiter> {
    using FrameAwaitable::FrameAwaitable;
    bool await_ready() { return CheckCanceled(); }
    void await_suspend(std::coroutine_handle<> handle) { Scheduler::Require().WaitFrame(MakeNode(handle)); }
};

struct EndOfFrameAwaiter : detail::FrameAwaitable<EndOfFrameAwaiter> {
    using FrameAwaitable::FrameAwaitable;
    bool await_ready() { return CheckCanceled(); }
    void await_suspend(std::coroutine_handle<> handle) { Scheduler::Require().WaitEndOfFrame(MakeNode(handle)); }
};

struct DelayAwaiter : detail::FrameAwaitable<DelayAwaiter> {
    DelayAwaiter(double s, TimeKind k, CancellationToken t) : FrameAwaitable(std::move(t)), seconds(s), kind(k) {}
    double seconds;
    TimeKind kind;
    // The length is not looked at here, so even a delay of zero suspends and goes through the
    // scheduler.
    bool await_ready() { return CheckCanceled(); }
    void await_suspend(std::coroutine_handle<> handle) {
        auto& scheduler = Scheduler::Require();
        // The deadline is fixed when the await begins, not when Delay() was called, and is
        // measured on the chosen clock: at 2 s on that clock, a delay of 0.5 gives 2.5 s.
        scheduler.WaitDelay(MakeNode(handle), kind, scheduler.Now().Of(kind) + detail::SecondsToNs(seconds));
    }
};

struct WaitUntilAwaiter : detail::FrameAwaitable<WaitUntilAwaiter> {
    WaitUntilAwaiter(std::function<bool()> p, CancellationToken t) : FrameAwaitable(std::move(t)), predicate(std::move(p)) {}
    std::function<bool()> predicate;
    // A cancelled wait does not evaluate the predicate. If it already holds, the coroutine goes on
    // without suspending.
    bool await_ready() { return CheckCanceled() || predicate(); }
    void await_suspend(std::coroutine_handle<> handle) {
        Scheduler::Require().WaitUntil(MakeNode(handle), std::move(predicate));
    }
};

inline NextFrameAwaiter NextFrame(CancellationToken token = {}) { return NextFrameAwaiter(std::move(token)); }
inline EndOfFrameAwaiter EndOfFrame(CancellationToken token = {}) { return EndOfFrameAwaiter(std::move(token)); }
inline DelayAwaiter Delay(double seconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {}) {
    return DelayAwaiter(seconds, kind, std::move(token));
}
// Allows a token without naming a time; such delays run on scaled time.
inline DelayAwaiter Delay(double seconds, CancellationToken token) {
    return DelayAwaiter(seconds, TimeKind::Scaled, std::move(token));
}
// The predicate is checked now and then once per frame.
inline WaitUntilAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
    return WaitUntilAwaiter(std::move(predicate), std::move(token));
}

}  // namespace orvane
