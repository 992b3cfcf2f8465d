#pragma once
// A scene load or unload in progress: progress from 0 to 1 (1 once done) and an awaitable end.
// Awaiting rethrows the failure of a load that could not be done.
#include <exception>
#include <memory>
#include <string>

#include "platform/tasks/CompletionSource.h"
#include "platform/tasks/Task.h"

namespace orvane {

class SceneOperation {
public:
    explicit SceneOperation(std::string sceneName);

    const std::string& SceneName() const { return state_->sceneName; }
    float Progress() const { return state_->progress; }
    bool IsDone() const { return state_->done.IsCompleted(); }

    CompletionSource<>::Awaiter Wait(CancellationToken token = {}) const { return state_->done.Wait(std::move(token)); }
    CompletionSource<>::Awaiter operator co_await() const { return Wait(); }
    Task<> AsTask(CancellationToken token = {}) const { return state_->done.AsTask(std::move(token)); }

    // Driven by the scene manager.
    void SetProgress(float progress) { state_->progress = progress; }
    void Complete();
    void Fail(std::exception_ptr failure);

private:
    struct State {
        std::string sceneName;
        float progress = 0;
        CompletionSource<> done;
    };
    std::shared_ptr<State> state_;
};

}  // namespace orvane
