#pragma once
// A curve through keyframes, evaluated by cubic Hermite interpolation with each key's tangents.
// Linear() and Smooth() build the two usual shapes; before the first key and after the last the
// curve holds the end values. An empty curve is 0 everywhere.
#include <vector>

namespace orvane {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

struct CurvePoint {
    float time;
    float value;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys at the same time keep their order (a step).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight segments between the points.
    static AnimationCurve Linear(const std::vector<CurvePoint>& points);
    // Smooth through the points: flat at both ends, and inside each point sloped like the line
    // between its neighbours. Two points make an ease-in-out.
    static AnimationCurve Smooth(const std::vector<CurvePoint>& points);
    static AnimationCurve Constant(float value) { return Linear({{0, value}}); }

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace orvane
