#pragma once
// What the game asks of the vibration service: initialization, a vibration of a given length,
// a pattern, and the two short fixed vibrations of phones.
#include <cstdint>
#include <vector>

namespace orvane {

class IVibration {
public:
    static constexpr int64_t kPopMilliseconds = 50;
    static constexpr int64_t kPeekMilliseconds = 100;

    virtual ~IVibration() = default;
    virtual void Initialize() = 0;
    virtual void Vibrate(int64_t milliseconds) = 0;
    // Alternating pause and vibration lengths in milliseconds, starting with a pause.
    virtual void VibratePattern(const std::vector<int64_t>& pattern) = 0;
    virtual void VibratePop() = 0;
    virtual void VibratePeek() = 0;
};

}  // namespace orvane
