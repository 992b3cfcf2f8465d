#pragma once
// Where the frame loop takes its time from. The app uses the steady clock; tests use the manual one.
#include <chrono>
#include <cstdint>

namespace orvane {

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t NowNs() const = 0;
};

class SteadyClock final : public Clock {
public:
    int64_t NowNs() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

class ManualClock final : public Clock {
public:
    int64_t NowNs() const override { return nowNs_; }
    void AdvanceNs(int64_t ns) { nowNs_ += ns; }
    void AdvanceSeconds(double seconds) { nowNs_ += static_cast<int64_t>(seconds * 1e9 + 0.5); }

private:
    int64_t nowNs_ = 0;
};

}  // namespace orvane
