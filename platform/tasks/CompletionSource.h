/*
 * Lets coroutines wait for an outcome that ordinary code supplies later. Waiting shares the State
 * with an awaiter, and suspending queues a WaitNode there. Completing stores the outcome and then
 * resumes the queued nodes in waiting order. A cancelled token resumes only its own node and
 * leaves the State alone, so a resumed awaiter looks at the State first to learn why it woke. No
 * lock guards the State, so callers must keep completion and waiting on one thread or synchronise
 * them.
 */
#pragma once
// A result that someone else provides. The first result, failure or cancellation wins; later
// ones are ignored. Waiters resume synchronously inside the call that completes the source.
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/tasks/Task.h"
#include "platform/tasks/WaitNode.h"

namespace orvane {

template <class T = void>
class CompletionSource {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct State {
        std::optional<Stored> value;
        std::exception_ptr exception;
        // Nodes whose wait was cancelled stay here until completion, when Resume skips them as
        // inactive.
        std::vector<std::shared_ptr<detail::WaitNode>> waiters;
        bool IsDone() const { return value.has_value() || exception; }
    };

public:
    CompletionSource() : state_(std::make_shared<State>()) {}

    bool IsCompleted() const { return state_->IsDone(); }

    bool TrySetResult()
        requires std::is_void_v<T>
    {
        return Complete([&](State& s) { s.value.emplace(); });
    }
    template <class U>
    bool TrySetResult(U&& value)
        requires(!std::is_void_v<T>)
    {
        return Complete([&](State& s) { s.value.emplace(std::forward<U>(value)); });
    }
    bool TrySetException(std::exception_ptr exception) {
        return Complete([&](State& s) { s.exception = std::move(exception); });
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

    struct Awaiter : detail::CancellableAwaiter {
        Awaiter(std::shared_ptr<State> s, CancellationToken t) : CancellableAwaiter(std::move(t)), state(std::move(s)) {}
        std::shared_ptr<State> state;
        // A finished source is checked before the token, so its outcome is delivered even if the
        // token is already cancelled.
        bool await_ready() { return state->IsDone() || CheckCanceled(); }
        void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(MakeNode(handle)); }
        T await_resume() {
            if (state->IsDone()) {
                if (state->exception) std::rethrow_exception(state->exception);
                // Copies the value rather than moving it, because several waiters may read the
                // same result.
                if constexpr (!std::is_void_v<T>) return *state->value;
                else return;
            }
            ThrowIfCanceled();
            throw OperationCanceled();
        }
        bool WasCanceled() const { return !state->IsDone() && CancellableAwaiter::WasCanceled(); }
        detail::OrCanceledAwaiter<Awaiter> OrCanceled() && { return {std::move(*this)}; }
    };

    // Await the result; a cancelled token ends the wait (the source stays as it is).
    Awaiter Wait(CancellationToken token = {}) const { return Awaiter(state_, std::move(token)); }
    Awaiter operator co_await() const { return Wait(); }

    // The same wait as a Task, for WhenAll / WhenAny.
    Task<T> AsTask(CancellationToken token = {}) const { co_return co_await Awaiter(state_, std::move(token)); }

private:
    template <class Setter>
    bool Complete(Setter&& set) {
        if (state_->IsDone()) return false;
        // This local reference keeps the State alive if a resumed waiter destroys the source.
        auto state = state_;
        set(*state);
        // The outcome is stored by now, so a waiter that awaits again while resuming continues at
        // once instead of joining the list.
        auto waiters = std::move(state->waiters);
        state->waiters.clear();
        for (auto& waiter : waiters) waiter->Resume();
        return true;
    }

    std::shared_ptr<State> state_;
};

}  // namespace orvane
