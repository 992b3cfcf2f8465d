#pragma once
// Task<T>: an eager coroutine. It runs synchronously until its first real suspension; awaiting a
// completed task continues at once. A task dropped before it completes keeps running detached;
// a detached or forgotten task that fails logs the failure (cancellation is not a failure).
#include <cassert>
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/tasks/OperationCanceled.h"

namespace orvane {

template <class T = void>
class Task;

namespace detail {

// Frames nobody owns any more; they free themselves when they finish, or at shutdown.
class DetachedTasks {
public:
    static void Add(std::coroutine_handle<> handle);
    static void Remove(std::coroutine_handle<> handle);
    static size_t Count();
    // Frees every detached frame that is still suspended (end of a run or of a test).
    static void DestroyAll();
};

void ReportTaskFailure(const std::exception_ptr& exception);

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    bool detached = false;
    bool observed = false;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
            PromiseBase& promise = self.promise();
            if (promise.continuation) return promise.continuation;
            if (promise.detached) {
                if (promise.exception) ReportTaskFailure(promise.exception);
                DetachedTasks::Remove(self);
                self.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    bool IsCompleted() const { return handle_ && handle_.done(); }
    bool IsFaulted() const { return IsCompleted() && handle_.promise().exception && !IsCanceled(); }
    bool IsCanceled() const {
        if (!IsCompleted() || !handle_.promise().exception) return false;
        try {
            std::rethrow_exception(handle_.promise().exception);
        } catch (const OperationCanceled&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !handle_.promise().exception; }
    std::exception_ptr Exception() const { return IsCompleted() ? handle_.promise().exception : nullptr; }

    // The result of a completed task; rethrows its failure.
    decltype(auto) Result() {
        assert(IsCompleted());
        auto& promise = handle_.promise();
        promise.observed = true;
        if (promise.exception) std::rethrow_exception(promise.exception);
        if constexpr (!std::is_void_v<T>) return (*promise.value);
    }

    // Lets the task run on by itself; a failure is logged.
    void Forget() {
        if (!handle_) return;
        handle_.promise().observed = false;
        Release();
    }

    auto operator co_await() & noexcept { return Awaiter{handle_}; }
    auto operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        void await_suspend(std::coroutine_handle<> awaiting) const noexcept {
            assert(!handle.promise().continuation && "a task is awaited once");
            handle.promise().continuation = awaiting;
        }
        decltype(auto) await_resume() const {
            auto& promise = handle.promise();
            promise.observed = true;
            if (promise.exception) std::rethrow_exception(promise.exception);
            if constexpr (!std::is_void_v<T>) return std::move(*promise.value);
        }
    };

    void Release() {
        if (!handle_) return;
        auto handle = std::exchange(handle_, {});
        auto& promise = handle.promise();
        if (handle.done()) {
            if (promise.exception && !promise.observed) detail::ReportTaskFailure(promise.exception);
            handle.destroy();
        } else {
            promise.detached = true;
            promise.continuation = {};
            detail::DetachedTasks::Add(handle);
        }
    }

    Handle handle_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

// A task that has already completed; for functions that sometimes have nothing to wait for.
inline Task<> CompletedTask() { co_return; }
template <class T>
Task<T> FromResult(T value) {
    co_return value;
}

}  // namespace orvane
