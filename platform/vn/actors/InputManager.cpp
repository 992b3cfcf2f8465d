/*
 * Passes the player's continue requests to listeners only while input is on, and lets a coroutine
 * wait for the next one.
 */
#include "platform/vn/actors/InputManager.h"

#include "platform/tasks/CompletionSource.h"

namespace orvane {

bool InputManager::Continue() {
    if (!processInput_) return false;
    continueRequested_.Raise();
    return true;
}

Task<> InputManager::WaitForContinueAsync(CancellationToken token) {
    CompletionSource<> continued;
    // Held in the coroutine frame, so it lasts as long as the wait.
    Subscription subscription = continueRequested_.Subscribe([continued]() mutable { continued.TrySetResult(); });
    co_await continued.Wait(std::move(token));
}

}  // namespace orvane
