#include "platform/engine/Random.h"

#include <algorithm>
#include <optional>

#include "platform/engine/StaticState.h"

namespace orvane {

namespace {

uint64_t EntropySeed() {
    std::random_device device;
    return (uint64_t{device()} << 32) ^ device();
}

std::optional<Random>& SharedSlot() {
    static std::optional<Random> shared;
    return shared;
}

[[maybe_unused]] const bool registered = StaticState::OnReset([] { SharedSlot().reset(); });

}  // namespace

Random::Random() : engine_(EntropySeed()) {}

Random::Random(uint64_t seed) : engine_(seed) {}

int Random::Range(int a, int b) {
    if (a >= b) return a;
    std::uniform_int_distribution<int64_t> pick(a, int64_t{b} - 1);
    return static_cast<int>(pick(engine_));
}

float Random::Range(float a, float b) {
    if (a == b) return a;
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    // In double so a huge range cannot overflow; rounding back may step just past an end.
    const double t = Value();
    return std::clamp(static_cast<float>(a + (static_cast<double>(b) - a) * t), low, high);
}

float Random::Value() {
    // 2^24 + 1 equally spaced steps: every one a float exactly, 0 and 1 included.
    constexpr uint64_t kSteps = uint64_t{1} << 24;
    std::uniform_int_distribution<uint64_t> pick(0, kSteps);
    return static_cast<float>(pick(engine_)) / static_cast<float>(kSteps);
}

Random& Random::Shared() {
    auto& shared = SharedSlot();
    if (!shared) shared.emplace();
    return *shared;
}

}  // namespace orvane
