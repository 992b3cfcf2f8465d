/*
 * Keeps a server clock from two values: the last reading and the monotonic second at which it was
 * stored. InitializeAsync starts one loop, whose rounds try the sources in order and pass the
 * first answer to StoreReading; LocalTime and IsTrusted work from what it stored. The development
 * offset goes into a reading as it is stored, and is the only value written to the state store.
 * The destructor and DestroyService both cancel the loop.
 */
#include "core/TimeService.h"

#include "core/WebHeaderTime.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/TimeFormat.h"
#include "platform/engine/WallClock.h"
#include "platform/tasks/Awaitables.h"
#include "platform/vn/Engine.h"
#include "platform/vn/StateManager.h"

namespace orvane {

namespace {
// A function-local static is made on first use, so the factory can be set or reset whatever the
// order in which other files' statics start.
TimeService::SourceFactory& Factory() {
    static TimeService::SourceFactory factory;
    return factory;
}
const bool registered = StaticState::OnReset([] { Factory() = nullptr; });

std::vector<std::unique_ptr<ITimeGet>> DefaultSources(const TimeConfiguration& configuration) {
    std::vector<std::unique_ptr<ITimeGet>> sources;
    sources.push_back(std::make_unique<WebHeaderTime>(configuration.Address));
    return sources;
}
}  // namespace

void TimeService::SetSourceFactory(SourceFactory factory) {
    (void)registered;
    Factory() = std::move(factory);
}

TimeService::TimeService() : TimeService(Engine::GetConfiguration<TimeConfiguration>()) {}

// The configuration is held by reference, so it must outlive the service.
TimeService::TimeService(const TimeConfiguration& configuration) : configuration_(configuration) {}

TimeService::~TimeService() { cts_.Cancel(); }

double TimeService::MonotonicSeconds() { return Time::RealtimeSinceStartup(); }

DateTime TimeService::LocalTime() const {
    if (!readAtSeconds_) return WallClock::Current().UtcNow().ToUtc();
    const double elapsed = MonotonicSeconds() - *readAtSeconds_;
    // A reading of 12:00:00 with 2.5 s elapsed adds 25,000,000 ticks and gives 12:00:02.5.
    return lastServerTime_ + TimeSpan(static_cast<int64_t>(elapsed * DateTime::kTicksPerSecond));
}

bool TimeService::IsTrusted() const {
    if (!readAtSeconds_) return false;
    const double age = MonotonicSeconds() - *readAtSeconds_;
    // The limit itself is excluded: with a window of 600,000,000 ticks an age of 59.9 s passes and
    // 60 s does not.
    return age >= 0 && static_cast<int64_t>(age * DateTime::kTicksPerSecond) < MaxTicksDelta();
}

bool TimeService::CheckCorrectLocalTime() {
    if (IsTrusted()) return true;
    timeLimitExceeded_.Raise();
    return false;
}

void TimeService::AddOverheadServerTime(TimeSpan span) {
    overheadServerTime_ += span;
    SaveGlobalState();
}

void TimeService::ResetOverheadServerTime() {
    overheadServerTime_ = TimeSpan::zero();
    SaveGlobalState();
}

void TimeService::SaveGlobalState() {
    // Without a state manager nothing is saved, but the changed offset still applies in memory.
    if (auto* state = Engine::TryGetService<StateManager>()) state->SaveGlobalAsync().Forget();
}

Task<> TimeService::InitializeAsync() {
    // A second call returns here, so two loops never run side by side.
    if (started_) co_return;
    started_ = true;
    if (timeGetters_.empty()) {
        auto& factory = Factory();
        timeGetters_ = factory ? factory(configuration_) : DefaultSources(configuration_);
    }
    LoopRequestServerTimeAsync(cts_.Token()).Forget();
}

void TimeService::DestroyService() { cts_.Cancel(); }

void TimeService::StoreReading(DateTime serverTime) {
    lastServerTime_ = (serverTime + overheadServerTime_).ToUtc();
    // Set before the event is raised, so that a listener asking for LocalTime or IsTrusted already
    // gets the new reading.
    readAtSeconds_ = MonotonicSeconds();
    serverTimeUpdated_.Raise(lastServerTime_);
}

Task<bool> TimeService::RequestOnceAsync(CancellationToken token) {
    std::weak_ptr<char> alive = lifetime_;
    for (size_t i = 0; i < timeGetters_.size(); ++i) {
        std::optional<DateTime> answer;
        try {
            answer = co_await timeGetters_[i]->TryGetTime(token);
        } catch (...) {
            // A failed source is passed over like one that had no answer.
        }
        // The weak pointer lives in the coroutine's own frame, so it can be tested after the wait
        // without touching a service that may be gone.
        if (alive.expired()) co_return false;
        if (answer) {
            StoreReading(*answer);
            co_return true;
        }
    }
    co_return false;
}

Task<> TimeService::LoopRequestServerTimeAsync(CancellationToken token) {
    std::weak_ptr<char> alive = lifetime_;
    while (!token.IsCancellationRequested()) {
        bool answered = co_await RequestOnceAsync(token);
        (void)answered;
        if (alive.expired()) co_return;
        // The wait is not given the token: after a cancel the loop ends once the wait is over and
        // the token or the lifetime is tested.
        co_await Delay(kCycleWaitSeconds);
        if (alive.expired()) co_return;
    }
}

void TimeService::SaveServiceState(StateStore& store) {
    store.SetRecord(GlobalState{TimeFormat::FormatTimeSpan(overheadServerTime_)});
}

void TimeService::LoadServiceState(const StateStore& store) {
    auto stored = store.TryGetRecord<GlobalState>();
    if (!stored) return;
    // Text that does not parse counts as no offset, while a missing record leaves the current
    // offset as it is.
    overheadServerTime_ = TimeFormat::ParseTimeSpan(stored->OverheadServerTime).value_or(TimeSpan::zero());
}

}  // namespace orvane
