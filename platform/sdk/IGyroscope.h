#pragma once
// The device gyroscope: enabled on request, reporting the unbiased rotation rate.
namespace orvane {

// Radians per second about each axis.
struct RotationRate {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const RotationRate&) const = default;
};

class IGyroscope {
public:
    virtual ~IGyroscope() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Zero while the gyroscope is disabled.
    virtual RotationRate RotationRateUnbiased() const = 0;
};

}  // namespace orvane
