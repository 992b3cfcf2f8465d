#pragma once
// The one loop that drives everything. A frame runs, in order: work handed back from other
// threads; fixed physics steps (0.02 s of scaled time each, at most a third of a second of them);
// component updates; resumption of waiting tasks; late updates; end-of-frame awaiters; end-of-frame
// work (deferred destruction).
#include <cstdint>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/tasks/Scheduler.h"

namespace orvane {

// What the object world, physics and front ends plug into the frame.
class FrameListener {
public:
    virtual ~FrameListener() = default;
    virtual void OnFixedUpdate(double /*fixedDeltaTime*/) {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnEndOfFrame() {}
};

class FrameLoop {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    // A frame catches up with at most this much scaled time in fixed steps. A longer frame (a
    // stall, a skipped hour) lets the rest pass without them, so one frame cannot run away.
    static constexpr double kMaximumFixedCatchUp = 1.0 / 3.0;
    static constexpr int kMaxFixedStepsPerFrame = static_cast<int>(kMaximumFixedCatchUp / kFixedDeltaTime);
    static constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

    explicit FrameLoop(Clock& clock);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The loop that is running now; null when there is none.
    static FrameLoop* Current();

    // Runs one frame with the time the clock has moved since the last one.
    void Tick();
    // Manual clock only: advances the clock by `dt` and runs a frame, `frames` times.
    void Advance(int frames = 1, double dt = kDefaultFrameSeconds);
    // Advances frames of `dt` until `seconds` of unscaled time have passed.
    void AdvanceSeconds(double seconds, double dt = kDefaultFrameSeconds);

    void AddListener(FrameListener* listener);
    void RemoveListener(FrameListener* listener);

    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    double Time() const { return Seconds(now_.scaledNs); }
    double UnscaledTime() const { return Seconds(now_.unscaledNs); }
    double RealtimeSinceStartup() const { return Seconds(now_.realNs); }
    int64_t FrameCount() const { return frameCount_; }
    const TimeReadings& Now() const { return now_; }

    Scheduler& GetScheduler() { return scheduler_; }
    Clock& GetClock() { return clock_; }

private:
    static double Seconds(int64_t ns) { return static_cast<double>(ns) / 1e9; }
    template <class Call>
    void ForEachListener(Call&& call);

    Clock& clock_;
    Scheduler scheduler_;
    FrameLoop* previous_ = nullptr;
    std::vector<FrameListener*> listeners_;
    int64_t startNs_ = 0;
    int64_t lastNs_ = 0;
    TimeReadings now_;
    int64_t fixedAccumulatorNs_ = 0;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double timeScale_ = 1;
    int64_t frameCount_ = 0;
};

// Static reads of the running loop's time, for code that has no loop at hand.
class Time {
public:
    static double DeltaTime() { return Loop() ? Loop()->DeltaTime() : 0; }
    static double UnscaledDeltaTime() { return Loop() ? Loop()->UnscaledDeltaTime() : 0; }
    static double TimeScale() { return Loop() ? Loop()->TimeScale() : 1; }
    static void SetTimeScale(double scale) {
        if (Loop()) Loop()->SetTimeScale(scale);
    }
    static double TimeSinceStart() { return Loop() ? Loop()->Time() : 0; }
    static double UnscaledTime() { return Loop() ? Loop()->UnscaledTime() : 0; }
    static double RealtimeSinceStartup() { return Loop() ? Loop()->RealtimeSinceStartup() : 0; }
    static int64_t FrameCount() { return Loop() ? Loop()->FrameCount() : 0; }

private:
    static FrameLoop* Loop() { return FrameLoop::Current(); }
};

}  // namespace orvane
