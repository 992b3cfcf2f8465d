/*
 * Saves snapshots of one file, folding requests that arrive during a write into a single later
 * write. A request stores its contents as the waiting snapshot, adds its caller to a list, and
 * starts the pump unless one is running. The pump writes on a background thread, then reports the
 * result to the callers that snapshot gathered. Flushing either waits frame by frame or drives the
 * pending work on the calling thread.
 */
#include "platform/engine/CoalescingSaver.h"

#include <optional>
#include <vector>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/tasks/MainThread.h"

namespace orvane {

// State held through a shared pointer by the saver, its coroutines and the background write, so a
// write under way doesn't depend on the saver's lifetime.
struct CoalescingSaver::Shared {
    std::filesystem::path file;
    Writer writer;
    bool inFlight = false;
    std::optional<std::string> waiting;
    std::vector<std::shared_ptr<CompletionSource<bool>>> waitingCallers;

    bool Write(const std::string& contents) const {
        bool ok = false;
        // A standard exception from the writer becomes false, so the pump carries on and its
        // callers still get an answer.
        try {
            ok = writer(file, contents);
        } catch (const std::exception& error) {
            Log::Error("Failed to write " + file.string() + ": " + error.what());
            return false;
        }
        if (!ok) Log::Error("Failed to write " + file.string());
        return ok;
    }
};

CoalescingSaver::CoalescingSaver(std::filesystem::path file, Writer writer)
    : file_(std::move(file)), shared_(std::make_shared<Shared>()) {
    shared_->file = file_;
    shared_->writer = writer ? std::move(writer)
                             : Writer([](const std::filesystem::path& path, const std::string& contents) {
                                   return AtomicFile::Write(path, contents);
                               });
}

Task<bool> CoalescingSaver::SaveAsync(std::string contents) {
    auto shared = shared_;
    auto done = std::make_shared<CompletionSource<bool>>();
    // Replaces an unwritten snapshot but keeps its callers: with A in flight, B then C leave only
    // C to write, and both callers get C's result.
    shared->waiting = std::move(contents);
    shared->waitingCallers.push_back(done);
    if (!FrameLoop::Current()) {
        FlushNow();
    } else if (!shared->inFlight) {
        Pump(shared).Forget();
    }
    co_return co_await done->Wait();
}

Task<> CoalescingSaver::Pump(std::shared_ptr<Shared> shared) {
    shared->inFlight = true;
    while (shared->waiting) {
        auto contents = std::make_shared<std::string>(std::move(*shared->waiting));
        // Moving the string out leaves the optional engaged; without the reset the loop would
        // never end.
        shared->waiting.reset();
        // Taken together with the snapshot, so that callers arriving during the write wait for the
        // next one.
        auto callers = std::move(shared->waitingCallers);
        shared->waitingCallers.clear();
        // Named first: g++ 12 frees lambda temporaries of a co_await expression too early.
        std::function<bool()> write = [shared, contents] { return shared->Write(*contents); };
        auto writing = MainThread::RunInBackground<bool>(std::move(write));
        bool ok = co_await writing;
        for (auto& caller : callers) caller->TrySetResult(ok);
    }
    shared->inFlight = false;
}

Task<> CoalescingSaver::FlushAsync() {
    auto shared = shared_;
    while (shared->inFlight || shared->waiting) co_await NextFrame();
}

void CoalescingSaver::FlushNow() {
    // A write in flight takes the waiting snapshot next; let the pump finish here so nothing is lost.
    for (int round = 0; shared_->inFlight && round < 100; ++round) {
        MainThread::JoinWorkers();
        MainThread::RunPosted();
    }
    // The pump may already have written the snapshot during the rounds above.
    if (!shared_->waiting) return;
    auto contents = std::move(*shared_->waiting);
    shared_->waiting.reset();
    auto callers = std::move(shared_->waitingCallers);
    shared_->waitingCallers.clear();
    bool ok = shared_->Write(contents);
    for (auto& caller : callers) caller->TrySetResult(ok);
}

bool CoalescingSaver::IsBusy() const { return shared_->inFlight || shared_->waiting.has_value(); }

}  // namespace orvane
