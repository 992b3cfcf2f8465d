/*
 * Runs frames by measuring how far a clock has moved and passing that time on to the scheduler and
 * the listeners. Loops nest: a new one becomes current and remembers the one before, so they must
 * be destroyed in reverse order of creation. Tick does the work of one frame; Advance moves a
 * manual clock before each call to it.
 */
#include "platform/engine/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/tasks/MainThread.h"
#include "platform/tasks/Task.h"

namespace orvane {

namespace {
FrameLoop* current = nullptr;
}

FrameLoop* FrameLoop::Current() { return current; }

FrameLoop::FrameLoop(Clock& clock) : clock_(clock), previous_(current) {
    startNs_ = lastNs_ = clock_.NowNs();
    current = this;
    Scheduler::SetCurrent(&scheduler_);
}

FrameLoop::~FrameLoop() {
    // The workers are joined and the waiting tasks destroyed while this loop and its scheduler are
    // still the current ones.
    MainThread::JoinWorkers();
    // Tasks still waiting on this loop can never resume; free their frames.
    detail::DetachedTasks::DestroyAll();
    current = previous_;
    Scheduler::SetCurrent(previous_ ? &previous_->scheduler_ : nullptr);
}

void FrameLoop::AddListener(FrameListener* listener) { listeners_.push_back(listener); }

void FrameLoop::RemoveListener(FrameListener* listener) {
    // Null out rather than erase: removal may happen while the listeners are being called.
    std::replace(listeners_.begin(), listeners_.end(), listener, static_cast<FrameListener*>(nullptr));
}

template <class Call>
void FrameLoop::ForEachListener(Call&& call) {
    // Indexed, with the size read again each time, because a callback may add a listener and make
    // the vector reallocate. The new listener is called in the same pass.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (auto* listener = listeners_[i]) call(*listener);
    }
}

void FrameLoop::Tick() {
    int64_t nowNs = clock_.NowNs();
    // A clock that went backwards counts as no time passed, though lastNs_ still follows it.
    int64_t unscaledNs = std::max<int64_t>(0, nowNs - lastNs_);
    lastNs_ = nowNs;
    auto scaledNs = static_cast<int64_t>(std::llround(static_cast<double>(unscaledNs) * timeScale_));

    unscaledDeltaTime_ = Seconds(unscaledNs);
    deltaTime_ = Seconds(scaledNs);
    now_.unscaledNs += unscaledNs;
    now_.scaledNs += scaledNs;
    now_.realNs = nowNs - startNs_;
    scheduler_.SetNow(now_);
    scheduler_.BeginFrame();

    MainThread::RunPosted();

    constexpr auto fixedNs = static_cast<int64_t>(kFixedDeltaTime * 1e9);
    // The remainder carries over: with 16 ms frames the first runs no step, the second reaches 32
    // ms, runs one step and keeps 12 ms. The cap is (1/3) / 0.02, cut to 16 steps.
    fixedAccumulatorNs_ += scaledNs;
    for (int step = 0; step < kMaxFixedStepsPerFrame && fixedAccumulatorNs_ >= fixedNs; ++step) {
        fixedAccumulatorNs_ -= fixedNs;
        ForEachListener([](FrameListener& l) { l.OnFixedUpdate(kFixedDeltaTime); });
    }
    // Beyond the cap the whole steps are dropped; the part of a step already begun is kept.
    fixedAccumulatorNs_ %= fixedNs;

    ForEachListener([](FrameListener& l) { l.OnUpdate(); });
    scheduler_.ResumeReady(now_);
    ForEachListener([](FrameListener& l) { l.OnLateUpdate(); });
    scheduler_.ResumeEndOfFrame();
    ForEachListener([](FrameListener& l) { l.OnEndOfFrame(); });
    // The slots nulled by RemoveListener are dropped only after this frame's passes over the list.
    std::erase(listeners_, nullptr);
    ++frameCount_;
}

void FrameLoop::Advance(int frames, double dt) {
    auto* manual = dynamic_cast<ManualClock*>(&clock_);
    if (!manual) throw std::logic_error("FrameLoop::Advance needs a manual clock");
    auto dtNs = static_cast<int64_t>(std::llround(dt * 1e9));
    for (int i = 0; i < frames; ++i) {
        manual->AdvanceNs(dtNs);
        Tick();
    }
}

void FrameLoop::AdvanceSeconds(double seconds, double dt) {
    if (dt <= 0) throw std::invalid_argument("frame length must be positive");
    // The small subtraction keeps rounding error from adding a frame: a quotient of 3.0000000001
    // gives 3 frames, while 3.5 gives 4.
    auto frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    Advance(frames, dt);
}

}  // namespace orvane
