#pragma once
// The device's clock and time zone.
#include "platform/engine/WallClock.h"

namespace orvane {

class SystemWallClock final : public WallClock {
public:
    DateTime UtcNow() const override;
    DateTime LocalNow() const override;
};

}  // namespace orvane
