#pragma once
// A wall clock that moves only when told to (tests, and the developer tools' time travel).
#include "platform/engine/WallClock.h"

namespace orvane {

class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(DateTime utcNow = {}, int localOffsetMinutes = 0)
        : utcNow_(utcNow.ToUtc()), localOffsetMinutes_(localOffsetMinutes) {}

    DateTime UtcNow() const override { return utcNow_; }
    DateTime LocalNow() const override { return utcNow_.ToOffset(localOffsetMinutes_); }

    void SetUtcNow(DateTime now) { utcNow_ = now.ToUtc(); }
    void SetLocalOffsetMinutes(int minutes) { localOffsetMinutes_ = minutes; }
    void Advance(TimeSpan span) { utcNow_ += span; }

private:
    DateTime utcNow_;
    int localOffsetMinutes_;
};

}  // namespace orvane
