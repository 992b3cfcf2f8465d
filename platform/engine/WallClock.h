#pragma once
// The calendar clock: dates the player sees and moments stored across launches. Frame timing
// has its own Clock (Clock.h); this one may jump when the device time is changed.
#include <memory>

#include "platform/engine/DateTime.h"

namespace orvane {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime UtcNow() const = 0;
    // The same instant carrying the device's current offset from UTC.
    virtual DateTime LocalNow() const = 0;

    // The clock the game reads; the system clock unless a test installs another.
    static const WallClock& Current();
    static void SetCurrent(std::shared_ptr<const WallClock> clock);
};

}  // namespace orvane
