#pragma once
// One suspended await. The node outlives the awaiter when a queue still holds it, so a frame that
// is destroyed while waiting is simply skipped.
#include <coroutine>
#include <memory>

#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/OperationCanceled.h"

namespace orvane::detail {

struct WaitNode {
    std::coroutine_handle<> handle;
    bool active = true;
    bool canceled = false;
    CancellationRegistration registration;

    void Resume() {
        if (!active) return;
        active = false;
        registration.Reset();
        handle.resume();
    }

    void ListenTo(const CancellationToken& token, const std::shared_ptr<WaitNode>& self) {
        if (!token.CanBeCanceled()) return;
        std::weak_ptr<WaitNode> weak = self;
        registration = token.Register([weak] {
            if (auto node = weak.lock(); node && node->active) {
                node->canceled = true;
                node->Resume();
            }
        });
    }

    void Abandon() {
        active = false;
        registration.Reset();
    }
};

// Common shape of the cancellable awaiters: the token is checked before suspending.
struct CancellableAwaiter {
    CancellationToken token;
    std::shared_ptr<WaitNode> node;
    bool canceledEarly = false;

    explicit CancellableAwaiter(CancellationToken t) : token(std::move(t)) {}
    CancellableAwaiter(CancellableAwaiter&& other) noexcept = default;
    ~CancellableAwaiter() {
        if (node) node->Abandon();
    }

    bool CheckCanceled() {
        canceledEarly = token.IsCancellationRequested();
        return canceledEarly;
    }
    std::shared_ptr<WaitNode>& MakeNode(std::coroutine_handle<> handle) {
        node = std::make_shared<WaitNode>();
        node->handle = handle;
        node->ListenTo(token, node);
        return node;
    }
    bool WasCanceled() const { return canceledEarly || (node && node->canceled); }
    void ThrowIfCanceled() const {
        if (canceledEarly || (node && node->canceled)) throw OperationCanceled();
    }
};

// Turns a throwing cancellable await into one that answers "was it cancelled?".
template <class Inner>
struct OrCanceledAwaiter {
    Inner inner;
    bool await_ready() { return inner.await_ready(); }
    void await_suspend(std::coroutine_handle<> handle) { inner.await_suspend(handle); }
    bool await_resume() {
        if (inner.WasCanceled()) return true;  // no throw: cancellation is common in loops
        try {
            inner.await_resume();
            return false;
        } catch (const OperationCanceled&) {
            return true;
        }
    }
};

}  // namespace orvane::detail
