#pragma once
// Work done on another thread comes back here and runs on the main thread at the next frame.
#include <functional>
#include <memory>
#include <thread>

#include "platform/tasks/CompletionSource.h"

namespace orvane {

class MainThread {
public:
    // Safe to call from any thread.
    static void Post(std::function<void()> work);
    // Runs what was posted; the frame loop calls this once a frame.
    static void RunPosted();
    static size_t PendingCount();

    // Runs `work` on a worker thread and completes the task on the main thread afterwards.
    template <class T>
    static Task<T> RunInBackground(std::function<T()> work) {
        auto source = std::make_shared<CompletionSource<T>>();
        StartWorker([work = std::move(work), source] {
            try {
                if constexpr (std::is_void_v<T>) {
                    work();
                    Post([source] { source->TrySetResult(); });
                } else {
                    auto result = std::make_shared<T>(work());
                    Post([source, result] { source->TrySetResult(std::move(*result)); });
                }
            } catch (...) {
                auto error = std::current_exception();
                Post([source, error] { source->TrySetException(error); });
            }
        });
        co_return co_await source->Wait();
    }

    // Waits for every worker to finish (shutdown and tests).
    static void JoinWorkers();

private:
    static void StartWorker(std::function<void()> body);
};

}  // namespace orvane
