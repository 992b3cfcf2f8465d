/*
 * Resets the engine's static state through one call to StaticState::ResetAll.
 */
#pragma once
#include "platform/engine/StaticState.h"

namespace orvane::testing {
inline void ResetStaticState() { StaticState::ResetAll(); }
}  // namespace orvane::testing
