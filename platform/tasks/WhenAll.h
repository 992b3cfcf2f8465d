#pragma once
// Combinators over running tasks. WhenAll waits for every task and then rethrows the first
// failure in order; WhenAny completes with the index of the first task to finish, however it ended.
#include <memory>
#include <vector>

#include "platform/tasks/CompletionSource.h"
#include "platform/tasks/Task.h"

namespace orvane {

inline Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    co_return results;
}

template <class... Tasks>
Task<> WhenAll(Tasks&&... tasks) {
    std::vector<Task<>> list;
    (list.push_back(std::forward<Tasks>(tasks)), ...);
    return WhenAll(std::move(list));
}

namespace detail {
template <class T>
Task<> SignalWhenDone(Task<T> task, std::shared_ptr<CompletionSource<size_t>> done, size_t index) {
    try {
        co_await task;
    } catch (...) {
        // The winner's outcome is read by whoever holds it; WhenAny only reports who finished first.
    }
    done->TrySetResult(index);
}
}  // namespace detail

template <class T>
Task<size_t> WhenAny(std::vector<Task<T>> tasks) {
    auto done = std::make_shared<CompletionSource<size_t>>();
    for (size_t i = 0; i < tasks.size(); ++i) detail::SignalWhenDone(std::move(tasks[i]), done, i).Forget();
    co_return co_await done->Wait();
}

template <class... Tasks>
Task<size_t> WhenAny(Tasks&&... tasks) {
    std::vector<Task<>> list;
    (list.push_back(std::forward<Tasks>(tasks)), ...);
    return WhenAny(std::move(list));
}

}  // namespace orvane
