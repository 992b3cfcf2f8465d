/*
 * Carries work from worker threads to whichever thread calls RunPosted, through one mutex-guarded
 * queue that also owns the worker threads.
 */
#include "platform/tasks/MainThread.h"

#include <mutex>
#include <vector>

#include "platform/engine/StaticState.h"

namespace orvane {

namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::vector<std::thread> workers;
};
Queue& TheQueue() {
    static Queue queue;
    return queue;
}
const bool registered = StaticState::OnReset([] {
    // Joining comes first, so that whatever the workers post while finishing is cleared too.
    MainThread::JoinWorkers();
    std::lock_guard lock(TheQueue().mutex);
    TheQueue().posted.clear();
});
}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(TheQueue().mutex);
    TheQueue().posted.push_back(std::move(work));
}

void MainThread::RunPosted() {
    (void)registered;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(TheQueue().mutex);
        // Swapping lets the batch run without the lock, so work may call Post; what it posts waits
        // for the next call.
        batch.swap(TheQueue().posted);
    }
    for (auto& work : batch) work();
}

size_t MainThread::PendingCount() {
    std::lock_guard lock(TheQueue().mutex);
    return TheQueue().posted.size();
}

void MainThread::StartWorker(std::function<void()> body) {
    std::lock_guard lock(TheQueue().mutex);
    TheQueue().workers.emplace_back(std::move(body));
}

void MainThread::JoinWorkers() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(TheQueue().mutex);
        // Workers are joined outside the lock, since a worker calling Post needs the same mutex to
        // finish.
        workers.swap(TheQueue().workers);
    }
    for (auto& worker : workers) {
        if (worker.joinable()) worker.join();
    }
}

}  // namespace orvane
