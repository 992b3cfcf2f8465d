#include "platform/tasks/Task.h"

#include <unordered_set>

#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"

namespace orvane::detail {

namespace {
std::unordered_set<void*>& Detached() {
    static std::unordered_set<void*> frames;
    return frames;
}
const bool registered = StaticState::OnReset([] { DetachedTasks::DestroyAll(); });
}  // namespace

void DetachedTasks::Add(std::coroutine_handle<> handle) { Detached().insert(handle.address()); }

void DetachedTasks::Remove(std::coroutine_handle<> handle) { Detached().erase(handle.address()); }

size_t DetachedTasks::Count() { return Detached().size(); }

void DetachedTasks::DestroyAll() {
    (void)registered;
    // Destroying a frame can detach the tasks it was awaiting, so drain until nothing is left.
    while (!Detached().empty()) {
        void* address = *Detached().begin();
        Detached().erase(Detached().begin());
        std::coroutine_handle<>::from_address(address).destroy();
    }
}

void ReportTaskFailure(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const OperationCanceled&) {
        // A flow that was told to stop did so; nothing to report.
    } catch (const std::exception& error) {
        Log::Error(error.what());
    } catch (...) {
        Log::Error("A task failed with an unknown exception.");
    }
}

}  // namespace orvane::detail
