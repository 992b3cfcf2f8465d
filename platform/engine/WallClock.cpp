/*
 * Holds one shared clock that is a SystemWallClock until SetCurrent replaces it, and again after a
 * static-state reset or a null argument.
 */
#include "platform/engine/WallClock.h"

#include "platform/engine/StaticState.h"
#include "platform/engine/SystemWallClock.h"

namespace orvane {

namespace {

// A function-local static, so it is ready on first use, even during static initialization.
std::shared_ptr<const WallClock>& CurrentClock() {
    static std::shared_ptr<const WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}

[[maybe_unused]] const bool registered = StaticState::OnReset([] { CurrentClock() = std::make_shared<SystemWallClock>(); });

}  // namespace

// The reference may dangle once SetCurrent or a reset replaces the clock.
const WallClock& WallClock::Current() { return *CurrentClock(); }

void WallClock::SetCurrent(std::shared_ptr<const WallClock> clock) {
    CurrentClock() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

}  // namespace orvane
