#include "platform/sdk/SdkDispatcher.h"

#include <cmath>
#include <cstdint>

#include "platform/tasks/Awaitables.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/Scheduler.h"
#include "platform/tasks/Task.h"

namespace orvane {

namespace {

int64_t UnscaledNowNs() {
    auto* scheduler = Scheduler::Current();
    return scheduler ? scheduler->Now().unscaledNs : 0;
}

// A failing callback ends this task; Forget() logs it, so the loop goes on.
Task<> RunWhenDue(CancellationToken token, int64_t dueNs, std::function<void()> callback) {
    int64_t remainingNs = dueNs - UnscaledNowNs();
    if (remainingNs > 0) co_await Delay(static_cast<double>(remainingNs) / 1e9, TimeKind::Unscaled, token);
    callback();
}

}  // namespace

SdkDispatcher::~SdkDispatcher() { cancel_.Cancel(); }

void SdkDispatcher::NextFrame(std::function<void()> callback) { After(0, std::move(callback)); }

void SdkDispatcher::After(double seconds, std::function<void()> callback) {
    int64_t delayNs = seconds > 0 ? static_cast<int64_t>(std::llround(seconds * 1e9)) : 0;
    int64_t dueNs = UnscaledNowNs() + delayNs;
    // Posted work runs at the start of the next frame, wherever in a frame this call was made.
    MainThread::Post([token = cancel_.Token(), dueNs, callback = std::move(callback)]() mutable {
        if (token.IsCancellationRequested()) return;
        RunWhenDue(token, dueNs, std::move(callback)).Forget();
    });
}

void SdkDispatcher::DropAll() { cancel_.Renew(); }

}  // namespace orvane
