/*
 * Collects reset callbacks during start-up and runs them in the order they were registered.
 */
#include "platform/engine/StaticState.h"

#include <vector>

#include "platform/engine/Log.h"

namespace orvane {

namespace {
// A function-local static, so it exists even when another file's static initialiser registers
// first.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool StaticState::OnReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void StaticState::ResetAll() {
    // Works on a copy, so a callback that registers another does not disturb the loop.
    auto resets = Resets();
    for (auto& reset : resets) reset();
    Log::ResetSink();
}

}  // namespace orvane
