#pragma once

namespace orvane {

// Scaled time stops when the time scale is 0; unscaled time does not; real time follows the clock.
enum class TimeKind { Scaled, Unscaled, Realtime };

}  // namespace orvane
