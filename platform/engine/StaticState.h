#pragma once
// The few singletons register how to reset themselves, so each test starts clean.
#include <functional>

namespace orvane {

class StaticState {
public:
    // Returns true so it can initialise a static: `static const bool registered = StaticState::OnReset(...)`.
    static bool OnReset(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace orvane
